#pragma once
// Where scripted input aims when an event names an object: the centre of a UI
// element, or where the main camera sees a scene object.
#include <optional>
#include <string>

#include "platform/math/Math.h"

namespace spruce {

class GameObject;

std::optional<Vec2> objectScreenPoint(GameObject& object, std::string& error);

// What the ad networks draw over the game answers to its own names, since it
// is no scene object: "Ads/ConsentAccept", "Ads/ConsentDecline" and
// "Ads/Close" (a full-screen ad's close button). Everything else is looked
// up in the scene.
std::optional<Vec2> targetScreenPoint(const std::string& at, std::string& error);

}  // namespace spruce
