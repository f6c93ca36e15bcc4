#include "app/autoplay/LevelPlans.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace spruce {

namespace {

// Grid spacing over a surface, as a share of the screen height.
constexpr float kSpotsPerScreenHeight = 60.f;
constexpr float kFinestSpacing = 6.f;
// Bands a little wider than the brush's radius overlap enough to leave nothing between them.
constexpr float kBandPerBrush = 1.4f;
// Spots in a band closer than this many grid steps are swept in one stroke.
constexpr float kJoinGap = 2.5f;
// The dragged tool trails the pointer; it catches up at each band's end.
constexpr double kCatchUpSeconds = 0.15;
// Passes that clean almost nothing before the tool is picked up afresh.
constexpr int kStallPasses = 3;
// Points around a tool searched for a press that picks it up.
constexpr float kGripRings[] = {0.f, 12.f, 24.f, 40.f, 60.f, 90.f};
constexpr int kGripDirections = 8;
constexpr double kLookAgainSeconds = 0.3;

Vec2 clampToScreen(Vec2 p, Vec2 screen) { return glm::clamp(p, Vec2(1.f), screen - Vec2(1.f)); }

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

std::vector<Vec2> CleaningPlan::sweepPath(const std::vector<SurfaceSpot>& spots, float spacing, float band,
                                          float phase, Vec2 offset, Vec2 screen) {
  std::vector<Vec2> path;
  float top = std::numeric_limits<float>::lowest();
  for (const SurfaceSpot& s : spots)
    if (s.needsWork) top = std::max(top, s.point.y);
  if (top == std::numeric_limits<float>::lowest() || !(band > 0.f)) return path;

  // Band k holds spots from top - (k + 1 - phase) * band up to top - (k - phase) * band.
  std::map<int, std::vector<float>> bands;
  for (const SurfaceSpot& s : spots)
    if (s.needsWork) bands[static_cast<int>(std::floor((top - s.point.y) / band + phase))].push_back(s.point.x);

  bool rightwards = true;
  for (auto& [k, xs] : bands) {
    std::sort(xs.begin(), xs.end());
    std::vector<std::pair<float, float>> strokes;
    for (float x : xs) {
      if (!strokes.empty() && x - strokes.back().second <= kJoinGap * spacing)
        strokes.back().second = x;
      else
        strokes.push_back({x, x});
    }
    if (!rightwards) std::reverse(strokes.begin(), strokes.end());
    const float y = top - (static_cast<float>(k) + 0.5f - phase) * band;
    const float reach = spacing * 0.5f;
    for (const auto& [from, to] : strokes) {
      const Vec2 a(rightwards ? from - reach : to + reach, y);
      const Vec2 b(rightwards ? to + reach : from - reach, y);
      path.push_back(clampToScreen(a - offset, screen));
      path.push_back(clampToScreen(b - offset, screen));
    }
    rightwards = !rightwards;
  }
  return path;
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
  // Nothing to grip near the tool: a press on the surface picks it up just as well.
  const SurfaceSpot* nearest = nullptr;
  for (const SurfaceSpot& s : spots)
    if (eyes.pressable(s.point) &&
        (!nearest || glm::distance(s.point, tool.tip) < glm::distance(nearest->point, tool.tip)))
      nearest = &s;
  if (!nearest) return std::nullopt;
  return nearest->point;
}

void CleaningPlan::letGo(Hand& hand) {
  if (hand.pressed() || !hand.idle()) hand.stop();
  holding_ = 0;
}

void CleaningPlan::interrupt(Hand& hand) { letGo(hand); }

void CleaningPlan::play(const Eyes& eyes, Hand& hand) {
  const std::vector<ToolSight> tools = eyes.tools(level());
  const auto held = std::find_if(tools.begin(), tools.end(), [&](const ToolSight& t) { return t.id == holding_; });
  const bool stillHeld = held != tools.end() && held->usable;
  if (!hand.idle()) {
    // The level took the tool away mid-sweep: it has moved on.
    if (holding_ != 0 && !stillHeld) letGo(hand);
    return;
  }
  if (resting(eyes)) return;
  // A press that did not pick the tool up (a cover was still fading, say) is tried again.
  if (holding_ != 0 && (!stillHeld || !held->dragging)) letGo(hand);

  const Vec2 screen = eyes.screenSize();
  const float spacing = std::max(kFinestSpacing, screen.y / kSpotsPerScreenHeight);
  std::vector<const ToolSight*> order;
  if (holding_ != 0) order.push_back(&*held);
  for (const ToolSight& t : tools)
    if (t.id != holding_) order.push_back(&t);

  const ToolSight* tool = nullptr;
  std::vector<SurfaceSpot> spots;
  std::size_t work = 0;
  for (const ToolSight* t : order) {
    if (!t->usable || !t->paints) continue;
    spots = eyes.surface(*t, level(), spacing);
    work = static_cast<std::size_t>(std::count_if(spots.begin(), spots.end(), [](const SurfaceSpot& s) { return s.needsWork; }));
    if (work > 0) {
      tool = t;
      break;
    }
  }
  if (!tool) {
    letGo(hand);
    rest(eyes, kLookAgainSeconds);
    return;
  }

  if (tool->id != holding_) {
    letGo(hand);
    const std::optional<Vec2> grip = pickUpPoint(eyes, *tool, spots);
    if (!grip) {
      rest(eyes, kLookAgainSeconds);
      return;
    }
    hand.press(*grip);
    holding_ = tool->id;
    offset_ = tool->tip - *grip;
    lastWork_ = work;
    stalls_ = 0;
  } else {
    stalls_ = work * 50 >= lastWork_ * 49 ? stalls_ + 1 : 0;
    lastWork_ = std::min(lastWork_, work);
    if (stalls_ >= kStallPasses) {
      // What is left is out of this grip's reach; a fresh press measures the grip again.
      letGo(hand);
      stalls_ = 0;
      ++passes_;
      rest(eyes, kLookAgainSeconds);
      return;
    }
  }

  const float band = std::max(spacing, kBandPerBrush * brushPixels(spots, spacing, tool->brushRadius));
  const std::vector<Vec2> path = sweepPath(spots, spacing, band, (passes_ % 2) * 0.5f, offset_, screen);
  ++passes_;
  for (std::size_t i = 0; i + 1 < path.size(); i += 2) {
    hand.glide(path[i]);
    hand.glide(path[i + 1]);
    hand.hold(kCatchUpSeconds);
  }
}

// --- LaundryPlan ---

namespace {
constexpr double kAfterTapSeconds = 0.8;
constexpr double kAfterDropSeconds = 0.4;
constexpr double kHoverOverZoneSeconds = 0.35;
// Each drag a zone did not take aims a little to the side of the last.
constexpr float kAimRing = 24.f;
}  // namespace

void LaundryPlan::play(const Eyes& eyes, Hand& hand) {
  if (!hand.idle() || resting(eyes)) return;
  for (const ThingSight& door : eyes.doors(level())) {
    if (!door.pressAt) continue;
    hand.tap(*door.pressAt);
    hand.hold(kAfterTapSeconds);
    return;
  }
  const std::vector<ThingSight> zones = eyes.dropZones(level());
  if (zones.empty()) return;
  const ThingSight* piece = nullptr;
  for (const ThingSight& p : eyes.laundry(level()))
    if (p.pressAt && (!piece || tries_[p.id] < tries_[piece->id])) piece = &p;
  if (!piece) return;

  const int tries = tries_[piece->id]++;
  const float angle = static_cast<float>(tries) * 2.3999632f;  // the golden angle spreads the aims
  const Vec2 aside = tries == 0 ? Vec2(0.f) : kAimRing * Vec2(std::cos(angle), std::sin(angle));
  const Vec2 grip = *piece->pressAt;
  // The piece keeps its place relative to the pointer while dragged.
  const Vec2 aim = clampToScreen(zones.front().point - (piece->point - grip) + aside, eyes.screenSize());
  hand.press(grip);
  hand.glide(aim);
  hand.hold(kHoverOverZoneSeconds);
  hand.release();
  hand.hold(kAfterDropSeconds);
}

std::unique_ptr<LevelPlan> planFor(int level) {
  if (level == 0) return std::make_unique<LaundryPlan>(level);
  return std::make_unique<CleaningPlan>(level);
}

}  // namespace spruce
