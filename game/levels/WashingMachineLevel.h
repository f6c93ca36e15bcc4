#pragma once
// The washing-machine level's controller: the player opens the door, loads
// four pieces of laundry one after another into the drum, closes the door,
// waits for the wash and unloads the washed pieces into the basket. The drum
// and the basket are drop zones (CollitionObject) that call back here; the
// door (ClickOpenDoor) starts and ends the loading phase.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"

namespace spruce {

class SkinnedMeshRenderer;

class WashingMachineLevel : public Behaviour {
 public:
  // Set when its object wakes. Inline, so the tool drag can hide this level's
  // hint pointers through it without linking the levels.
  inline static std::shared_ptr<WashingMachineLevel> Insrtance;

  // The laundry, in the order it is loaded and unloaded; each piece is tagged
  // "Item" and has a box collider, a skinned mesh (blend shape 0: crumpled)
  // and a Drag3DXY.
  std::vector<Ref<GameObject>> Clothes;
  // Hints: 0 the door (first tap), 1 the laundry, 2 the door (second tap),
  // 3 unused, 4 the washed laundry.
  std::vector<Ref<GameObject>> Pointers;
  // The washed look of each piece, by the index of the piece.
  std::vector<std::shared_ptr<Material>> CleanMaterials;
  // Carries a ClickOpenDoor, a box collider and an animator with "Open" and "Close".
  Ref<GameObject> MachineDoor;
  // Its animator runs while the machine washes.
  Ref<GameObject> Machine;
  // The drum's drop zone; inactive until the first tap.
  Ref<GameObject> Collider;
  // Blend-shape weight a flattening removes per second, in hundreds.
  float speed = 1.f;
  // Its children are the slots at the machine opening where washed pieces come out.
  Ref<GameObject> AftercleanPoints;
  // The basket's drop zone; inactive until the first washed piece comes out.
  Ref<GameObject> FinalColider;
  // Index in Clothes of the piece being unloaded.
  int counter = -1;

  // Readies piece `index` for the drum, or ends loading once four are in.
  void UpdateShirt(int index);
  void MachineDoorClose();
  // Flattens blend shape 0 of `mesh` down to 0 at 100 x speed a second.
  Routine ReduceBlendShape(Ref<SkinnedMeshRenderer> mesh);
  // Flattens the piece being unloaded; the argument is not used.
  void UpdateAfterClean(int index);
  void pointerOn();
  // The wash: clean looks at once, the door reopens after 8 s, the first piece comes out 1 s later.
  Routine DealyForSome();
  // After a basket drop: the next piece comes out 2 s later, or the level completes.
  Routine DealyForSome2();

 protected:
  void awake() override;

 private:
  // Moves Clothes[counter] into the first free slot of AftercleanPoints, if
  // any, and flattens it either way.
  void bringOutNextPiece(bool afterWash);
  // Clothes[i], or null (logged) when the list has no live entry there.
  GameObject* piece(int index) const;
};

// Shows or hides hint pointer `index` of the running washing-machine level.
inline void showWashingPointer(std::size_t index, bool shown) {
  const WashingMachineLevel* level = WashingMachineLevel::Insrtance.get();
  if (!level || level->isDestroyed()) {
    logWarning("no washing-machine level is running: its hint pointer ", index, " stays as it is");
    return;
  }
  if (index < level->Pointers.size())
    if (GameObject* pointer = level->Pointers[index].get()) pointer->setActive(shown);
}

}  // namespace spruce
