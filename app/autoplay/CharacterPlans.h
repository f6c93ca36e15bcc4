#pragma once
// Plans for the levels that are not cleaned with a dragged tool alone.
#include <cstdint>
#include <map>

#include "app/autoplay/LevelPlans.h"

namespace spruce {

// The robot vacuum: hold the joystick's knob and push it towards the nearest
// crumb until none is left, tap the drain button once per water step, then
// scrub the basin the cleaning way.
class RobotVacuumPlan : public LevelPlan {
 public:
  using LevelPlan::LevelPlan;
  void play(const Eyes& eyes, Hand& hand) override;
  void interrupt(Hand& hand) override;

 private:
  void steer(const Eyes& eyes, Hand& hand, const StickSight& stick);

  bool steering_ = false;  // the knob is held
  CleaningPlan scrubbing_{level()};
};

// The crumby keys: press on the brush and lead it over each key that has not
// popped yet, nearest first, until none is left.
class CrumbyKeysPlan : public LevelPlan {
 public:
  using LevelPlan::LevelPlan;
  void play(const Eyes& eyes, Hand& hand) override;
  void interrupt(Hand& hand) override;

 private:
  std::uint64_t holding_ = 0;  // the brush pressed, while the pointer is down
  std::uint64_t target_ = 0;   // the key the brush is led to
  double targetSince_ = 0.0;
  std::map<std::uint64_t, double> skipUntil_;  // keys left for later, until this real time
};

}  // namespace spruce
