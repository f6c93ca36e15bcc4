// The tablet level's script on a small scene: a table, a blocked brush with
// a box collider and a hint as child 1, a dirt layer, the level's camera, a
// blocked cleaning pin and the bar, which the tests set by hand.
#include "game/levels/TabLevelHandler.h"

#include <cmath>

#include "game/interaction/SmoothDrag3DObject.h"
#include "interaction/InteractionFixture.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

const Vec3 kTableIn{-170.92f, 1.013f, 161.67f};
const Vec3 kBrushIn{-42.926f, 1.835149f, 0.321f};
const Vec3 kBrushOut{-45.27f, 1.713f, 0.2189121f};
const Vec3 kTableAtPort{-124.1201f, 59.7153f, -89.1081f};
const Vec3 kCameraAtPort{-42.6099f, 2.3764f, 1.7109f};
const Vec3 kPinIn{-42.742f, 2.0567f, 1.3884f};

// Compares by distance, so a pose reached through interpolation counts as arrived once it is
// within a thousandth of a unit.
bool near(const Vec3& a, const Vec3& b) { return glm::distance(a, b) < 1e-3f; }

// The level is built inactive and the script's references are filled in before anything enables
// it, so each test picks the moment the sequence starts and measures its times from there.
class TabLevelHandlerTest : public InteractionTest {
 protected:
  TabLevelHandlerTest() {
    Engine::BuildScope scope;
    level = &GameObject::create("Level");
    level->setActive(false);
    Transform& root = level->transform();
    table = &GameObject::create("Table", &root);
    brush = &GameObject::create("Brush", &root);
    // This child takes index 0 and so puts the hint at index 1, where the script looks for it.
    // Swapping the two would leave the hint off and fail the arrival test.
    GameObject::create("Effect", &brush->transform());
    hint = &GameObject::create("Hint", &brush->transform());
    hint->setActive(false);
    brushDrag = &brush->addComponent<SmoothDrag3DObject>();
    // Blocked from the start, so a later false shows that the script has freed the brush.
    brushDrag->ClickBlock = true;
    brush->addComponent<BoxCollider>(Vec3(0.1f));
    dirt = &GameObject::create("Dirt", &root);
    levelCamera = &GameObject::create("LevelCamera", &root);
    pin = &GameObject::create("CleaningPin", &root);
    pin->setTag("Item");
    pinDrag = &pin->addComponent<SmoothDrag3DObject>();
    pinDrag->ClickBlock = true;
    bar = &createImage("Bar", createCanvas("Canvas").transform(), Vec4(1.f));
    bar->setFillAmount(1.f);

    script = &level->addComponent<TabLevelHandler>();
    script->Burish = brush;
    script->Table = table;
    script->FillingBar = bar;
    script->MainLayer = dirt;
    script->Camera = levelCamera;
    script->CleaningPin = pin;
  }

  // Enables the level and runs until its brush is free to scrub (3.2 s).
  void openAndScrub() {
    // The bar still stands at the full 1.0 set by the constructor, so the brush stage is armed but
    // not over when this returns. The limit of 4 s leaves 0.8 s to spare.
    level->setActive(true);
    ASSERT_TRUE(runUntil([&] { return !brushDrag->ClickBlock; }, 4.0));
  }

  GameObject* level = nullptr;
  GameObject* table = nullptr;
  GameObject* brush = nullptr;
  GameObject* hint = nullptr;
  GameObject* dirt = nullptr;
  GameObject* levelCamera = nullptr;
  GameObject* pin = nullptr;
  SmoothDrag3DObject* brushDrag = nullptr;
  SmoothDrag3DObject* pinDrag = nullptr;
  Image* bar = nullptr;
  TabLevelHandler* script = nullptr;
};

TEST_F(TabLevelHandlerTest, TheTableSlidesInThenTheBrushArrivesAndIsFreed) {
  level->setActive(true);
  const double enabled = now();
  // A negative time means "not seen yet". The guards below test for it, so each variable keeps the
  // first frame in which its event was seen.
  double tableArrived = -1.0, armed = -1.0, freed = -1.0;
  bool armedBeforeArrival = false;
  for (int i = 0; i < 4 * 60; ++i) {
    frames(1);
    if (tableArrived < 0.0 && near(table->transform().localPosition(), kTableIn)) tableArrived = now();
    if (armed < 0.0 && script->BarfillingCheck) {
      armed = now();
      // Sampled in the same frame as the arming. The brush must still be away from its place,
      // which puts the arming at the start of its one-second move (2.2 s to 3.2 s) and not at the
      // end.
      armedBeforeArrival = !near(brush->transform().localPosition(), kBrushIn);
    }
    if (freed < 0.0 && !brushDrag->ClickBlock) freed = now();
  }
  const double frame = 1.0 / 60.0;
  // Events are noticed at whole frames, so the times get two and a half frames of slack, about
  // 0.042 s.
  EXPECT_NEAR(tableArrived - enabled, 2.2, 2.5 * frame);
  EXPECT_NEAR(armed - enabled, 2.2, 2.5 * frame);
  EXPECT_TRUE(armedBeforeArrival) << "the brush stage is armed as the brush starts moving";
  EXPECT_NEAR(freed - enabled, 3.2, 2.5 * frame);
  EXPECT_TRUE(near(brush->transform().localPosition(), kBrushIn));
  EXPECT_TRUE(hint->activeSelf()) << "child 1 of the brush is its hint";
}

