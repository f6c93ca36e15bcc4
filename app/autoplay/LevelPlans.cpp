#include "app/autoplay/LevelPlans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "app/autoplay/AimingPlans.h"
#include "app/autoplay/ButtonPlan.h"
#include "app/autoplay/CharacterPlans.h"
#include "app/autoplay/PeelingPlan.h"
#include "platform/core/Log.h"

namespace spruce {

namespace {

// Grid spacing over a surface, as a share of the screen's shorter side (its height in landscape, its
// width in portrait, where the scene keeps its width and objects shrink with it).
constexpr float kSpotsPerShorterSide = 60.f;
constexpr float kFinestSpacing = 6.f;
// Bands a little wider than the brush's radius overlap enough to leave nothing between them.
constexpr float kBandPerBrush = 1.4f;
// Spots in a band closer than this many grid steps are swept in one stroke.
constexpr float kJoinGap = 2.5f;
// A route point counts as reached with the tip this share of the brush away.
constexpr float kReachPerBrush = 0.35f;
// A route point the tip cannot reach (the tool's box ends short of it) is skipped after this.
constexpr double kReachSeconds = 1.5;
// A tip that stays within this many pixels for this long has gone as far as it can.
constexpr float kStuckPixels = 3.f;
constexpr double kStuckSeconds = 0.3;
// Passes that clean almost nothing before the tool is picked up afresh.
constexpr int kStallPasses = 3;
// Points around a tool searched for a press that picks it up.
constexpr float kGripRings[] = {0.f, 12.f, 24.f, 40.f, 60.f, 90.f};
constexpr int kGripDirections = 8;
constexpr double kLookAgainSeconds = 0.3;
// The washing machine: pauses after a tap and a drop, and the hover over a
// drop zone that lets its trigger notice the piece.
constexpr double kAfterTapSeconds = 0.8;
constexpr double kAfterDropSeconds = 0.4;
constexpr double kHoverOverZoneSeconds = 0.35;
// Each drag after the first of a piece aims a little to the side of the last.
constexpr float kAimRing = 24.f;

Vec2 clampToScreen(Vec2 p, Vec2 screen) { return glm::clamp(p, Vec2(1.f), screen - Vec2(1.f)); }

float spotSpacing(const Eyes& eyes) {
  const Vec2 screen = eyes.screenSize();
  return std::max(kFinestSpacing, std::min(screen.x, screen.y) / kSpotsPerShorterSide);
}

std::size_t spotsNeedingWork(const std::vector<SurfaceSpot>& spots) {
  return static_cast<std::size_t>(
      std::count_if(spots.begin(), spots.end(), [](const SurfaceSpot& s) { return s.needsWork; }));
}

}  // namespace

void LevelPlan::interrupt(Hand& hand) { hand.stop(); }

// --- CleaningPlan ---

float CleaningPlan::brushPixels(const std::vector<SurfaceSpot>& spots, float spacing, float radius) {
  std::vector<float> uvPerPixel;
  for (std::size_t i = 1; i < spots.size(); ++i) {
    const SurfaceSpot& a = spots[i - 1];
    const SurfaceSpot& b = spots[i];
    if (a.layer != b.layer || a.point.y != b.point.y || std::abs(b.point.x - a.point.x - spacing) > 0.01f) continue;
    const float d = glm::length(b.uv - a.uv);
    if (d > 0.f) uvPerPixel.push_back(d / spacing);
  }
  if (uvPerPixel.empty() || !(radius > 0.f)) return 3.f * spacing;
  std::nth_element(uvPerPixel.begin(), uvPerPixel.begin() + uvPerPixel.size() / 2, uvPerPixel.end());
  return radius / uvPerPixel[uvPerPixel.size() / 2];
}

std::vector<CleaningPlan::Stroke> CleaningPlan::sweep(const std::vector<SurfaceSpot>& spots, float spacing,
                                                      float band, float phase) {
  std::vector<Stroke> out;
  float top = std::numeric_limits<float>::lowest();
  for (const SurfaceSpot& s : spots)
    if (s.needsWork) top = std::max(top, s.point.y);
  if (top == std::numeric_limits<float>::lowest() || !(band > 0.f)) return out;

  // Band k holds the dirty spots from top - (k + 1 - phase) * band up to top - (k - phase) * band.
  std::map<int, std::vector<const SurfaceSpot*>> bands;
  for (const SurfaceSpot& s : spots)
    if (s.needsWork) bands[static_cast<int>(std::floor((top - s.point.y) / band + phase))].push_back(&s);

  bool rightwards = true;
  for (auto& [k, dirty] : bands) {
    float low = dirty.front()->point.y, high = low;
    for (const SurfaceSpot* s : dirty) {
      low = std::min(low, s->point.y);
      high = std::max(high, s->point.y);
    }
    // Through the middle of the band's dirty rows, so a band with one dirty row sweeps right over it.
    const float middle = (low + high) * 0.5f;
    std::sort(dirty.begin(), dirty.end(), [&](const SurfaceSpot* a, const SurfaceSpot* b) {
      if (a->point.x != b->point.x) return a->point.x < b->point.x;
      return std::abs(a->point.y - middle) < std::abs(b->point.y - middle);
    });
    // Of the spots in a column, the one nearest the middle row ends a stroke there.
    std::vector<Stroke> strokes;
    for (const SurfaceSpot* s : dirty) {
      if (!strokes.empty() && s->point.x == strokes.back().to.point.x) continue;
      if (!strokes.empty() && s->point.x - strokes.back().to.point.x <= kJoinGap * spacing)
        strokes.back().to = *s;
      else
        strokes.push_back({*s, *s});
    }
    if (!rightwards) {
      std::reverse(strokes.begin(), strokes.end());
      for (Stroke& st : strokes) std::swap(st.from, st.to);
    }
    out.insert(out.end(), strokes.begin(), strokes.end());
    rightwards = !rightwards;
  }
  return out;
}

std::optional<Vec2> CleaningPlan::pickUpPoint(const Eyes& eyes, const ToolSight& tool,
                                              const std::vector<SurfaceSpot>& spots) const {
  for (const Vec2 centre : {tool.tip, tool.point}) {
    for (float radius : kGripRings) {
      for (int i = 0; i < (radius > 0.f ? kGripDirections : 1); ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / kGripDirections;
        const Vec2 p = centre + radius * Vec2(std::cos(angle), std::sin(angle));
        if (eyes.pressable(p)) return p;
      }
    }
  }
  // Nothing to grip near the tool: a press on the surface picks it up just as well. The nearest
  // pressable spot is wanted, and asking whether a spot is pressable casts rays, so spots are asked nearest first.
  std::vector<const SurfaceSpot*> byDistance;
  byDistance.reserve(spots.size());
  for (const SurfaceSpot& s : spots) byDistance.push_back(&s);
  std::stable_sort(byDistance.begin(), byDistance.end(), [&](const SurfaceSpot* a, const SurfaceSpot* b) {
    return glm::distance(a->point, tool.tip) < glm::distance(b->point, tool.tip);
  });
  for (const SurfaceSpot* s : byDistance)
    if (eyes.pressable(s->point)) return s->point;
  return std::nullopt;
}

void CleaningPlan::letGo(Hand& hand) {
  if (hand.pressed() || !hand.idle()) hand.stop();
  holding_ = 0;
  phase_ = Phase::Looking;
  route_.clear();
}

void CleaningPlan::interrupt(Hand& hand) { letGo(hand); }

void CleaningPlan::play(const Eyes& eyes, Hand& hand) {
  const std::vector<ToolSight> tools = eyes.tools(level());
  const auto held = std::find_if(tools.begin(), tools.end(), [&](const ToolSight& t) { return t.id == holding_; });
  if (phase_ != Phase::Looking && (held == tools.end() || !held->usable)) {
    // The level took the tool away: it has moved on.
    letGo(hand);
    rest(eyes, kLookAgainSeconds);
    return;
  }
  switch (phase_) {
    case Phase::Looking:
      if (!resting(eyes) && hand.idle()) chooseTool(eyes, hand, tools);
      return;
    case Phase::Gripping:
      if (!hand.idle()) return;
      if (!held->dragging) {
        // The press did not pick the tool up (a cover was still fading, say): try again.
        letGo(hand);
        rest(eyes, kLookAgainSeconds);
        return;
      }
      phase_ = Phase::Sweeping;
      lastTip_.reset();
      if (!planPass(eyes, *held)) letGo(hand);
      return;
    case Phase::Sweeping:
      if (next_ >= route_.size() && !planPass(eyes, *held)) {
        letGo(hand);
        rest(eyes, kLookAgainSeconds);
        return;
      }
      steer(eyes, hand, *held);
      return;
  }
}

void CleaningPlan::chooseTool(const Eyes& eyes, Hand& hand, const std::vector<ToolSight>& tools) {
  const float spacing = spotSpacing(eyes);
  for (const ToolSight& t : tools) {
    if (!t.usable || !t.paints) continue;
    const std::vector<SurfaceSpot> spots = eyes.surface(t, level(), spacing);
    const std::size_t work = spotsNeedingWork(spots);
    if (work == 0) continue;
    const std::optional<Vec2> grip = pickUpPoint(eyes, t, spots);
    if (!grip) continue;
    logInfo("autoplay: pick up ", t.name, " (", work, " spots to work on)");
    hand.press(*grip);
    holding_ = t.id;
    phase_ = Phase::Gripping;
    band_ = std::max(spacing, kBandPerBrush * brushPixels(spots, spacing, t.brushRadius));
    tolerance_ = std::max(kFinestSpacing, kReachPerBrush * brushPixels(spots, spacing, t.brushRadius));
    lastWork_ = work;
    stalls_ = 0;
    return;
  }
  rest(eyes, kLookAgainSeconds);
}

bool CleaningPlan::planPass(const Eyes& eyes, const ToolSight& tool) {
  const float spacing = spotSpacing(eyes);
  const std::vector<SurfaceSpot> spots = eyes.surface(tool, level(), spacing);
  const std::size_t work = spotsNeedingWork(spots);
  if (work == 0) return false;
  if (passes_ > 0) {
    // What is left hides between the strokes: narrower bands find it.
    if (work * 2 > lastWork_) band_ = std::max(spacing, band_ * 0.5f);
    stalls_ = work * 50 >= lastWork_ * 49 ? stalls_ + 1 : 0;
    lastWork_ = std::min(lastWork_, work);
    if (stalls_ >= kStallPasses) {
      logInfo("autoplay: ", tool.name, " gets no further with ", work, " spots left");
      return false;
    }
  }
  route_.clear();
  for (const Stroke& st : sweep(spots, spacing, band_, (passes_ % 2) * 0.5f)) {
    route_.push_back(st.from.world);
    route_.push_back(st.to.world);
  }
  next_ = 0;
  giveUpAt_ = eyes.realTime() + kReachSeconds;
  ++passes_;
  return !route_.empty();
}

void CleaningPlan::steer(const Eyes& eyes, Hand& hand, const ToolSight& tool) {
  const double now = eyes.realTime();
  // The tip trails the pointer and closes in on its resting place at the tool's catch-up rate,
  // so from its speed that place is in sight already. How the pointer moves the tool (one to
  // one, only across the floor, with a camera that follows it) is not assumed: each frame the
  // pointer moves by what still parts that resting place from the point to reach.
  Vec2 resting = tool.tip;
  if (lastTip_ && now > lastLook_)
    resting += (tool.tip - *lastTip_) / static_cast<float>(now - lastLook_) / std::max(tool.catchUp, 1.f);
  if (!lastTip_ || glm::distance(tool.tip, stillAt_) > kStuckPixels) {
    stillAt_ = tool.tip;
    stillSince_ = now;
  }
  lastTip_ = tool.tip;
  lastLook_ = now;
  while (next_ < route_.size()) {
    const std::optional<Vec2> target = eyes.screenOf(route_[next_]);
    // A tip that has not moved for a while is as near the point as the tool gets.
    const bool stuck = now - stillSince_ > kStuckSeconds;
    if (target && glm::distance(*target, tool.tip) > tolerance_ && now < giveUpAt_ && !stuck) {
      hand.aim(clampToScreen(hand.position() + *target - resting, eyes.screenSize()));
      return;
    }
    ++next_;
    giveUpAt_ = now + kReachSeconds;
    stillSince_ = now;
  }
}

// --- LaundryPlan ---

void LaundryPlan::play(const Eyes& eyes, Hand& hand) {
  if (!hand.idle()) return;
  for (const ThingSight& door : eyes.doors(level())) {
    if (!door.pressAt) continue;
    logInfo("autoplay: tap ", door.name);
    hand.tap(*door.pressAt);
    hand.hold(kAfterTapSeconds);
    return;
  }
  const std::vector<ThingSight> zones = eyes.dropZones(level());
  if (zones.empty()) return;
  const std::vector<ThingSight> pieces = eyes.laundry(level());
  const ThingSight* piece = nullptr;
  for (const ThingSight& p : pieces)
    if (p.pressAt && (!piece || tries_[p.id] < tries_[piece->id])) piece = &p;
  if (!piece) return;

  const int tries = tries_[piece->id]++;
  const float angle = static_cast<float>(tries) * 2.3999632f;  // the golden angle spreads the aims
  const Vec2 aside = tries == 0 ? Vec2(0.f) : kAimRing * Vec2(std::cos(angle), std::sin(angle));
  const Vec2 grip = *piece->pressAt;
  // The piece keeps its place relative to the pointer while dragged.
  const Vec2 aim = clampToScreen(zones.front().point - (piece->point - grip) + aside, eyes.screenSize());
  logInfo("autoplay: drag ", piece->name, " to ", zones.front().name);
  hand.press(grip);
  hand.glide(aim);
  hand.hold(kHoverOverZoneSeconds);
  hand.release();
  hand.hold(kAfterDropSeconds);
}

std::unique_ptr<LevelPlan> planFor(int level) {
  if (level == 0) return std::make_unique<LaundryPlan>(level);
  if (level == 2) return std::make_unique<PortPlan>(level);
  if (level == 3) return std::make_unique<RobotVacuumPlan>(level);
  if (level == 8) return std::make_unique<BlastPlan>(level);
  // The slimy keyboard and the sticker laptop.
  if (level == 5 || level == 6) return std::make_unique<PeelingPlan>(level);
  if (level == 11) return std::make_unique<CrumbyKeysPlan>(level);
  // The sink drains a step a second for each press of its plunger button.
  if (level == 12) return std::make_unique<ButtonPlan>(level, "PlungeButton", 1.3);
  return std::make_unique<CleaningPlan>(level);
}

}  // namespace spruce
