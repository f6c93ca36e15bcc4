/*
 * Each input phase, refreshes the hovered UI object and then delivers the pointer's steps as down,
 * drag and up events. A press fixes the target in pressed_, and later steps go to it without
 * another raycast. Hits come from the UiSystem's list, and its version number tells when a hover
 * result can be reused. The position is stored last, because drags and event deltas are measured
 * from the previous input phase.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerInput.h"

namespace spruce {
namespace {

bool hasLiveBehaviour(const GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<const Behaviour*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

GameObject* handlerOf(const UiHit& hit) {
  // Climbs from the hit object towards the root; the canvas's own object is tested before the walk
  // stops there.
  for (Transform* t = &hit.object->transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (hasLiveBehaviour(o)) return &o;
    if (&o == &hit.canvas->gameObject()) break;
  }
  return nullptr;
}

}  // namespace

EventSystem::EventSystem()
    : input_(Engine::current().system<Input>()), ui_(Engine::current().system<UiSystem>()) {}

EventSystem* EventSystem::current() {
  return Engine::exists() ? Engine::current().findSystem<EventSystem>() : nullptr;
}

std::vector<UiHit> EventSystem::raycastUi(Vec2 screenPoint) const { return ui_.raycast(screenPoint); }

bool EventSystem::isPointerOverUi() const { return !raycastUi(input_.pointerPosition()).empty(); }

GameObject* EventSystem::uiHandlerAt(Vec2 screenPoint) const {
  const auto hits = raycastUi(screenPoint);
  return hits.empty() ? nullptr : handlerOf(hits.front());
}

void EventSystem::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Input) return;
  const Vec2 position = input_.pointerPosition();
  updateHover(position);
  for (PointerStep step : pointerSteps(input_)) {
    switch (step) {
      case PointerStep::Press: press(engine, position); break;
      case PointerStep::Hold: drag(position); break;
      case PointerStep::Release: release(position); break;
    }
  }
  lastPosition_ = position;
}

void EventSystem::updateHover(Vec2 position) {
  // The same point over the same UI finds the same object.
  const unsigned long ui = ui_.version();
  // The version call also brings the draw list up to date, so a layout change under a resting
  // pointer still leads to a new lookup.
  if (hoverPasses_ > 0 && position == hoverPosition_ && ui == hoverUiVersion_) return;
  hovered_ = uiHandlerAt(position);
  hoverPosition_ = position;
  hoverUiVersion_ = ui;
  ++hoverPasses_;
}

void EventSystem::press(Engine& engine, Vec2 position) {
  // A second press without a release in between first sends the old target its up event.
  if (pressing_) release(position);
  const auto hits = raycastUi(position);
  // The collider is tried only when no UI was hit at all; UI without a handler gives a null
  // target.
  GameObject* target = hits.empty() ? colliderObjectAt(engine, position) : handlerOf(hits.front());
  pressing_ = true;
  // event() reads pressed_ and pressPosition_, so both are set before the event is built.
  pressed_ = target;
  pressPosition_ = position;
  if (target) {
    const PointerEvent e = event(position);
    target->sendToBehaviours([&](Behaviour& b) { b.onPointerDown(e); });
  }
}

void EventSystem::drag(Vec2 position) {
  GameObject* target = pressed_.get();
  if (!target || position == lastPosition_) return;
  const PointerEvent e = event(position);
  target->sendToBehaviours([&](Behaviour& b) { b.onDrag(e); });
}

void EventSystem::release(Vec2 position) {
  GameObject* target = pressed_.get();
  pressing_ = false;
  if (target) {
    const PointerEvent e = event(position);
    target->sendToBehaviours([&](Behaviour& b) { b.onPointerUp(e); });
  }
  // Cleared after the callbacks, unlike pressing_, so the up event and pressedObject() still name
  // the target while they run.
  pressed_.reset();
}

PointerEvent EventSystem::event(Vec2 position) const {
  PointerEvent e;
  e.position = position;
  // From (100, 50) in the last phase to (104, 50) now gives (4, 0).
  e.delta = position - lastPosition_;
  e.pressPosition = pressPosition_;
  e.pointerId = 0;
  e.pressed = pressed_.get();
  return e;
}

}  // namespace spruce
