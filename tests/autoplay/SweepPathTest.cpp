// The cleaning sweep: every spot that still needs work lies under a stroke,
// strokes start and end on spots that need work, and each band runs the other
// way from the last.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>

#include "app/autoplay/LevelPlans.h"

namespace spruce {
namespace {

// Runs the sweep planner on made-up grids of spots, with no engine or scene. grid() lays out the
// spots and a predicate marks the dirty ones; the parameterised test then checks properties that
// must hold for any pattern, namely where strokes end, that they cover the dirt and which way they
// run. The plain tests pin exact answers for simple grids. This spacing is shared by the grid and
// the calls under test, and the two must agree.
constexpr float kSpacing = 10.f;

// A grid of spots over [x0, x1) x [y0, y1), needing work where `dirty` says.
std::vector<SurfaceSpot> grid(float x0, float x1, float y0, float y1, const std::function<bool(Vec2)>& dirty) {
  std::vector<SurfaceSpot> spots;
  // The upper bounds are left out: 300 to 700 gives columns 300 to 690. Steps of 10 are exact in a
  // float, so the patterns can compare coordinates with ==.
  for (float y = y0; y < y1; y += kSpacing)
    for (float x = x0; x < x1; x += kSpacing)
      spots.push_back({Vec2(x, y), Vec3(x, y, 5.f), Vec2(x, y) / 400.f, 1, dirty(Vec2(x, y))});
  return spots;
}

// Projects p onto the line, clamps the result to the segment and measures from there. For p = (5,
// 3) and a segment from (0, 0) to (10, 0), along is 50 / 100 = 0.5 and the distance is 3. A stroke
// of a single spot has no length, so along is set to 0 to avoid dividing by zero.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float along = glm::dot(ab, ab) > 0.f ? glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f) : 0.f;
  return glm::distance(p, a + along * ab);
}

// The band is a height in pixels; the phase shifts the bands by a share of that height, so 0.5 is
// half a band.
struct Case {
  const char* label;
  std::function<bool(Vec2)> dirty;
  float band;
  float phase;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

class SweepCases : public ::testing::TestWithParam<Case> {};

TEST_P(SweepCases, EveryDirtySpotLiesUnderAStrokeBetweenDirtySpots) {
  const Case& c = GetParam();
  const std::vector<SurfaceSpot> spots = grid(300.f, 700.f, 200.f, 500.f, c.dirty);
  const std::vector<CleaningPlan::Stroke> strokes = CleaningPlan::sweep(spots, kSpacing, c.band, c.phase);
  // Passes over an empty result without complaint; the coverage loop below catches that, as each
  // pattern has at least one dirty spot.
  for (const CleaningPlan::Stroke& st : strokes) {
    EXPECT_TRUE(st.from.needsWork && st.to.needsWork) << "strokes start and end where there is work";
    EXPECT_EQ(st.from.world, Vec3(st.from.point, 5.f)) << "a stroke keeps its spots' surface points";
    EXPECT_LE(std::abs(st.to.point.y - st.from.point.y), c.band) << "a stroke stays in its band";
  }
  for (const SurfaceSpot& s : spots) {
    if (!s.needsWork) continue;
    const bool covered = std::any_of(strokes.begin(), strokes.end(), [&](const CleaningPlan::Stroke& st) {
      const float lo = std::min(st.from.point.x, st.to.point.x), hi = std::max(st.from.point.x, st.to.point.x);
      // The range in x is checked as well, because distance alone would accept a spot lying up to
      // a band's height past the end of a stroke.
      return s.point.x >= lo && s.point.x <= hi && distanceToSegment(s.point, st.from.point, st.to.point) <= c.band;
    });
    EXPECT_TRUE(covered) << "dirty spot " << s.point.x << "," << s.point.y << " is missed";
  }
  // Consecutive bands run in opposite directions, so the tool never jumps back across the surface.
  for (std::size_t i = 1; i < strokes.size(); ++i) {
    // A clean gap can split a band into several strokes that run the same way: 300 to 350 and then
    // 650 to 690 gives 50 * 40 > 0.
    const bool sameBand = std::abs(strokes[i].from.point.y - strokes[i - 1].to.point.y) < c.band &&
                          (strokes[i].to.point.x - strokes[i].from.point.x) *
                                  (strokes[i - 1].to.point.x - strokes[i - 1].from.point.x) >
                              0.f;
    // Opposite directions give a negative product, as with 300 to 690 followed by 690 to 300.
    const bool reversed = (strokes[i].to.point.x - strokes[i].from.point.x) *
                              (strokes[i - 1].to.point.x - strokes[i - 1].from.point.x) <
                          0.f;
    // A stroke with no width has no direction; its product is 0, so neither test above could
    // accept it.
    const bool single = strokes[i].to.point.x == strokes[i].from.point.x ||
                        strokes[i - 1].to.point.x == strokes[i - 1].from.point.x;
    EXPECT_TRUE(sameBand || reversed || single) << "stroke " << i;
  }
}

// The blobs and the ring leave clean gaps within a row, the single spot allows only a stroke
// without length, and the diagonal has one dirty spot in each row. Several band heights are not
// multiples of the 10-pixel spacing, so bands need not hold equal numbers of rows.
INSTANTIATE_TEST_SUITE_P(
    Patterns, SweepCases,
    ::testing::Values(Case{"all dirty", [](Vec2) { return true; }, 28.f, 0.f},
                      Case{"all dirty, bands shifted by half", [](Vec2) { return true; }, 28.f, 0.5f},
                      Case{"one spot", [](Vec2 p) { return p.x == 450.f && p.y == 330.f; }, 40.f, 0.f},
                      Case{"two blobs apart on the same rows",
                           [](Vec2 p) { return (p.x < 360.f || p.x > 640.f) && p.y > 300.f && p.y < 400.f; }, 20.f,
                           0.f},
                      Case{"a diagonal line", [](Vec2 p) { return std::abs((p.x - 300.f) - (p.y - 200.f)) < 5.f; },
                           30.f, 0.25f},
                      Case{"a ring", [](Vec2 p) { return std::abs(glm::distance(p, Vec2(500.f, 350.f)) - 90.f) < 12.f; },
                           24.f, 0.f}));

TEST(SweepPathTest, NothingDirtyNoStrokes) {
  const std::vector<SurfaceSpot> spots = grid(0.f, 100.f, 0.f, 100.f, [](Vec2) { return false; });
  EXPECT_TRUE(CleaningPlan::sweep(spots, kSpacing, 20.f, 0.f).empty());
}

TEST(SweepPathTest, ABandWithOneDirtyRowIsSweptAlongThatRow) {
  const std::vector<SurfaceSpot> spots = grid(0.f, 200.f, 0.f, 100.f, [](Vec2 p) { return p.y == 40.f; });
  const std::vector<CleaningPlan::Stroke> strokes = CleaningPlan::sweep(spots, kSpacing, 60.f, 0.f);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].from.point, Vec2(0.f, 40.f));
  // The last column is 190, as the grid leaves out its upper bound of 200.
  EXPECT_EQ(strokes[0].to.point, Vec2(190.f, 40.f));
}

TEST(SweepPathTest, BrushPixelsFollowTheSurfacesScaleOnScreen) {
  // 400 pixels per UV unit along the rows: a 0.05 brush spans 20 pixels.
  const std::vector<SurfaceSpot> spots = grid(0.f, 200.f, 0.f, 50.f, [](Vec2) { return true; });
  // Neighbours 10 pixels apart differ by 10 / 400 = 0.025 in UV, so 0.05 spans two steps, or 20
  // pixels.
  EXPECT_NEAR(CleaningPlan::brushPixels(spots, kSpacing, 0.05f), 20.f, 1e-3f);
}

}  // namespace
}  // namespace spruce
