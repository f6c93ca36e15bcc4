/*
 * Each frame moves the object part of the way to the target's position plus offset: at smoothSpeed
 * 2.5, a 0.02 s frame covers 5% of the gap, and the clamp prevents overshoot.
 */
#include "game/interaction/CameraFollow.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace spruce {

void CameraFollow::start() {
  if (GameObject* target = player.get()) offset = transform().position() - target->transform().position();
}

void CameraFollow::lateUpdate() {
  const GameObject* target = player.get();
  if (!target) return;
  const float t = clamp01(smoothSpeed * static_cast<float>(Engine::current().time().frameTime()));
  const Vec3 here = transform().position();
  transform().setPosition(here + (target->transform().position() + offset - here) * t);
}

}  // namespace spruce
