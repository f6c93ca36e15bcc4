/*
 * Turns changes of a component's enabled flag and its object's active state into wake, enable and
 * disable hooks, all through refresh(). The live flag it keeps is what the engine tests before
 * calling frame hooks. A behaviour's timed sequences and delayed calls are handed to the engine's
 * routines.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace spruce {

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->transform().noteTreeChange();
  refresh();
}

void Component::refresh() {
  if (destroyed_ || !object_ || object_->isDestroyed()) return;
  if (Engine::exists() && Engine::current().building()) return;  // the build scope runs it later
  const bool active = object_->activeInHierarchy();
  if (active && !awoken_) {
    awoken_ = true;
    awake();
    if (destroyed_) return;
  }
  // Read again, since awake() may have changed the object's state or the enabled flag.
  const bool want = object_->activeInHierarchy() && enabled_ && awoken_;
  if (want == live_) return;
  // Set before the hook, so a setEnabled(false) inside onEnable() finds a live component and gets
  // its onDisable().
  live_ = want;
  object_->transform().noteTreeChange();
  if (want) {
    onEnable();
  } else {
    onDisable();
  }
}

void Behaviour::update() { skipped_ |= kSkipUpdate; }
void Behaviour::lateUpdate() { skipped_ |= kSkipLateUpdate; }
void Behaviour::fixedUpdate() { skipped_ |= kSkipFixedUpdate; }

void Behaviour::markBehaviour() { static_cast<Component*>(this)->isBehaviour_ = true; }

RoutineHandle Behaviour::startRoutine(Routine routine) {
  if (!gameObject().activeInHierarchy() || isDestroyed()) {
    logWarning("timed sequence not started: object ", gameObject().name(), " is inactive");
    return {};
  }
  return Engine::current().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) { Engine::current().routines().stop(handle); }

void Behaviour::stopAllRoutines() { Engine::current().routines().stopAll(*this); }

void Behaviour::scheduleCall(std::function<void()> call, float seconds) {
  Engine::current().routines().scheduleCall(*this, std::move(call), seconds);
}

}  // namespace spruce
