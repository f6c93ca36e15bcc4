#pragma once
// The peeling levels, played with a finger: swipe each pad the level offers
// across, hold each item it lets be peeled until it comes off, drag each free
// key to the open drop zone, and scrub with the brush whenever one is free
// (as the cleaning levels are played).
#include "app/autoplay/LevelPlans.h"

namespace spruce {

class PeelingPlan : public LevelPlan {
 public:
  explicit PeelingPlan(int level) : LevelPlan(level), cleaning_(level) {}
  void play(const Eyes& eyes, Hand& hand) override;
  void interrupt(Hand& hand) override;
  bool usesFinger() const override { return true; }

 private:
  bool scrubbing(const Eyes& eyes) const;

  CleaningPlan cleaning_;
};

}  // namespace spruce
