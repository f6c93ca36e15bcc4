#pragma once
// Where scripted input aims when an event names an object: the centre of a UI
// element, or where the main camera sees a scene object.
#include <optional>
#include <string>

#include "platform/math/Math.h"

namespace spruce {

class GameObject;

std::optional<Vec2> objectScreenPoint(GameObject& object, std::string& error);

}  // namespace spruce
