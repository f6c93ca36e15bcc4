/*
 * Moves a painting tool over dirty quads frame by frame and checks which mask texels come clean.
 * The fixture tests each make a layer and a tool, set the state under test, run frames at chosen
 * tip positions, then read the mask or its coverage, which is 1 while fully dirty and falls as
 * dirt goes. Tables vary the tip's placement, the stroke's line and the choice of layer. The
 * replay test plays one recorded motion in separate engines with different frame lengths and needs
 * identical masks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "paint/PaintFixture.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace spruce::test {
namespace {

class PaintToolTest : public PaintTest {};

// 0.03 of the layer: 7.7 texels of a 256 mask.
const Brush sponge{PaintMode::Erase, 0.03f, 0.f, 1.f};

// Where the cleaned texels are centred, in UV; nothing if none are.
std::optional<Vec2> centreOfCleaned(const CoverageMask& mask) {
  // Averages the centres of the texels, index plus 0.5, so a lone clean texel 0 of 256 gives 0.5 /
  // 256. Texels erased only in part are not counted, as the test is for exactly 0.
  Vec2 sum{0.f};
  int count = 0;
  for (int y = 0; y < mask.resolution(); ++y)
    for (int x = 0; x < mask.resolution(); ++x)
      if (mask.at(x, y) == 0) {
        sum += Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        ++count;
      }
  // Avoids dividing by zero and keeps a stamp that missed apart from one centred on UV 0.
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count) / static_cast<float>(mask.resolution());
}

struct TipCase {
  // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* label;
  Vec3 toolPosition;
  float toolScale;
  Vec3 tipOffset;
  std::optional<Vec3> tipChild;  // local position of a tip object under the tool
  Vec2 uv;                       // where the camera's ray through the tip meets the layer
};

// The UVs fit a camera at the origin looking along +z and a layer 2 units wide, so u = 0.5 + x / 2
// at z 5. Hovering: 0.3 at z 3 grows by 5 / 3 to 0.5, giving 0.75. Offset: (0, 0, 4) + 2 * (0.1,
// -0.2, 0.5) = (0.2, -0.4, 5), giving (0.6, 0.3).
const TipCase tipCases[] = {
    {"TipOnTheSurface", {0.5f, -0.5f, 5}, 1, {0, 0, 0}, std::nullopt, {0.75f, 0.25f}},
    {"TipHoveringInFront", {0.3f, 0.3f, 3}, 1, {0, 0, 0}, std::nullopt, {0.75f, 0.75f}},
    {"OffsetInTheToolsSpace", {0, 0, 4}, 2, {0.1f, -0.2f, 0.5f}, std::nullopt, {0.6f, 0.3f}},
    {"TipObject", {0.4f, 0.2f, 5}, 1, {0, 0, 0}, Vec3{0, -0.5f, 0}, {0.7f, 0.35f}},
};

class TipTest : public PaintToolTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipTest, StampsWhereTheCamerasRayThroughTheTipMeetsTheLayer) {
  const TipCase& c = GetParam();
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty));
  PaintTool& tool = makeTool("Sponge", sponge, toolInUse);
  // The tool's own collider sits right on the tip; the ray must pass it.
  tool.gameObject().addComponent<BoxCollider>(Vec3{0.3f});
  tool.transform().setLocalScale(Vec3{c.toolScale});
  tool.tipOffset = c.tipOffset;
  if (c.tipChild) {
    GameObject& tip = GameObject::create("Tip", &tool.transform());
    tip.transform().setLocalPosition(*c.tipChild);
    tool.tip = &tip;
  }
  // One frame leaves a single stamp, since there is no earlier tip position to join it to.
  frameAt(tool, c.toolPosition);

  const std::optional<Vec2> centre = centreOfCleaned(layer.mask());
  ASSERT_TRUE(centre.has_value()) << "nothing was cleaned";
  // Half a texel of tolerance: a stamp shifted by a whole texel fails.
  EXPECT_NEAR(centre->x, c.uv.x, 0.5f / 256.f);
  EXPECT_NEAR(centre->y, c.uv.y, 0.5f / 256.f);
  // The disc covers pi * 7.68^2 = 185 of 65536 texels, or 0.0028. The tolerance is about 33
  // texels, enough for a ragged rim but not for a second stamp elsewhere.
  EXPECT_NEAR(1.f - layer.coverage(), 3.14159f * std::pow(0.03f * 256.f, 2.f) / (256.f * 256.f), 0.0005f)
      << "one stamp's worth";
}

INSTANTIATE_TEST_SUITE_P(Tips, TipTest, ::testing::ValuesIn(tipCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct StrokeCase {
  const char* label;
  float yaw;      // of the layer, degrees about y
  Vec2 from, to;  // the tip's UVs in the layer's plane, in two consecutive frames; outside 0..1 is off the layer
};

// Ends outside 0..1 make the line cross an edge. In the last case neither frame has its tip on the
// layer, yet the part of the line between them must still be cleaned.
const StrokeCase strokeCases[] = {
    {"DiagonalInOneFrame", 0, {0.1f, 0.1f}, {0.9f, 0.9f}},
    {"AcrossATiltedLayer", 55, {0.05f, 0.3f}, {0.95f, 0.7f}},
    {"FromOffTheLayerOntoIt", 0, {-0.3f, 0.5f}, {0.7f, 0.5f}},
    {"FromTheLayerOffIt", 30, {0.3f, 0.2f}, {1.4f, 0.6f}},
    {"AcrossFromSideToSide", 0, {-0.3f, 0.4f}, {1.3f, 0.6f}},
};

class StrokeTest : public PaintToolTest, public ::testing::WithParamInterface<StrokeCase> {};

// The diagonal jumps 205 texels on each axis in one frame with a disc of radius 7.68, so two lone
// stamps would leave nearly all of the line dirty.
TEST_P(StrokeTest, FastStrokeLeavesNoHoleAlongItsLine) {
  const StrokeCase& c = GetParam();
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty), c.yaw);
  PaintTool& tool = makeTool("Sponge", sponge, toolInUse);
  frameAt(tool, onQuad(layer.gameObject(), c.from));
  frameAt(tool, onQuad(layer.gameObject(), c.to));

  const float radiusTexels = sponge.radius * 256.f;
  // Texels within 6.18 of the line must be 0 and those beyond 8.68 must still be 255. The ring
  // between is unchecked, because the disc's edge at 7.68 runs through it.
  EXPECT_EQ(texelsNear(layer.mask(), c.from, c.to, radiusTexels - 1.5f, 0), 0) << "dirty texels along the stroke";
  EXPECT_EQ(texelsAway(layer.mask(), c.from, c.to, radiusTexels + 1.f, 255), 0) << "touched away from the stroke";
}

INSTANTIATE_TEST_SUITE_P(Strokes, StrokeTest, ::testing::ValuesIn(strokeCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PaintToolTest, ToolMovingAcrossTheLayerCleansItsPathFrameByFrame) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty));
  PaintTool& tool = makeTool("Sponge", sponge, toolInUse);
  float coverage = layer.coverage();
  std::optional<Vec2> previous;
  for (int i = 0; i <= 24; ++i) {
    const float t = static_cast<float>(i) / 24.f;
    // A frame advances u by 8.5 texels and v by up to 19.2 where the sine is steepest. That
    // exceeds the disc's 15.4 width, so stamps alone would leave gaps.
    const Vec2 uv{0.1f + 0.8f * t, 0.5f + 0.3f * std::sin(6.f * t)};
    frameAt(tool, onQuad(layer.gameObject(), uv));
    // Strictly less: u only grows, so each frame reaches fresh dirt.
    EXPECT_LT(layer.coverage(), coverage) << "frame " << i;
    coverage = layer.coverage();
    // The first frame has no segment to check.
    if (previous) {
      EXPECT_EQ(texelsNear(layer.mask(), *previous, uv, sponge.radius * 256.f - 1.5f, 0), 0) << "frame " << i;
    }
    previous = uv;
  }
}

struct TargetCase {
  const char* label;
  // Runs once both layers and the tool exist, before the first frame.
  std::function<void(PaintTool&, PaintLayer& front, PaintLayer& back)> setUp;
  bool frontCleaned, backCleaned;
};

// With no targets set the nearest usable layer is taken; otherwise only the listed ones are. A
// disabled target does not make the tool fall back to the layer in front of it.
const TargetCase targetCases[] = {
    {"AnyLayerMeansTheNearest", [](PaintTool&, PaintLayer&, PaintLayer&) {}, true, false},
    {"TheBackOneThroughTheFront", [](PaintTool& t, PaintLayer&, PaintLayer& back) { t.targets = {&back}; }, false,
     true},
    {"TheFrontOneOnly", [](PaintTool& t, PaintLayer& front, PaintLayer&) { t.targets = {&front}; }, true, false},
    {"DisabledFrontLayerIsPassed", [](PaintTool&, PaintLayer& front, PaintLayer&) { front.setEnabled(false); },
     false, true},
    {"InactiveFrontLayerIsPassed",
     [](PaintTool&, PaintLayer& front, PaintLayer&) { front.gameObject().setActive(false); }, false, true},
    {"DisabledTargetIsLeftAlone",
     [](PaintTool& t, PaintLayer&, PaintLayer& back) {
       t.targets = {&back};
       back.setEnabled(false);
     },
     false, false},
};

class TargetTest : public PaintToolTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTest, ToolTouchesOnlyActiveLayersItMay) {
  const TargetCase& c = GetParam();
  PaintLayer& front = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty));
  // Half a unit behind the front layer, so the camera's rays through both tip positions cross the
  // two of them.
  PaintLayer& back = makeLayerQuad("MainLayer2", {0, 0, 5.5f}, startingAs(StartState::Kind::Dirty));
  PaintTool& tool = makeTool("Sponge", sponge, toolInUse);
  c.setUp(tool, front, back);
  frameAt(tool, {-0.2f, 0.1f, 5});
  frameAt(tool, {0.4f, -0.3f, 5});
  EXPECT_EQ(front.coverage() < 1.f, c.frontCleaned);
  EXPECT_EQ(back.coverage() < 1.f, c.backCleaned);
}

INSTANTIATE_TEST_SUITE_P(Targets, TargetTest, ::testing::ValuesIn(targetCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PaintToolTest, ToolNotInUseStampsNothing) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty));
  PaintTool& tool = makeTool("Sponge", sponge, toolInUse);
  // Changed after the tool was made: the tool must read the flag's current value in each frame.
  toolInUse = false;
  frameAt(tool, {0, 0, 5});
  frameAt(tool, {0.5f, 0.5f, 5});
  EXPECT_FLOAT_EQ(layer.coverage(), 1.f);
}

TEST_F(PaintToolTest, LiftingTheToolBreaksTheStroke) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty));
  PaintTool& tool = makeTool("Sponge", sponge, toolInUse);
  frameAt(tool, onQuad(layer.gameObject(), {0.2f, 0.5f}));
  toolInUse = false;
  // While lifted, the tip passes well off the line between the two stamps, so a stamp made here by
  // mistake would not explain a clean texel 128.
  frameAt(tool, onQuad(layer.gameObject(), {0.5f, 0.9f}));
  toolInUse = true;
  frameAt(tool, onQuad(layer.gameObject(), {0.8f, 0.5f}));
  // UV 0.2 and 0.8 are texels 51 and 205, and 128 lies midway, far outside either disc.
  EXPECT_EQ(layer.mask().at(128, 128), 255) << "no stroke joins the tip before and after lifting";
  EXPECT_EQ(layer.mask().at(51, 128), 0);
  EXPECT_EQ(layer.mask().at(205, 128), 0);
}

TEST_F(PaintToolTest, ByDefaultTheToolWorksWhileThePrimaryPointerIsHeld) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty));
  PaintTool& tool = makeTool("Sponge", sponge, toolInUse);
  // An empty inUse makes the tool follow the pointer, so toolInUse no longer matters here.
  tool.inUse = nullptr;
  const auto pointer = [&](InputEventType type) {
    InputEvent e;
    e.t = engine.time().unscaledTime;
    e.type = type;
    engine.system<Input>().queue(e);
  };
  frameAt(tool, onQuad(layer.gameObject(), {0.2f, 0.2f}));
  EXPECT_FLOAT_EQ(layer.coverage(), 1.f) << "pointer not held";
  // Queued ahead of the frame, so that frame already counts as held.
  pointer(InputEventType::Down);
  frameAt(tool, onQuad(layer.gameObject(), {0.3f, 0.3f}));
  EXPECT_EQ(layer.mask().at(77, 77), 0);
  pointer(InputEventType::Up);
  frameAt(tool, onQuad(layer.gameObject(), {0.7f, 0.7f}));
  // The tip was at 0.3 in the frame before, so this also shows that no stroke runs on to the
  // release point.
  EXPECT_EQ(layer.mask().at(179, 179), 255) << "released";
}

TEST_F(PaintToolTest, WithoutAMainCameraTheToolSaysSoOnce) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty));
  PaintTool& tool = makeTool("Sponge", sponge, toolInUse);
  Camera::main()->setEnabled(false);
  frameAt(tool, {0, 0, 5});
  frameAt(tool, {0.2f, 0, 5});
  EXPECT_FLOAT_EQ(layer.coverage(), 1.f);
  int warnings = 0;
  // The comparison adds 1 for a matching line and 0 for others. Two frames ran without a camera,
  // but one warning is allowed.
  for (const LogLine& line : log->lines()) warnings += line.text.find("there is no main camera") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// A stroke as a recording holds it: the tool's pose and whether it is in use, frame by frame.
struct RecordedFrame {
  Vec3 tip;
  bool inUse;
};

std::vector<RecordedFrame> recordedStroke() {
  std::vector<RecordedFrame> out;
  for (int i = 0; i < 120; ++i) {
    const float t = static_cast<float>(i) / 30.f;
    // The swing of 1.3 carries the tip past the layer's sides, and its depth runs from 4.6 to
    // about 5.4, from before the layer to behind it. The tool is in use for 31 frames of every 37,
    // so frames 31 to 36 are the first break.
    out.push_back({{1.3f * std::sin(1.7f * t), 0.9f * std::sin(2.3f * t + 0.4f), 5.f - 0.4f * std::cos(t)},
                   i % 37 < 31});
  }
  return out;
}

// Plays the stroke in an engine of its own. A windowed run has frames of any
// length, and its renderer uploads and clears the mirror's dirty area each frame.
std::vector<std::uint8_t> play(const std::vector<RecordedFrame>& stroke, const std::vector<double>& frameSeconds,
                               bool uploadEachFrame) {
  Engine engine;
  makeMainCamera();
  PaintLayer::Settings settings = startingAs(StartState::Kind::Smudges, 512);
  // A fixed seed gives every run the same smudges, so masks can differ only through the stroke.
  settings.start.seed = 9;
  settings.start.smudgeCount = 30;
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, settings, 20.f);
  bool inUse = false;
  PaintTool& tool = makeTool("Sponge", {PaintMode::Erase, 0.04f, 0.6f, 0.4f}, inUse);
  for (std::size_t i = 0; i < stroke.size(); ++i) {
    // Pose and flag are set before the frame that uses them; the frame lengths repeat in a cycle
    // when there are fewer than frames.
    tool.transform().setPosition(stroke[i].tip);
    inUse = stroke[i].inUse;
    engine.frame(frameSeconds[i % frameSeconds.size()]);
    if (uploadEachFrame) layer.maskTexture()->clearDirty();
  }
  return layer.mask().values();
}

TEST(PaintReplayTest, SameStrokeGivesTheSameMaskWhateverTheFrameTimes) {
  const std::vector<RecordedFrame> stroke = recordedStroke();
  const std::vector<std::uint8_t> headless = play(stroke, {1.0 / 60.0}, false);
  const std::vector<std::uint8_t> windowed = play(stroke, {1.0 / 30.0, 1.0 / 144.0, 0.1, 1.0 / 75.0}, true);
  EXPECT_TRUE(headless == windowed) << "the masks differ";

  std::vector<RecordedFrame> idle = stroke;
  // Guards the comparison above: two masks would also match if the stroke had cleaned nothing in
  // either run.
  for (RecordedFrame& f : idle) f.inUse = false;
  EXPECT_FALSE(play(idle, {1.0 / 60.0}, false) == headless) << "the stroke cleaned something";
}

}  // namespace
}  // namespace spruce::test
