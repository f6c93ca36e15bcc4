/*
 * Glides a camera between two viewpoints on pointer presses. update starts SwapCamera unless a
 * glide is running; the routine captures the start and end poses once, interpolates between them
 * frame by frame, then sets the end pose and flips isLeft so that the next press goes the other
 * way.
 */
#include "game/interaction/CameraSwap.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace spruce {

namespace {

// Normalised linear interpolation, the short way round.
Quat nlerp(const Quat& from, Quat to, float t) {
  // A quaternion and its negative are the same rotation; flipping the sign here avoids turning the
  // long way round.
  if (glm::dot(from, to) < 0.f) to = -to;
  return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                             from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

}  // namespace

void CameraSwap::start() {
  if (!targetCamera) targetCamera = Camera::main();
}

void CameraSwap::update() {
  if (isMoving || !Engine::current().system<Input>().pointerDown()) return;
  startRoutine(SwapCamera());
}

Routine CameraSwap::SwapCamera() {
  const Ref<GameObject>& target = isLeft ? rightPosition : leftPosition;
  if (!targetCamera || !target) {
    logWarning(gameObject().name(), ": CameraSwap needs a camera and both viewpoints");
    co_return;
  }
  isMoving = true;
  Transform& camera = targetCamera->transform();
  const Vec3 fromPosition = camera.position();
  const Quat fromRotation = camera.rotation();
  const Vec3 toPosition = target->transform().position();
  const Quat toRotation = target->transform().rotation();
  float elapsed = 0.f;
  while (elapsed < 1.f) {
    // At the default moveSpeed of 5, elapsed reaches 1 after 0.2 s.
    elapsed += static_cast<float>(Engine::current().time().frameTime()) * moveSpeed;
    const float t = std::clamp(elapsed, 0.f, 1.f);
    camera.setPositionAndRotation(fromPosition + (toPosition - fromPosition) * t,
                                  nlerp(fromRotation, toRotation, t));
    co_await nextFrame();
    if (!targetCamera) break;  // the camera went with its scene
  }
  if (targetCamera) targetCamera->transform().setPositionAndRotation(toPosition, toRotation);
  // Also reached when the camera is lost; otherwise update would ignore later presses.
  isMoving = false;
  isLeft = !isLeft;
}

}  // namespace spruce
