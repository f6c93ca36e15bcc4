#include "game/interaction/TouchPadCamera.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Math.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace spruce {

void TouchPadCamera::onPointerDown(const PointerEvent&) { isDragging = true; }

void TouchPadCamera::onPointerUp(const PointerEvent&) { isDragging = false; }

void TouchPadCamera::onDrag(const PointerEvent& event) {
  if (!isDragging) return;
  // Screen y grows upwards: moving the pointer up looks further up (pitch falls).
  pitch = std::clamp(pitch - event.delta.y * rotationSpeed, pitchMin, pitchMax);
  yaw = std::clamp(yaw + event.delta.x * rotationSpeed, yawMin, yawMax);
}

void TouchPadCamera::update() {
  const float t = std::clamp(static_cast<float>(Engine::current().time().deltaTime) * damping, 0.f, 1.f);
  const Quat wanted = quatFromEuler(Vec3(pitch, yaw, 0.f));
  Quat from = transform().rotation();
  // The shorter way round: q and -q are the same rotation.
  if (glm::dot(from, wanted) < 0.f) from = -from;
  transform().setRotation(glm::normalize(from * (1.f - t) + wanted * t));
}

}  // namespace spruce
