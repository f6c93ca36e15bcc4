/*
 * Runs the laundry sequence through callbacks and timed routines. UpdateShirt readies pieces by
 * index until it hands over to MachineDoorClose, which frees the door and starts DealyForSome;
 * that routine swaps the materials, waits out the wash, opens the door and brings out the first
 * piece. DealyForSome2 then steps on to the next piece or reports the level complete. The routines
 * share counter, an index into Clothes, and must step it before bringOutNextPiece reads it.
 */
#include "game/levels/WashingMachineLevel.h"

#include <algorithm>

#include "game/levels/ClickOpenDoor.h"
#include "game/levels/Drag3DXY.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {

// The first child of `parent` that holds nothing, or null.
Transform* freeSlot(GameObject* parent) {
  if (!parent) return nullptr;
  // A slot is taken while it has a child, so parenting a piece to it is what reserves it, and
  // moving the piece to another parent frees it.
  for (Transform* slot : parent->transform().children())
    if (slot->childCount() == 0) return slot;
  return nullptr;
}

void setColliderEnabled(GameObject& object, bool enabled) {
  if (auto* box = object.getComponent<BoxCollider>()) box->setEnabled(enabled);
}

void setAnimatorEnabled(const Ref<GameObject>& object, bool enabled) {
  if (object)
    if (auto* animator = object->getComponent<Animator>()) animator->setEnabled(enabled);
}

}  // namespace

// The static pointer shares ownership, so the controller can stay in memory after it is destroyed;
// users have to test isDestroyed as well as null.
void WashingMachineLevel::awake() { Insrtance = std::static_pointer_cast<WashingMachineLevel>(sharedFromThis()); }

GameObject* WashingMachineLevel::piece(int index) const {
  // The sign is tested before the cast, since counter starts at -1 and would turn into a huge
  // unsigned index.
  if (index >= 0 && static_cast<std::size_t>(index) < Clothes.size())
    if (GameObject* p = Clothes[index].get()) return p;
  logError("WashingMachineLevel: no piece of laundry at index ", index);
  return nullptr;
}

void WashingMachineLevel::UpdateShirt(int index) {
  if (index >= 4) {
    MachineDoorClose();
    return;
  }
  GameObject* p = piece(index);
  if (!p) return;
  setColliderEnabled(*p, true);
  // A piece without a skinned mesh needs no check here: ReduceBlendShape ends at once on an empty
  // reference.
  startRoutine(ReduceBlendShape(p->getComponentInChildren<SkinnedMeshRenderer>()));
}

// Moves the player's target from the drum to the door: the drum's box goes off, and the door's box
// goes on with its clicks unblocked.
void WashingMachineLevel::MachineDoorClose() {
  showWashingPointer(2, true);
  if (Collider) setColliderEnabled(*Collider, false);
  if (MachineDoor) {
    setColliderEnabled(*MachineDoor, true);
    if (auto* door = MachineDoor->getComponent<ClickOpenDoor>()) door->clickBlocked = false;
  }
  // The wash time runs from here, as soon as loading ends; it does not wait for the tap on the
  // door.
  startRoutine(DealyForSome());
}

Routine WashingMachineLevel::ReduceBlendShape(Ref<SkinnedMeshRenderer> mesh) {
  if (!mesh) co_return;
  float w = mesh->blendShapeWeight(0);
  while (w > 0.f) {
    // At speed 1 a frame of 0.02 s takes off 2, so a weight of 100 is gone in about a second. The
    // last step may carry w below 0, which ends the loop, while the mesh is given 0.
    w -= static_cast<float>(Engine::current().time().frameTime()) * speed * 100.f;
    mesh->setBlendShapeWeight(0, std::max(0.f, w));
    co_await nextFrame();
    // The piece may be destroyed while the routine waits, so the reference is tested again before
    // the next write.
    if (!mesh) co_return;
  }
}

void WashingMachineLevel::UpdateAfterClean(int) {
  if (GameObject* p = piece(counter)) startRoutine(ReduceBlendShape(p->getComponentInChildren<SkinnedMeshRenderer>()));
}

void WashingMachineLevel::pointerOn() { showWashingPointer(4, true); }

Routine WashingMachineLevel::DealyForSome() {
  if (CleanMaterials.size() < Clothes.size())
    logError("WashingMachineLevel: ", Clothes.size(), " pieces of laundry but only ", CleanMaterials.size(),
             " clean materials");
  // Stops at the shorter list: with fewer materials than pieces, the surplus pieces keep their old
  // look.
  for (std::size_t i = 0; i < Clothes.size() && i < CleanMaterials.size(); ++i)
    if (GameObject* p = Clothes[i].get())
      if (auto* look = p->getComponentInChildren<SkinnedMeshRenderer>()) look->setMaterial(CleanMaterials[i]);
  co_await waitSeconds(8.0);

  // The first step takes counter from -1 to 0, the first piece in Clothes.
  counter += 1;
  if (SoundManager* sounds = shell::soundManager()) sounds->StopLoop();
  setAnimatorEnabled(Machine, false);
  if (MachineDoor)
    if (auto* animator = MachineDoor->getComponent<Animator>()) {
      animator->setBool("Open", true);
      animator->setBool("Close", false);
    }
  shell::playEffect(&SoundManager::DoorClose);
  co_await waitSeconds(1.0);

  logInfo("machine finished cleaning door opening");
  // The piece brought out below takes 1 s to reach its slot, so the hint appears about 0.2 s after
  // it arrives.
  invoke(&WashingMachineLevel::pointerOn, 1.2f);
  // The door's box goes before the first piece comes out, so it cannot catch touches meant for the
  // laundry.
  if (MachineDoor)
    if (auto* box = MachineDoor->getComponent<BoxCollider>()) GameObject::destroy(*box);
  bringOutNextPiece(true);
}

Routine WashingMachineLevel::DealyForSome2() {
  co_await waitSeconds(2.0);
  // Stepped only after the wait, so during those 2 s counter still names the earlier piece.
  counter += 1;
  logInfo(counter);
  if (counter == 5) {
    if (GamePlayHandler* gameplay = GamePlayHandler::Instance.get(); gameplay && !gameplay->isDestroyed())
      gameplay->ShowLevelComplete();
    else
      logWarning("WashingMachineLevel: no gameplay controller to tell the level is complete");
    logInfo("Level_Complete");
    co_return;
  }
  bringOutNextPiece(false);
}

void WashingMachineLevel::bringOutNextPiece(bool afterWash) {
  GameObject* p = piece(counter);
  if (!p) return;
  if (Transform* slot = freeSlot(AftercleanPoints.get())) {
    if (afterWash) logInfo("machine finished cleaning door opening IF Condition");
    // The slot has to be the parent before the tween starts, because local zero is then the slot's
    // own position.
    p->transform().setParent(slot, true);
    tweens().moveLocal(p->transform(), Vec3(0.f), 1.f);
    tweens().scaleTo(p->transform(), Vec3(1.f), 1.f);
    setColliderEnabled(*p, true);
    if (auto* drag = p->getComponent<Drag3DXY>()) drag->clickBlock = false;
    if (FinalColider) FinalColider->setActive(true);
  }
  UpdateAfterClean(counter);
}

}  // namespace spruce
