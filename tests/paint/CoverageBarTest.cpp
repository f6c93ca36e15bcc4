/*
 * Checks the fill that a CoverageBar writes to an Image against the coverage of a PaintLayer, in
 * both directions. The parameterised test drives a tool over the layer frame by frame, while the
 * setup tests stamp the layer directly and then run a frame. The bar does its writing while frames
 * run, so a check of the image has to follow frames() or frameAt().
 */
#include <gtest/gtest.h>

#include <string>

#include "paint/PaintFixture.h"
#include "platform/paint/CoverageBar.h"
#include "platform/ui/Image.h"

namespace spruce::test {
namespace {

struct BarCase {
  const char* label;
  CoverageBar::Direction direction;
  StartState::Kind start;
  PaintMode mode;
  float first;  // the fill before any stamp
  bool rises;   // as the tool works
};

// The first fill follows from the start: a clean layer has coverage 0 and a dirty one 1, and
// Remaining shows 1 minus that. So Remaining on dirt begins at 0 and climbs as erasing lowers the
// coverage.
const BarCase barCases[] = {
    {"FoamGoingOnFillsThePaintedBar", CoverageBar::Direction::Painted, StartState::Kind::Clean, PaintMode::Paint, 0.f,
     true},
    {"DirtComingOffEmptiesThePaintedBar", CoverageBar::Direction::Painted, StartState::Kind::Dirty, PaintMode::Erase,
     1.f, false},
    {"DirtComingOffFillsTheRemainingBar", CoverageBar::Direction::Remaining, StartState::Kind::Dirty,
     PaintMode::Erase, 0.f, true},
    {"FoamGoingOnEmptiesTheRemainingBar", CoverageBar::Direction::Remaining, StartState::Kind::Clean,
     PaintMode::Paint, 1.f, false},
};

class CoverageBarTest : public PaintTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(CoverageBarTest, ShowsTheLayersCoverageEveryFrame) {
  const BarCase& c = GetParam();
  // The bar is made before the layer and the tool: it still shows each frame's own stamps.
  Image& image = GameObject::create("Bar").addComponent<Image>();
  CoverageBar& bar = image.gameObject().addComponent<CoverageBar>();
  bar.direction = c.direction;
  PaintLayer::Settings settings = startingAs(c.start, 64);
  settings.look = LayerLook::Foam;
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, settings);
  bar.layer = &layer;
  bool inUse = false;
  // The tool keeps a reference to inUse, so setting the flag later switches the tool on, and the
  // flag has to outlive the frames run here.
  PaintTool& tool = makeTool("Sponge", {c.mode, 0.1f, 0.f, 1.f}, inUse);

  frameAt(tool, {0, 0, 5});
  const bool painted = c.direction == CoverageBar::Direction::Painted;
  EXPECT_FLOAT_EQ(image.fillAmount(), c.first);
  inUse = true;
  float last = image.fillAmount();
  for (int i = 0; i < 10; ++i) {
    // A frame moves 0.16 along the 2 wide quad, which is 0.08 in u, against a brush radius of 0.1.
    // Stamps overlap but still reach fresh texels, which the strict comparisons below depend on.
    frameAt(tool, {-0.8f + 0.16f * static_cast<float>(i), 0.1f * static_cast<float>(i % 3), 5});
    const float expected = painted ? layer.coverage() : 1.f - layer.coverage();
    EXPECT_FLOAT_EQ(image.fillAmount(), expected) << "frame " << i;
    if (c.rises) {
      EXPECT_GT(image.fillAmount(), last) << "frame " << i;
    } else {
      EXPECT_LT(image.fillAmount(), last) << "frame " << i;
    }
    last = image.fillAmount();
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, CoverageBarTest, ::testing::ValuesIn(barCases),
                         [](const auto& info) { return std::string(info.param.label); });

class CoverageBarSetupTest : public PaintTest {};

TEST_F(CoverageBarSetupTest, BarCanDriveAnImageElsewhere) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty, 64));
  Image& fill = GameObject::create("Fill").addComponent<Image>();
  CoverageBar& bar = GameObject::create("Bar").addComponent<CoverageBar>();
  bar.layer = &layer;
  bar.image = &fill;
  bar.direction = CoverageBar::Direction::Remaining;
  // A fill of 0.5 can't pass for the result: the stamp clears a disc of about pi * 0.25 * 0.25 =
  // 0.196 of the layer, so the bar has to write roughly that.
  fill.setFillAmount(0.5f);
  layer.stamp({0.5f, 0.5f}, {PaintMode::Erase, 0.25f, 0.f, 1.f});
  frames(1);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 1.f - layer.coverage());
  EXPECT_GT(fill.fillAmount(), 0.1f);
}

TEST_F(CoverageBarSetupTest, DisabledBarLeavesItsImageAlone) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty, 64));
  Image& image = GameObject::create("Bar").addComponent<Image>();
  CoverageBar& bar = image.gameObject().addComponent<CoverageBar>();
  bar.layer = &layer;
  frames(1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.f);
  bar.setEnabled(false);
  layer.stamp({0.5f, 0.5f}, {PaintMode::Erase, 0.25f, 0.f, 1.f});
  frames(1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.f);
  // No stamp falls between enabling and the check, so the bar has to catch up with what it missed
  // while it was off.
  bar.setEnabled(true);
  frames(1);
  EXPECT_FLOAT_EQ(image.fillAmount(), layer.coverage());
}

TEST_F(CoverageBarSetupTest, BarWithoutALayerSaysSoOnceAndLeavesTheImage) {
  Image& image = GameObject::create("Bar").addComponent<Image>();
  image.gameObject().addComponent<CoverageBar>();
  image.setFillAmount(0.3f);
  frames(3);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);
  int warnings = 0;
  for (const LogLine& line : log->lines()) warnings += line.text == "coverage bar 'Bar' shows nothing: it has no layer";
  EXPECT_EQ(warnings, 1);
}

TEST_F(CoverageBarSetupTest, BarOutlivesItsLayer) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty, 64));
  Image& image = GameObject::create("Bar").addComponent<Image>();
  CoverageBar& bar = image.gameObject().addComponent<CoverageBar>();
  bar.layer = &layer;
  frames(1);
  // With its layer gone the bar's fill() reports 0, but that 0 must not reach the image.
  GameObject::destroy(layer.gameObject());
  frames(2);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.f) << "the last value stays";
  EXPECT_FLOAT_EQ(bar.fill(), 0.f);
}

}  // namespace
}  // namespace spruce::test
