#pragma once
// The clogged-sink level: one on-screen button, three presses. Each press
// plays the holder's animation (the plunger pumping) and the sink sound and
// lowers the water one step over a second; the third step empties the sink
// and completes the level. Presses while a step plays are ignored.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace spruce {

class LevelCapodeHandler : public Behaviour {
 public:
  // Lowered at each press, hidden when the level completes.
  Ref<GameObject> Plane;
  // Shown whenever the handler is enabled; its click calls Pressbutton().
  Ref<GameObject> Button;
  // A press is playing out; presses are ignored meanwhile.
  bool Press = false;
  // Accepted presses so far.
  int Counter = 0;
  // Its animator plays during a press and stops 0.2 s after the step ends.
  Ref<GameObject> Holder;

  void Pressbutton();
  Routine DealyForni();

 protected:
  void onEnable() override;

 private:
  void setHolderAnimating(bool on) const;
  // Ends a step: the next press is taken, and the holder stops shortly after.
  void stepDone();
};

}  // namespace spruce
