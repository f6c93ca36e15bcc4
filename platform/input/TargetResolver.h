#pragma once
// Scripted events may aim at a scene object ("at": "Level/Tools/Sponge")
// instead of giving pixels. Input knows no cameras, so the app installs a
// resolver; objectTargetResolver builds the usual one from a function that
// projects an object to the screen (render or ui provide that).
#include <functional>
#include <optional>
#include <string>

#include "platform/math/Math.h"

namespace spruce {

class GameObject;

// The screen point of an event's "at" target; on failure returns nothing and
// says why in `error`.
using TargetResolver = std::function<std::optional<Vec2>(const std::string& at, std::string& error)>;

// Where `object` is on screen, in pixels; nothing (with `error` set) when it
// cannot be seen, say with no camera.
using ScreenPointOf = std::function<std::optional<Vec2>(GameObject& object, std::string& error)>;

// The active object `at` names: a root-relative path "Root/Child/Leaf" in the
// active or persistent scene, or, without '/', a name that exactly one active
// object has. Missing or ambiguous targets give nullptr and the reason in `error`.
GameObject* findTargetObject(const std::string& at, std::string& error);

// A resolver that finds the object as above and asks `screenPoint` for its point.
TargetResolver objectTargetResolver(ScreenPointOf screenPoint);

}  // namespace spruce
