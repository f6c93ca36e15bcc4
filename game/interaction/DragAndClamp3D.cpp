/*
 * Moves an object with the pointer in its parent's local space. A press stores the gap between the
 * object and the pointer's point; each drag adds that gap back, clamps the result to the box and
 * eases towards it. Gravity goes off in start and on at release.
 */
#include "game/interaction/DragAndClamp3D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace spruce {

void DragAndClamp3D::start() {
  cam = Camera::main();
  rb = gameObject().getComponent<Rigidbody>();
  if (Rigidbody* body = rb.get()) body->setUseGravity(false);
}

Vec3 DragAndClamp3D::localPointerPoint() const {
  const Camera* camera = cam.get();
  const Vec3 here = transform().position();
  // Without a camera the object's own position stands in for the pointer's, so a press stores a
  // zero offset.
  if (!camera) return transform().localPosition();
  const float depth = camera->worldToScreenPoint(here).z;
  const Vec2 pointer = Engine::current().system<Input>().pointerPosition();
  const Vec3 world = camera->screenToWorldPoint(Vec3(pointer, depth));
  const Transform* parent = transform().parent();
  return parent ? parent->inverseTransformPoint(world) : world;
}

void DragAndClamp3D::onPointerPress() { offset = transform().localPosition() - localPointerPoint(); }

void DragAndClamp3D::onPointerDrag() {
  const Vec3 current = transform().localPosition();
  const Vec3 wanted = localPointerPoint() + offset;
  // The target is clamped rather than the result, so an object outside the box glides in instead
  // of jumping.
  const Vec3 target(std::clamp(wanted.x, minBounds.x, maxBounds.x), std::clamp(wanted.y, minBounds.y, maxBounds.y),
                    useZ ? std::clamp(wanted.z, minBounds.z, maxBounds.z) : current.z);
  const float t = clamp01(static_cast<float>(Engine::current().time().frameTime()) * smoothSpeed);
  transform().setLocalPosition(current + (target - current) * t);
}

void DragAndClamp3D::onPointerRelease() {
  if (Rigidbody* body = rb.get()) body->setUseGravity(true);
}

}  // namespace spruce
