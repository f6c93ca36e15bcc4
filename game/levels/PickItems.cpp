/*
 * Turns a trigger contact with a tagged item into one step of the click bar, parents the item to
 * Point and runs a short pose routine. Picked is the gate between the two methods: onTriggerEnter
 * sets it, pickPose clears it as its last act, and contacts in between return early.
 */
#include "game/levels/PickItems.h"

#include "game/levels/BarFillOnClick.h"
#include "game/shell/ShellCalls.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

void PickItems::onTriggerEnter(Collider& other) {
  GameObject& item = other.gameObject();
  if (!item.compareTag("Item") || Picked) return;
  Picked = true;
  if (Level4) shell::playEffect(&SoundManager::Itempickup);
  if (Level5) shell::playEffect(&SoundManager::ItempickupL5);
  if (BarFillOnClick* bar = BarFillOnClick::Instance.get(); bar && !bar->isDestroyed())
    bar->OnButtonClick();
  else
    logWarning(gameObject().name(), ": no click bar to count a pick-up on");
  // The item keeps its tag, so it is the loss of its box that stops it from entering the trigger
  // again and counting twice.
  if (BoxCollider* box = item.getComponent<BoxCollider>()) GameObject::destroy(*box);
  if (GameObject* point = Point.get()) {
    // Parenting comes before the tween: local zero then means Point itself, wherever the vacuum
    // carries it.
    item.transform().setParent(&point->transform(), true);
    tweens().moveLocal(item.transform(), Vec3(0.f), 0.5f).ease(Ease::Linear);
    if (!WaterLevel) tweens().scaleTo(item.transform(), Vec3(0.1f), 0.5f);
  } else {
    logWarning(gameObject().name(), ": no Point for picked items to fly to");
  }
  if (ParticleEffect* effect = Partical.get()) effect->play();
  startRoutine(pickPose());
}

Routine PickItems::pickPose() {
  if (Animator* animator = PlayerAnimator.get()) {
    animator->setBool("Run", false);
    animator->setBool("Pick", true);
  }
  if (AudioSource* source = VacuumPickupSoundsource.get()) source->play();
  co_await waitSeconds(0.2);
  if (AudioSource* source = VacuumPickupSoundsource.get()) source->stop();
  if (Animator* animator = PlayerAnimator.get()) {
    animator->setBool("Run", true);
    animator->setBool("Pick", false);
  }
  Picked = false;
}

}  // namespace spruce
