/*
 * Taps on the door drive a two-step sequence held in hasClicked, secondClick and clickBlocked. The
 * first tap switches on the level's Collider object, calls UpdateShirt(0) and opens the door; the
 * second closes it and schedules MachineOn(), which starts the loop sound and the machine's
 * animation. Each accepted tap sets clickBlocked and none of these methods clears it, so the
 * second tap is taken only once the block has been lowered from outside.
 */
#include "game/levels/ClickOpenDoor.h"

#include "game/levels/WashingMachineLevel.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "platform/ui/ColliderPointerEvents.h"

namespace spruce {

void ClickOpenDoor::awake() { Engine::current().system<ColliderPointerEvents>(); }

void ClickOpenDoor::setDoorOpen(bool open) {
  auto* animator = gameObject().getComponent<Animator>();
  if (!animator) {
    logWarning("ClickOpenDoor: the door has no animator");
    return;
  }
  animator->setBool("Open", open);
  // Open and Close are separate animator parameters, written as opposites so that neither stays
  // set beside the other.
  animator->setBool("Close", !open);
}

void ClickOpenDoor::onPointerPress() {
  // A tap meant for a popup over the door must not work the machine.
  if (clickBlocked || shell::gameState().ForUI) return;
  WashingMachineLevel* level = WashingMachineLevel::Insrtance.get();
  // A destroyed level is treated as none, so the code below needs only a null test.
  if (level && level->isDestroyed()) level = nullptr;
  if (!hasClicked) {
    if (level) {
      if (level->Collider) level->Collider->setActive(true);
      level->UpdateShirt(0);
    } else {
      logWarning("ClickOpenDoor: no washing-machine level is running to load");
    }
    showWashingPointer(0, false);
    shell::playEffect(&SoundManager::DoorOpen);
    clickBlocked = true;
    setDoorOpen(true);
    logInfo("First Click");
    hasClicked = true;
    showWashingPointer(1, true);
  } else if (!secondClick) {
    showWashingPointer(2, false);
    shell::playEffect(&SoundManager::DoorClose);
    if (BubblePartical) BubblePartical->setActive(true);
    setDoorOpen(false);
    logInfo("Second Click");
    secondClick = true;
    invoke(&ClickOpenDoor::MachineOn, 1.f);
    clickBlocked = true;
  }
}

void ClickOpenDoor::MachineOn() {
  // Looked up again here because the level may have gone in the second since the tap.
  WashingMachineLevel* level = WashingMachineLevel::Insrtance.get();
  if (SoundManager* sounds = shell::soundManager()) sounds->PlayLoop(sounds->WashingMachineOperating);
  if (level && !level->isDestroyed() && level->Machine)
    if (auto* animator = level->Machine->getComponent<Animator>()) animator->setEnabled(true);
}

}  // namespace spruce
