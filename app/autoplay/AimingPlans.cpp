#include "app/autoplay/AimingPlans.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "platform/core/Log.h"

namespace spruce {

namespace {

// A target the tool cannot reach (its drag box ends short of it) is passed over after this.
constexpr double kReachSeconds = 3.0;
constexpr double kLookAgainSeconds = 0.3;
// How far the pointer goes in one frame's aim, in pixels: the tool trails it, so small steps do not overshoot.
constexpr float kAimStep = 18.f;

// A tool that has moved less than this for this long is at rest.
constexpr float kStillPixels = 1.5f;
constexpr double kStillSeconds = 0.4;

bool hasWork(const Eyes& eyes, int level, const ToolSight& tool) {
  const std::vector<SurfaceSpot> spots = eyes.surface(tool, level, 16.f);
  return std::any_of(spots.begin(), spots.end(), [](const SurfaceSpot& s) { return s.needsWork; });
}

}  // namespace

bool AimingPlan::paintingWorkReady(const Eyes& eyes, const std::vector<ToolSight>& tools) {
  const double now = eyes.realTime();
  bool ready = false;
  for (const ToolSight& t : tools) {
    Still& still = still_[t.id];
    if (glm::distance(still.at, t.point) > kStillPixels) still = {t.point, now};
    const bool inView = glm::all(glm::greaterThanEqual(t.point, Vec2(0.f))) &&
                        glm::all(glm::lessThanEqual(t.point, eyes.screenSize()));
    if (!ready && t.usable && t.paints && inView && now - still.since >= kStillSeconds)
      ready = hasWork(eyes, level(), t);
  }
  return ready;
}

void AimingPlan::letGo(Hand& hand) {
  if (hand.pressed() || !hand.idle()) hand.stop();
  holding_ = 0;
  aimingAt_ = 0;
}

void AimingPlan::interrupt(Hand& hand) {
  sweeping_.interrupt(hand);
  letGo(hand);
  sweepingNow_ = false;
}

void AimingPlan::play(const Eyes& eyes, Hand& hand) {
  const std::vector<ToolSight> tools = eyes.tools(level());
  const bool paintingReady = paintingWorkReady(eyes, tools);
  if (sweepingNow_ || (holding_ == 0 && paintingReady)) {
    sweepingNow_ = true;
    sweeping_.play(eyes, hand);
    // The cleaning plan lets go when it is done; the next look decides again.
    if (!hand.pressed() && hand.idle() && !paintingReady) sweepingNow_ = false;
    return;
  }
  std::vector<ThingSight> spots = targets(eyes);
  spots.erase(std::remove_if(spots.begin(), spots.end(),
                             [&](const ThingSight& s) {
                               return std::find(passedOver_.begin(), passedOver_.end(), s.id) != passedOver_.end();
                             }),
              spots.end());
  if (spots.empty() && !passedOver_.empty()) {
    passedOver_.clear();  // what was out of reach once may be reachable from elsewhere
    return;
  }
  const auto held = std::find_if(tools.begin(), tools.end(), [&](const ToolSight& t) { return t.id == holding_; });
  if (holding_ != 0 && (held == tools.end() || !held->usable || spots.empty())) {
    letGo(hand);
    rest(eyes, kLookAgainSeconds);
    return;
  }
  if (holding_ == 0) {
    if (resting(eyes) || !hand.idle() || spots.empty()) return;
    for (const ToolSight& t : tools) {
      if (!t.usable || t.paints || !eyes.pressable(t.point)) continue;
      logInfo("autoplay: pick up ", t.name, " (", spots.size(), " places to bring it to)");
      hand.press(t.point);
      holding_ = t.id;
      return;
    }
    rest(eyes, kLookAgainSeconds);
    return;
  }
  if (!hand.idle()) return;
  if (!held->dragging) {
    // The press did not take the tool: try again after a look.
    letGo(hand);
    rest(eyes, kLookAgainSeconds);
    return;
  }
  // The nearest place first; one the tool cannot reach is passed over.
  const auto nearer = [&](const ThingSight& a, const ThingSight& b) {
    return glm::distance(a.point, held->point) < glm::distance(b.point, held->point);
  };
  const ThingSight* target = &*std::min_element(spots.begin(), spots.end(), nearer);
  if (aimingAt_ != target->id) {
    aimingAt_ = target->id;
    giveUpAt_ = eyes.realTime() + kReachSeconds;
  } else if (eyes.realTime() > giveUpAt_) {
    passedOver_.push_back(target->id);
    aimingAt_ = 0;
    return;
  }
  Vec2 step = target->point - held->point;
  if (glm::length(step) > kAimStep) step = glm::normalize(step) * kAimStep;
  hand.aim(glm::clamp(hand.position() + step, Vec2(1.f), eyes.screenSize() - Vec2(1.f)));
}

}  // namespace spruce
