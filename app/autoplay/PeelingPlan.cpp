/*
 * Picks one gesture at a time in a fixed order: scrub, swipe a pad, hold a peelable, drag a loose
 * key. The choice is made afresh from what is on screen, so a target that is still there gets
 * tried again. Scrubbing is left to cleaning_, which skips the wait for an idle hand.
 */
#include "app/autoplay/PeelingPlan.h"

#include "platform/core/Log.h"

namespace spruce {

namespace {
// A swipe long enough to count anywhere on screen, and the spread it starts.
constexpr float kSwipePixels = 260.f;
constexpr double kAfterSwipeSeconds = 1.2;
// A held stage fills in 2/3 s.
constexpr double kHoldSeconds = 0.9;
constexpr double kAfterPeelSeconds = 0.3;
// The zone's trigger notices the key, and a key bouncing into its slot is left to land.
constexpr double kHoverSeconds = 0.3;
constexpr double kAfterDropSeconds = 0.7;

Vec2 onScreen(Vec2 p, Vec2 screen) { return glm::clamp(p, Vec2(1.f), screen - Vec2(1.f)); }
}  // namespace

bool PeelingPlan::scrubbing(const Eyes& eyes) const {
  for (const ToolSight& t : eyes.tools(level()))
    if (t.usable && t.paints) return true;
  return false;
}

void PeelingPlan::interrupt(Hand& hand) {
  cleaning_.interrupt(hand);
  LevelPlan::interrupt(hand);
}

void PeelingPlan::play(const Eyes& eyes, Hand& hand) {
  if (scrubbing(eyes)) {
    cleaning_.play(eyes, hand);
    return;
  }
  // The rest runs from queuing, so a peel's 0.3 s pass during its 0.9 s hold and idle() decides.
  if (!hand.idle() || resting(eyes)) return;
  // A tool can still be held when scrubbing ends, since cleaning_ is no longer played to let go.
  if (hand.pressed()) hand.release();
  const Vec2 screen = eyes.screenSize();
  for (const ThingSight& pad : eyes.swipePads(level())) {
    if (!pad.pressAt) continue;
    // On a screen 1000 wide, a press at 800 would end at 1060, so it swipes left to 540.
    const float way = pad.pressAt->x + kSwipePixels < screen.x ? 1.f : -1.f;
    logInfo("autoplay: swipe across ", pad.name);
    hand.press(*pad.pressAt);
    hand.glide(onScreen(*pad.pressAt + Vec2(way * kSwipePixels, 0.f), screen));
    hand.release();
    rest(eyes, kAfterSwipeSeconds);
    return;
  }
  for (const ThingSight& item : eyes.peelables(level())) {
    if (!item.pressAt) continue;
    logInfo("autoplay: hold ", item.name);
    hand.press(*item.pressAt);
    hand.hold(kHoldSeconds);
    hand.release();
    rest(eyes, kAfterPeelSeconds);
    return;
  }
  const std::vector<ThingSight> zones = eyes.keyZones(level());
  if (zones.empty()) return;
  for (const ThingSight& key : eyes.looseKeys(level())) {
    if (!key.pressAt) continue;
    logInfo("autoplay: drag ", key.name, " to ", zones.front().name);
    hand.press(*key.pressAt);
    // A key centred at 500 and gripped at 510 reaches a zone at 200 with the pointer at 210.
    hand.glide(onScreen(zones.front().point - (key.point - *key.pressAt), screen));
    hand.hold(kHoverSeconds);
    hand.release();
    rest(eyes, kAfterDropSeconds);
    return;
  }
}

}  // namespace spruce