TEST_F(TabLevelHandlerTest, ALowBarBeforeTheBrushSetsOffEndsNothing) {
  // The bar is empty before the level is even enabled, and the run stops at 2.0 s, short of the
  // arming at 2.2 s. A script that read the bar too early would have hidden the dirt by then.
  bar->setFillAmount(0.f);
  level->setActive(true);
  run(2.0);
  EXPECT_TRUE(dirt->activeSelf());
  EXPECT_FALSE(script->BarfillingCheck);
}

struct FillCase {
  const char* label;
  float fill;
  bool ends;
};

class TabBrushStageEnd : public TabLevelHandlerTest, public ::testing::WithParamInterface<FillCase> {};

// The cases sit on both sides of the limit: 0.11 keeps the stage going, while exactly 0.1 already
// ends it. The end must show in three places together: the flag drops, the dirt is hidden and the
// brush is blocked again.
TEST_P(TabBrushStageEnd, EndsAtATenthOfTheBarOrLess) {
  openAndScrub();
  bar->setFillAmount(GetParam().fill);
  frames(2);
  EXPECT_EQ(!script->BarfillingCheck, GetParam().ends);
  EXPECT_EQ(!dirt->activeSelf(), GetParam().ends);
  EXPECT_EQ(brushDrag->ClickBlock, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Fills, TabBrushStageEnd,
                         ::testing::Values(FillCase{"half", 0.5f, false}, FillCase{"just over a tenth", 0.11f, false},
                                           FillCase{"a tenth", 0.1f, true}, FillCase{"empty", 0.f, true}),
                         CaseName{});

TEST_F(TabLevelHandlerTest, TheBrushLeavesTheTableAndCameraTurnToThePortAndThePinComesLast) {
  openAndScrub();
  // No pointer is down in this test, so the loop and the held flag are set by hand. Without that,
  // the checks that they go off would pass even if the script did nothing.
  sounds->PlayLoop(sounds->Cleaning);
  brushDrag->Particalon = true;  // held while the bar runs low
  bar->setFillAmount(0.05f);
  frames(1);
  // Zero point for the times below: the frame in which the script saw the low bar.
  const double ended = now();
  EXPECT_FALSE(script->BarfillingCheck);
  EXPECT_FALSE(brushDrag->Particalon) << "the blocked brush's effects go off";
  EXPECT_EQ(loop(1), "") << "the brushing loop stops";
  frames(1);
  EXPECT_EQ(brush->getComponent<BoxCollider>(), nullptr);
  const Vec3 pinStart = pin->transform().localPosition();

  // Later low bars end nothing more.
  bar->setFillAmount(0.f);
  double brushOut = -1.0, tableDone = -1.0, cameraDone = -1.0, pinMoves = -1.0, pinFree = -1.0;
  for (int i = 0; i < 5 * 60; ++i) {
    frames(1);
    if (brushOut < 0.0 && near(brush->transform().localPosition(), kBrushOut)) brushOut = now();
    // The table is resized as well as moved, so it counts as done when both its position and its
    // scale fit.
    if (tableDone < 0.0 && near(table->transform().localPosition(), kTableAtPort) &&
        std::abs(table->transform().localScale().x - 1.666185f) < 1e-4f)
      tableDone = now();
    if (cameraDone < 0.0 && near(levelCamera->transform().localPosition(), kCameraAtPort)) cameraDone = now();
    // Compared exactly, without tolerance, to catch the first frame of movement; the other
    // conditions wait for an arrival.
    if (pinMoves < 0.0 && pin->transform().localPosition() != pinStart) pinMoves = now();
    if (pinFree < 0.0 && !pinDrag->ClickBlock) pinFree = now();
  }
  const double frame = 1.0 / 60.0;
  // The steps follow one another: the brush is out at 1.0 s, the table in its pose 0.111 s later,
  // the camera there at 2.0 s and the pin free at 3.0 s.
  EXPECT_NEAR(brushOut - ended, 1.0, 2.5 * frame);
  EXPECT_NEAR(tableDone - ended, 1.111, 2.5 * frame) << "the table snaps to its pose in a tenth of a second";
  EXPECT_NEAR(cameraDone - ended, 2.0, 2.5 * frame);
  EXPECT_GE(pinMoves, cameraDone) << "the pin moves only once the camera is there";
  EXPECT_NEAR(pinFree - ended, 3.0, 2.5 * frame);
  EXPECT_TRUE(near(pin->transform().localPosition(), kPinIn));
  EXPECT_TRUE(brushDrag->ClickBlock);
  EXPECT_EQ(pref("L"), 0) << "the script never completes the level itself";
}

}  // namespace
}  // namespace spruce::test
