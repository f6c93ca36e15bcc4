/*
 * An entering object with an Animator is used up once: its box collider is destroyed, its
 * animation enabled, and countStep() adds a click to the bar. ColliderGEt shuts the trigger until
 * that routine has waited.
 */
#include "game/levels/ForceOnStay.h"

#include "game/levels/BarFillOnClick.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace spruce {

void ForceOnStay::onTriggerEnter(Collider& other) {
  GameObject& touched = other.gameObject();
  Animator* animator = touched.getComponent<Animator>();
  // An object that enters while ColliderGEt is set keeps its collider and adds no step.
  if (!animator || ColliderGEt) return;
  if (BoxCollider* box = touched.getComponent<BoxCollider>()) GameObject::destroy(*box);
  ColliderGEt = true;
  animator->setEnabled(true);
  startRoutine(countStep());
}

Routine ForceOnStay::countStep() {
  if (BarFillOnClick* bar = BarFillOnClick::Instance.get(); bar && !bar->isDestroyed())
    bar->OnButtonClick();
  else
    logWarning(gameObject().name(), ": no click bar to count a contact on");
  co_await waitSeconds(0.01);
  ColliderGEt = false;
}

}  // namespace spruce
