/*
 * Each input phase, turns the pointer's steps into press, drag and release calls on the behaviours
 * of one scene object. A ray picks that object at the press and pressed_ keeps it, so drags and
 * the release do not look again at what lies under the pointer.
 */
#include "platform/ui/ColliderPointerEvents.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerInput.h"

namespace spruce {

ColliderPointerEvents::ColliderPointerEvents() : input_(Engine::current().system<Input>()) {}

void ColliderPointerEvents::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Input) return;
  for (PointerStep step : pointerSteps(input_)) {
    switch (step) {
      case PointerStep::Press:
        // Ends a press still in progress first, so its object gets its release before another
        // takes over.
        release();
        pressed_ = colliderObjectAt(engine, input_.pointerPosition());
        if (GameObject* o = pressed_.get()) o->sendToBehaviours([](Behaviour& b) { b.onPointerPress(); });
        break;
      case PointerStep::Hold:
        if (GameObject* o = pressed_.get()) o->sendToBehaviours([](Behaviour& b) { b.onPointerDrag(); });
        break;
      case PointerStep::Release:
        release();
        break;
    }
  }
}

void ColliderPointerEvents::release() {
  GameObject* o = pressed_.get();
  // Cleared before the callbacks, so pressedObject() is already null inside onPointerRelease.
  pressed_.reset();
  if (o) o->sendToBehaviours([](Behaviour& b) { b.onPointerRelease(); });
}

}  // namespace spruce
