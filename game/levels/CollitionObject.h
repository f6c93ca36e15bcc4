#pragma once
// A drop zone with child slots: the first piece of laundry (tagged "Item")
// that reaches its trigger while it is not busy takes the first free slot,
// and the washing-machine level hears of it. The drum has `final` off; the
// basket has it on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace spruce {

class SkinnedMeshRenderer;

class CollitionObject : public Behaviour {
 public:
  // Blend shape 0 of an accepted piece changes by -speed a second (the default raises it).
  float speed = -3.f;
  // Pieces taken, and pieces taken while final is on.
  int Coun = 0;
  int Coun2 = 0;
  // Busy: set at each acceptance and cleared 1 s later.
  bool Ok = false;
  bool final = false;

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void OnCliicder();
  // Drives blend shape 0 of `mesh` towards 100 (crumpling the piece) at -speed a second.
  Routine ReduceBlendShape(Ref<SkinnedMeshRenderer> mesh);

 private:
  // `entered`: the collider has just arrived, which alone plays the drop sounds.
  void accept(Collider& other, bool entered);
};

}  // namespace spruce
