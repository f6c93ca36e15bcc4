#pragma once
// A level played with one on-screen button: tap it, give the level time to
// play the press out, tap again, until the level moves on.
#include <string>

#include "app/autoplay/LevelPlans.h"

namespace spruce {

class ButtonPlan : public LevelPlan {
 public:
  // `button` names the button as scripted input does; `settle` is how long each press takes to play out.
  ButtonPlan(int level, std::string button, double settle);
  void play(const Eyes& eyes, Hand& hand) override;

 private:
  std::string button_;
  double settle_;
};

}  // namespace spruce
