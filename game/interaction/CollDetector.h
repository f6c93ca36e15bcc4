#pragma once
// A one-shot target spot for a dragged tool. The first collider tagged "Item"
// to enter its trigger is taken from the player (its tool drag, box collider
// and rigid body go), pokes about in eight one-second moves while the six
// loose objects drop a pair at a time, then the table and the camera are
// re-posed and the level is declared complete, 9 s after the contact.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace spruce {

class CollDetector : public Behaviour {
 public:
  // Latched at the first accepted contact.
  bool Detect = false;
  // The tool that arrived.
  Ref<GameObject> Obje;
  // Kinematic loose objects released in pairs: 0-1, 2-3, 4-5.
  std::vector<Ref<GameObject>> Objects;
  Ref<GameObject> Table;
  // The level's camera (its virtual camera).
  Ref<GameObject> Camera;

  void onTriggerEnter(Collider& other) override;

 private:
  // Step `step` (1-based) of the finish: its tool move, with what goes along,
  // then the next step when the move ends.
  void poke(std::size_t step);
  void releasePair(std::size_t first) const;
  void finish();
};

}  // namespace spruce
