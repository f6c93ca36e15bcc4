#pragma once
// Plans for levels where a tool is not swept over a surface but brought to
// places: the cleaning pin to the charging port, the air gun's blast onto
// each lump of dust. While a painting tool has work, they clean the generic
// way.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/autoplay/LevelPlans.h"

namespace spruce {

class AimingPlan : public LevelPlan {
 public:
  explicit AimingPlan(int level) : LevelPlan(level), sweeping_(level) {}
  void play(const Eyes& eyes, Hand& hand) override;
  void interrupt(Hand& hand) override;

 protected:
  // Where the held tool's point should go now, nearest first.
  virtual std::vector<ThingSight> targets(const Eyes& eyes) const = 0;

 private:
  void letGo(Hand& hand);
  // A usable painting tool with work left has kept still in view for a while: no
  // script is flying it in or moving the camera, so sweeping it can start.
  bool paintingWorkReady(const Eyes& eyes, const std::vector<ToolSight>& tools);

  CleaningPlan sweeping_;
  bool sweepingNow_ = false;  // the cleaning plan has the hand
  std::uint64_t holding_ = 0;  // the tool pressed, while the pointer is down
  std::uint64_t aimingAt_ = 0;
  double giveUpAt_ = 0.0;     // real time the target being aimed at is passed over
  std::vector<std::uint64_t> passedOver_;
  struct Still {
    Vec2 at{0.f};
    double since = 0.0;
  };
  std::map<std::uint64_t, Still> still_;  // where each tool was last seen, and since when
};

// The tablet: the pin is dragged to the port that waits for it.
class PortPlan : public AimingPlan {
 public:
  using AimingPlan::AimingPlan;

 protected:
  std::vector<ThingSight> targets(const Eyes& eyes) const override { return eyes.contactSpots(level()); }
};

// The computer: the air gun's blast is held over each lump until it breaks.
class BlastPlan : public AimingPlan {
 public:
  using AimingPlan::AimingPlan;

 protected:
  std::vector<ThingSight> targets(const Eyes& eyes) const override { return eyes.lumps(level()); }
};

}  // namespace spruce
