/*
 * Reduces the input flags to ordered steps and finds the scene object under a screen point, so
 * that users of the pointer share the same rules for both.
 */
#include "platform/ui/PointerInput.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace spruce {

std::vector<PointerStep> pointerSteps(const Input& input) {
  const bool down = input.pointerDown();
  const bool up = input.pointerUp();
  const bool held = input.pointerHeld();
  if (down && up) {
    if (held) return {PointerStep::Release, PointerStep::Press};
    return {PointerStep::Press, PointerStep::Release};
  }
  // Tested before held, so the frame of a press yields no Hold and dragging starts in a later
  // frame at the earliest.
  if (down) return {PointerStep::Press};
  if (up) return {PointerStep::Release};
  if (held) return {PointerStep::Hold};
  return {};
}

GameObject* colliderObjectAt(Engine& engine, Vec2 screenPoint) {
  Camera* camera = Camera::main();
  auto* world = engine.findSystem<PhysicsWorld>();
  if (!camera || !world) return nullptr;
  RaycastHit hit;
  // The ray has no length limit, and hit is read only once the raycast has reported success.
  if (!world->raycast(camera->screenPointToRay(screenPoint), std::numeric_limits<float>::infinity(), hit,
                      Layers::defaultRaycastMask, true))
    return nullptr;
  return hit.object;
}

}  // namespace spruce
