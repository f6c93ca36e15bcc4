#include "game/interaction/ClampTransformRotation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace spruce {

namespace {

// Angles above 180 count from the other side; everything else stays, so -190 is not wrapped.
float normalised(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }

}  // namespace

void ClampTransformRotation::start() { currentRotation = transform().localEulerAngles(); }

void ClampTransformRotation::update() {
  const Input& input = Engine::current().system<Input>();
  currentRotation.x = std::clamp(normalised(currentRotation.x - 2.f * input.axis("Mouse Y")), minX, maxX);
  currentRotation.y = std::clamp(normalised(currentRotation.y + 2.f * input.axis("Mouse X")), minY, maxY);
  transform().setLocalEulerAngles(currentRotation);
}

}  // namespace spruce
