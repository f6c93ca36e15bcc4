/*
 * A press records the gap between the piece and the pointer's world point, and each drag adds that
 * gap to the new point, so the piece does not jump to the pointer. The gap, the target and the
 * clamp all work in the parent's space. Release just ends the drag and leaves the piece where it
 * is.
 */
#include "game/levels/Drag3DXY.h"

#include <glm/common.hpp>

#include "game/levels/WashingMachineLevel.h"
#include "game/shell/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/ColliderPointerEvents.h"

namespace spruce {

void Drag3DXY::awake() { Engine::current().system<ColliderPointerEvents>(); }

void Drag3DXY::start() { mainCamera = Camera::main(); }

bool Drag3DXY::blocked() const { return clickBlock || GameManager::Instance()->ForUI; }

bool Drag3DXY::pointerPoint(Vec3& out) const {
  const Camera* camera = mainCamera.get();
  if (!camera) {
    logWarning("Drag3DXY: no main camera to drag ", gameObject().name(), " with");
    return false;
  }
  // Screen z is the depth from the camera; handing it back with the pointer's x and y gives a
  // point level with the piece.
  const float depth = camera->worldToScreenPoint(transform().position()).z;
  const Vec2 pointer = Engine::current().system<Input>().pointerPosition();
  out = camera->screenToWorldPoint(Vec3(pointer, depth));
  return true;
}

void Drag3DXY::onPointerPress() {
  if (blocked()) return;
  Vec3 point;
  if (!pointerPoint(point)) return;
  isDragging = true;
  showWashingPointer(1, false);
  showWashingPointer(4, false);
  offset = transform().position() - point;
  // The gap is a difference, so it is converted as a vector; as a point it would also pick up the
  // parent's position.
  if (const Transform* parent = transform().parent()) offset = parent->inverseTransformVector(offset);
}

void Drag3DXY::onPointerDrag() {
  if (blocked() || !isDragging) return;
  Vec3 point;
  if (!pointerPoint(point)) return;
  const Transform* parent = transform().parent();
  Vec3 target = (parent ? parent->inverseTransformPoint(point) : point) + offset;
  if (useClamp) {
    // With the default limits a target of (7, 1, -3) becomes (5, 1, -2).
    target.x = glm::clamp(target.x, xLimits.x, xLimits.y);
    target.y = glm::clamp(target.y, yLimits.x, yLimits.y);
    target.z = glm::clamp(target.z, zLimits.x, zLimits.y);
  }
  transform().setLocalPosition(target);
}

// Runs even while blocked, so a drag cut short by a block needs a new press to resume.
void Drag3DXY::onPointerRelease() { isDragging = false; }

}  // namespace spruce
