/*
 * Checks how stamps change a CoverageMask: which texels they reach, how far values move, what
 * rectangle they report and how the painted count follows. Small cases run on an 8 x 8 mask, where
 * the expected texels can be worked out by hand, and larger ones on 64 x 64. The helpers turn
 * texel units into the UV units stamp() takes and work out counts and bounds from the texel values
 * alone, so the mask's own bookkeeping is compared with a second source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "paint/PaintFixture.h"
#include "platform/paint/CoverageMask.h"

namespace spruce::test {
namespace {

using Texels = std::set<std::pair<int, int>>;

// Painted texels found by looking at every value, independently of the running count.
std::size_t recount(const CoverageMask& mask) {
  return static_cast<std::size_t>(std::count_if(mask.values().begin(), mask.values().end(),
                                                [](std::uint8_t v) { return v >= CoverageMask::paintedThreshold; }));
}

Texels texelsAt(const CoverageMask& mask, std::uint8_t value) {
  Texels out;
  for (int y = 0; y < mask.resolution(); ++y)
    for (int x = 0; x < mask.resolution(); ++x)
      if (mask.at(x, y) == value) out.insert({x, y});
  return out;
}

PixelRect boundsOf(const Texels& texels) {
  // No texels give a default PixelRect, which is what a stamp that changes nothing has to return.
  if (texels.empty()) return {};
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
  for (auto [x, y] : texels) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  // The bounds are inclusive, hence the + 1: columns 2 to 5 are 4 wide.
  return {left, bottom, right - left + 1, top - bottom + 1};
}

// A hard brush on the 8 x 8 mask, centre and radius in texel units.
Brush hard(PaintMode mode, float radiusTexels, float strength = 1.f) {
  // Radius is a fraction of the mask's width, so 2 texels become 0.25; the 0 is the softness,
  // which gives the hard edge.
  return {mode, radiusTexels / 8.f, 0.f, strength};
}
Vec2 uvOfTexelPoint(float x, float y) { return {x / 8.f, y / 8.f}; }

struct StampCase {
  const char* label;
  Vec2 centre;  // texel units on an 8 x 8 mask; texel (x, y) has its centre at (x + 0.5, y + 0.5)
  float radius;  // texels
  Texels painted;
};

// A texel is painted when its centre lies within the radius, the rim included. Around (4, 4) with
// radius 2, texel (2, 3) has its centre at (2.5, 3.5), 1.58 away, and is painted; texel (2, 2) is
// 2.12 away and is not, which leaves 12 of the 16 texels in the square. In RimTexelsCount the four
// neighbours lie exactly 1 away.
const StampCase stampCases[] = {
    {"CentreRadiusOne", {4, 4}, 1, {{3, 3}, {4, 3}, {3, 4}, {4, 4}}},
    {"CentreRadiusTwo",
     {4, 4},
     2,
     {{3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {3, 5}, {4, 5}}},
    {"RimTexelsCount", {4.5f, 4.5f}, 1, {{4, 4}, {3, 4}, {5, 4}, {4, 3}, {4, 5}}},
    {"BottomLeftCorner", {0, 0}, 2, {{0, 0}, {1, 0}, {0, 1}}},
    {"TopRightCorner", {8, 8}, 2, {{7, 7}, {6, 7}, {7, 6}}},
    {"TopLeftCorner", {0, 8}, 2, {{0, 7}, {1, 7}, {0, 6}}},
    {"BottomEdge", {4, 0}, 2, {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {3, 1}, {4, 1}}},
    {"TopEdge", {4, 8}, 2, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {3, 6}, {4, 6}}},
    {"LeftEdge", {0, 4}, 2, {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 3}, {1, 4}}},
    {"RightEdge", {8, 4}, 2, {{7, 2}, {7, 3}, {7, 4}, {7, 5}, {6, 3}, {6, 4}}},
    {"HangingOverTheLeftEdge", {-1, 4}, 2, {{0, 3}, {0, 4}}},
    {"WhollyOutside", {-4, 4}, 2, {}},
    {"FarBeyondTheTop", {4, 40}, 2, {}},
    {"NotANumber", {std::nanf(""), 4}, 2, {}},
};

class StampTableTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampTableTest, PaintsExactlyTheTexelsWithinTheRadiusClippedAtTheEdges) {
  const StampCase& c = GetParam();
  CoverageMask mask(8);
  const PixelRect changed = mask.stamp(uvOfTexelPoint(c.centre.x, c.centre.y), hard(PaintMode::Paint, c.radius));
  EXPECT_EQ(texelsAt(mask, 255), c.painted);
  EXPECT_EQ(texelsAt(mask, 0).size(), 64 - c.painted.size()) << "a hard brush leaves nothing half painted";
  EXPECT_EQ(mask.paintedCount(), c.painted.size());
  EXPECT_FLOAT_EQ(mask.coverage(), static_cast<float>(c.painted.size()) / 64.f);
  EXPECT_EQ(changed, boundsOf(c.painted));
}

INSTANTIATE_TEST_SUITE_P(Stamps, StampTableTest, ::testing::ValuesIn(stampCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CoverageMaskTest, BrushLargerThanTheMaskCoversItAll) {
  CoverageMask mask(8);
  EXPECT_EQ(mask.stamp({0.5f, 0.5f}, hard(PaintMode::Paint, 100.f)), (PixelRect{0, 0, 8, 8}));
  EXPECT_EQ(mask.paintedCount(), 64u);
  EXPECT_FLOAT_EQ(mask.coverage(), 1.f);
}

struct Step {
  PaintMode mode;
  Vec2 centre;  // texel units, 8 x 8 mask
  float radius;
};

struct SequenceCase {
  const char* label;
  std::uint8_t start;
  std::vector<Step> steps;
  std::size_t painted;
};

// One radius 2 stamp covers 12 texels in rows of 2, 4, 4 and 2; radius 1 covers 4. Moving it one
// texel right adds one texel per row, so the overlapping pair gives 12 + 4 = 16. On dirt, erasing
// leaves 64 - 12 = 52 and painting the middle back gives 56.
const SequenceCase sequenceCases[] = {
    {"SameStampTwice", 0, {{PaintMode::Paint, {4, 4}, 2}, {PaintMode::Paint, {4, 4}, 2}}, 12},
    {"OverlapByOneTexel", 0, {{PaintMode::Paint, {4, 4}, 2}, {PaintMode::Paint, {5, 4}, 2}}, 16},
    {"ApartFromEachOther", 0, {{PaintMode::Paint, {2, 2}, 2}, {PaintMode::Paint, {6, 6}, 2}}, 24},
    {"EraseAfterPaint", 0, {{PaintMode::Paint, {4, 4}, 2}, {PaintMode::Erase, {4, 4}, 1}}, 8},
    {"EraseWhereNothingIs", 0, {{PaintMode::Erase, {4, 4}, 2}}, 0},
    {"EraseTwiceOnDirt", 255, {{PaintMode::Erase, {4, 4}, 2}, {PaintMode::Erase, {4, 4}, 2}}, 52},
    {"PaintBackOverErased", 255, {{PaintMode::Erase, {4, 4}, 2}, {PaintMode::Paint, {4, 4}, 1}}, 56},
};

class StampSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(StampSequenceTest, CountsEachTexelOnce) {
  const SequenceCase& c = GetParam();
  CoverageMask mask(8, c.start);
  for (const Step& s : c.steps) mask.stamp(uvOfTexelPoint(s.centre.x, s.centre.y), hard(s.mode, s.radius));
  EXPECT_EQ(mask.paintedCount(), c.painted);
  EXPECT_EQ(recount(mask), c.painted);
}

INSTANTIATE_TEST_SUITE_P(Sequences, StampSequenceTest, ::testing::ValuesIn(sequenceCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(CoverageMaskTest, WeakStampsLowerStepByStepAndStopAtZero) {
  // A texel stays counted as dirty until it falls below the threshold.
  struct Expect {
    std::uint8_t value;
    std::size_t painted;
  };
  // A quarter of 255 is 63.75, so a stamp takes off 64: 255, 191, 127, 63, then 0 rather than a
  // wrap below it. 191 is still counted and 127 is not, so the second stamp drops all 12 texels
  // from the count at once.
  const Expect after[] = {{191, 64}, {127, 52}, {63, 52}, {0, 52}, {0, 52}};
  CoverageMask mask(8, 255);
  for (const Expect& e : after) {
    mask.stamp(uvOfTexelPoint(4, 4), hard(PaintMode::Erase, 2, 0.25f));
    EXPECT_EQ(mask.at(4, 4), e.value);
    EXPECT_EQ(mask.at(2, 3), e.value) << "every texel of the stamp takes the same step";
    EXPECT_EQ(mask.at(1, 4), 255) << "outside the stamp";
    EXPECT_EQ(mask.paintedCount(), e.painted);
  }
}

TEST(CoverageMaskTest, WeakPaintSaturatesAtFull) {
  CoverageMask mask(8);
  // A stamp adds about 76, so the fourth would pass 255 and the fifth lands on full texels; a byte
  // that wrapped would end up low.
  for (int i = 0; i < 5; ++i) mask.stamp(uvOfTexelPoint(4, 4), hard(PaintMode::Paint, 2, 0.3f));
  EXPECT_EQ(mask.at(4, 4), 255);
  EXPECT_EQ(mask.paintedCount(), 12u);
}

// Values along the row through the centre of a 64 x 64 mask, from the centre outwards.
std::vector<int> rowOutwards(const CoverageMask& mask) {
  std::vector<int> out;
  for (int x = 32; x < 64; ++x) out.push_back(mask.at(x, 32));
  return out;
}

TEST(CoverageMaskTest, SoftBrushFallsOffTowardsTheRimWhereAHardOneDoesNot) {
  const float radius = 16.f / 64.f;
  // One value fills both axes. The point is the middle of texel (32, 32), so distances along the
  // row are whole texels.
  const Vec2 centreOfTexel32{32.5f / 64.f};
  CoverageMask hardMask(64), softMask(64), halfMask(64);
  hardMask.stamp(centreOfTexel32, {PaintMode::Paint, radius, 0.f, 1.f});
  softMask.stamp(centreOfTexel32, {PaintMode::Paint, radius, 1.f, 1.f});
  halfMask.stamp(centreOfTexel32, {PaintMode::Paint, radius, 0.5f, 1.f});

  const std::vector<int> hardRow = rowOutwards(hardMask), softRow = rowOutwards(softMask),
                         halfRow = rowOutwards(halfMask);
  // Texel 32 + i has its centre i texels from the stamp's centre.
  for (int i = 0; i < 32; ++i) {
    const float d = static_cast<float>(i);
    // The texel at exactly 16 is where the brushes part: the hard one still fills it, the soft
    // ones give 0.
    EXPECT_EQ(hardRow[i], d <= 16.f ? 255 : 0) << "hard, " << d << " texels out";
    if (d <= 8.f) {
      EXPECT_EQ(halfRow[i], 255) << "half soft is full inside half the radius, " << d << " out";
    }
    if (d >= 16.f) {
      EXPECT_EQ(softRow[i], 0) << d << " texels out";
      EXPECT_EQ(halfRow[i], 0) << d << " texels out";
    }
    if (i > 0) {
      EXPECT_LE(softRow[i], softRow[i - 1]) << "soft falls off monotonically, " << d << " out";
      EXPECT_LE(halfRow[i], halfRow[i - 1]) << "half soft falls off monotonically, " << d << " out";
    }
  }
  EXPECT_EQ(softRow[0], 255);
  EXPECT_GT(softRow[12], 0);
  EXPECT_LT(softRow[12], 128) << "near the rim a soft stamp only partly covers";
  EXPECT_GT(halfRow[12], softRow[12]);
  // Softer stamps leave more texels below the threshold, so the counts rank by softness though all
  // three share one radius.
  EXPECT_LT(softMask.paintedCount(), halfMask.paintedCount());
  EXPECT_LT(halfMask.paintedCount(), hardMask.paintedCount());
  EXPECT_EQ(softMask.paintedCount(), recount(softMask));
}

TEST(CoverageMaskTest, RandomStrokesKeepTheCountAndReportWhatChanged) {
  std::mt19937 random(7);
  // Centres range up to 0.2 beyond the mask on every side, so strokes clipped at the edges can
  // turn up as well.
  std::uniform_real_distribution<float> uv(-0.2f, 1.2f), unit(0.f, 1.f);
  CoverageMask mask(64, 128);
  for (int i = 0; i < 400; ++i) {
    const std::vector<std::uint8_t> before = mask.values();
    // Draws inside braces are evaluated left to right, so the order in which fields take the
    // generator's numbers is fixed. Radii run from 0.01 to 0.21, about 0.6 to 13 texels.
    const Brush brush{unit(random) < 0.5f ? PaintMode::Paint : PaintMode::Erase, 0.01f + 0.2f * unit(random),
                      unit(random), unit(random)};
    const PixelRect changed = mask.stamp({uv(random), uv(random)}, brush);
    Texels differ;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (mask.values()[static_cast<std::size_t>(y * 64 + x)] != before[static_cast<std::size_t>(y * 64 + x)])
          differ.insert({x, y});
    // The rectangle has to fit the texels whose value changed, not the brush's reach: full texels
    // under paint don't widen it.
    ASSERT_EQ(changed, boundsOf(differ)) << "stamp " << i;
    ASSERT_EQ(mask.paintedCount(), recount(mask)) << "stamp " << i;
  }
}

}  // namespace
}  // namespace spruce::test
