#pragma once
// How the bot plays a level once it is on screen: what it looks at and which
// gestures it makes. Most levels are cleaned the generic way (press near the
// tool and sweep it over what is still dirty until the level moves on); a
// level whose play is something else gets a plan of its own.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/autoplay/Eyes.h"
#include "app/autoplay/Hand.h"

namespace spruce {

class LevelPlan {
 public:
  explicit LevelPlan(int level) : level_(level) {}
  virtual ~LevelPlan() = default;
  LevelPlan(const LevelPlan&) = delete;
  LevelPlan& operator=(const LevelPlan&) = delete;

  int level() const { return level_; }
  // Called before each frame while the level is played and nothing covers it.
  virtual void play(const Eyes& eyes, Hand& hand) = 0;
  // Something took the screen (an ad, a popup): the gesture under way is dropped.
  virtual void interrupt(Hand& hand);
  // The level reads touches, so the hand plays it with a finger.
  virtual bool usesFinger() const { return false; }

 protected:
  // Whether a pause the plan asked for is still running.
  bool resting(const Eyes& eyes) const { return eyes.realTime() < restUntil_; }
  void rest(const Eyes& eyes, double seconds) { restUntil_ = eyes.realTime() + seconds; }

 private:
  int level_;
  double restUntil_ = 0.0;
};

// Works the level's paint tools over their surfaces: presses near a usable
// tool, then steers its tip band by band over the spots that still need
// work, looking again after every pass, until no tool has work left. The tip
// is steered towards points of the surface, seen afresh every frame, so a
// camera that follows the tool does not throw the sweep off.
class CleaningPlan : public LevelPlan {
 public:
  using LevelPlan::LevelPlan;
  void play(const Eyes& eyes, Hand& hand) override;
  void interrupt(Hand& hand) override;

  struct Stroke {
    SurfaceSpot from;
    SurfaceSpot to;
  };
  // Strokes that take a tip over every spot needing work: one or more per
  // band `band` pixels high (shifted by `phase`, 0..1, of a band), running
  // the other way in each band after the last.
  static std::vector<Stroke> sweep(const std::vector<SurfaceSpot>& spots, float spacing, float band, float phase);
  // Screen pixels a brush of `radius` UV units spans on these spots' surface.
  static float brushPixels(const std::vector<SurfaceSpot>& spots, float spacing, float radius);

 private:
  enum class Phase { Looking, Gripping, Sweeping };
  void chooseTool(const Eyes& eyes, Hand& hand, const std::vector<ToolSight>& tools);
  // Looks at the surface again and lays out the next pass; false when nothing is left to do.
  bool planPass(const Eyes& eyes, const ToolSight& tool);
  void steer(const Eyes& eyes, Hand& hand, const ToolSight& tool);
  std::optional<Vec2> pickUpPoint(const Eyes& eyes, const ToolSight& tool,
                                  const std::vector<SurfaceSpot>& spots) const;
  void letGo(Hand& hand);

  Phase phase_ = Phase::Looking;
  std::uint64_t holding_ = 0;  // the tool pressed last, while the pointer is down
  std::vector<Vec3> route_;    // the surface points the tip goes through in this pass
  std::size_t next_ = 0;
  double giveUpAt_ = 0.0;      // real time the point being steered to is skipped at
  std::optional<Vec2> lastTip_;
  double lastLook_ = 0.0;
  Vec2 stillAt_{0.f};          // where the tip has stayed since stillSince_
  double stillSince_ = 0.0;
  float tolerance_ = 0.f;      // pixels from a route point that count as there
  float band_ = 0.f;           // height of the sweep's bands, narrowed as the work gets finer
  std::size_t lastWork_ = 0;
  int stalls_ = 0;
  int passes_ = 0;
};

// The washing machine: tap the door, drag each piece of laundry to the zone
// that takes it (the drum, later the basket), tap the door again, and wait
// for the wash.
class LaundryPlan : public LevelPlan {
 public:
  using LevelPlan::LevelPlan;
  void play(const Eyes& eyes, Hand& hand) override;

 private:
  std::map<std::uint64_t, int> tries_;  // drags of each piece so far
};

// The plan for the level with this index.
std::unique_ptr<LevelPlan> planFor(int level);

}  // namespace spruce
