#include "app/autoplay/CharacterPlans.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"

namespace spruce {

namespace {

// How far of the way to its rim the knob is pushed.
constexpr float kPush = 0.95f;
// A water step lasts 3 s, and a tap during one is ignored.
constexpr double kWaterStepSeconds = 3.2;
constexpr double kLookAgainSeconds = 0.3;
// The brush reaches a key well within this; still there after it, the key is left for a while.
constexpr double kStuckOnKeySeconds = 0.8;
constexpr double kSkipKeySeconds = 1.5;

const ThingSight* nearest(const std::vector<ThingSight>& things, Vec2 from) {
  const auto closer = [from](const ThingSight& a, const ThingSight& b) {
    return glm::distance(a.point, from) < glm::distance(b.point, from);
  };
  const auto it = std::min_element(things.begin(), things.end(), closer);
  return it == things.end() ? nullptr : &*it;
}

Vec2 onScreen(Vec2 p, Vec2 screen) { return glm::clamp(p, Vec2(1.f), screen - Vec2(1.f)); }

}  // namespace

// --- RobotVacuumPlan ---

void RobotVacuumPlan::interrupt(Hand& hand) {
  hand.stop();
  steering_ = false;
  scrubbing_.interrupt(hand);
}

void RobotVacuumPlan::play(const Eyes& eyes, Hand& hand) {
  if (const std::optional<StickSight> stick = eyes.joystick()) {
    steer(eyes, hand, *stick);
    return;
  }
  if (steering_) {
    hand.stop();
    steering_ = false;
  }
  if (const std::optional<Vec2> drain = eyes.tapPoint("Levelbutton")) {
    if (resting(eyes) || !hand.idle()) return;
    logInfo("autoplay: tap Levelbutton");
    hand.tap(*drain);
    rest(eyes, kWaterStepSeconds);
    return;
  }
  scrubbing_.play(eyes, hand);
}

void RobotVacuumPlan::steer(const Eyes& eyes, Hand& hand, const StickSight& stick) {
  const std::optional<ThingSight> robot = eyes.character(level());
  const std::vector<ThingSight> crumbs = eyes.pickUps(level());
  const ThingSight* crumb = robot ? nearest(crumbs, robot->point) : nullptr;
  if (!crumb) {
    // Nothing left to drive to: let go and wait for the bar to fill.
    if (steering_) hand.stop();
    steering_ = false;
    return;
  }
  const Vec2 towards = crumb->point - robot->point;
  const float length = glm::length(towards);
  const Vec2 knob = onScreen(stick.centre + (length > 0.f ? towards / length : Vec2(0.f)) * stick.radius * kPush,
                             eyes.screenSize());
  if (!steering_) {
    if (!hand.idle() || resting(eyes) || !stick.reachable) return;
    logInfo("autoplay: steer ", robot->name, " towards ", crumb->name);
    hand.press(stick.centre);
    hand.glide(knob);
    steering_ = true;
    return;
  }
  if (hand.pressed()) hand.aim(knob);
}

// --- CrumbyKeysPlan ---

void CrumbyKeysPlan::interrupt(Hand& hand) {
  hand.stop();
  holding_ = 0;
}

void CrumbyKeysPlan::play(const Eyes& eyes, Hand& hand) {
  const std::vector<ToolSight> tools = eyes.tools(level());
  const auto brush = std::find_if(tools.begin(), tools.end(), [](const ToolSight& t) { return t.usable; });
  const std::vector<ThingSight> keys = eyes.untouched(level());
  if (brush == tools.end() || keys.empty()) {
    if (holding_) hand.stop();
    holding_ = 0;
    return;
  }
  if (!holding_ || !hand.pressed()) {
    if (!hand.idle() || resting(eyes)) return;
    if (!eyes.pressable(brush->point)) {
      rest(eyes, kLookAgainSeconds);
      return;
    }
    logInfo("autoplay: pick up ", brush->name, " (", keys.size(), " keys to sweep)");
    hand.press(brush->point);
    holding_ = brush->id;
    return;
  }
  if (!brush->dragging) return;
  // A key the brush came onto while the last one was being counted stays under it uncounted: leave it for later.
  std::vector<ThingSight> open;
  for (const ThingSight& k : keys)
    if (eyes.realTime() >= skipUntil_[k.id]) open.push_back(k);
  const ThingSight* key = nearest(open.empty() ? keys : open, brush->point);
  if (key->id != target_) {
    target_ = key->id;
    targetSince_ = eyes.realTime();
  } else if (eyes.realTime() - targetSince_ > kStuckOnKeySeconds) {
    skipUntil_[key->id] = eyes.realTime() + kSkipKeySeconds;
    target_ = 0;
  }
  // The brush trails the pointer at the offset it was picked up with: move the pointer by what parts it from the key.
  hand.aim(onScreen(hand.position() + key->point - brush->point, eyes.screenSize()));
}

}  // namespace spruce
