// The sticker laptop's controller: it watches its bar only once the stickers
// are done, and ends the level once, brush out and camera back first.
#include <gtest/gtest.h>

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/Level7Handler.h"
#include "game/shell/PreferenceKeys.h"
#include "interaction/InteractionFixture.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"

namespace spruce::test {
namespace {

class LaptopTest : public InteractionTest {
 protected:
  LaptopTest() {
    Engine::BuildScope scope;
    level = &GameObject::create("Level7").addComponent<Level7Handler>();
    brush = &GameObject::create("Burish");
    brush->addComponent<SmoothDrag3DObject>();
    brush->addComponent<BoxCollider>();
    level->Burish = brush;
    level->MainLayer = &GameObject::create("MainLayer");
    level->Cam = &GameObject::create("Cam");
    Canvas& canvas = createCanvas("Bars");
    bar = &createImage("Bar", canvas.transform());
    level->FillingBar = bar;
    // The bar serves as its own container here, so hiding the container is visible on the bar's
    // object.
    level->FillingBarPar = &bar->gameObject();
  }
  int levelsCompleted() const { return preferences().getInt(prefs::kLevelsCompleted); }

  Level7Handler* level = nullptr;
  GameObject* brush = nullptr;
  Image* bar = nullptr;
};

// A single frame is enough for the controller to hide the bar and to publish itself through
// Instance.
TEST_F(LaptopTest, TheBarHidesUntilTheCleaningStarts) {
  frames(1);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_EQ(Level7Handler::Instance.get(), level);
}

struct BarCase {
  const char* label;
  // Copied into LevelComplete, which here means that the bar is being watched, not that the level
  // is over.
  bool cleaning;
  float fill;
  bool ends;
};

class LaptopBarTest : public LaptopTest, public ::testing::WithParamInterface<BarCase> {};

// The visible clean-up is expected within one frame of the low bar, while the completion is read
// only after 2.1 s, enough for the brush and camera moves of about a second each.
TEST_P(LaptopBarTest, TheLevelEndsOnALowBarOnlyWhileCleaning) {
  const BarCase& c = GetParam();
  frames(1);
  level->LevelComplete = c.cleaning;
  bar->setFillAmount(c.fill);
  frames(1);
  EXPECT_EQ(!level->MainLayer->activeSelf(), c.ends);
  EXPECT_EQ(brush->getComponent<SmoothDrag3DObject>() == nullptr, c.ends);
  EXPECT_EQ(!brush->getComponent<BoxCollider>()->enabled(), c.ends);
  run(2.1);
  EXPECT_EQ(levelsCompleted(), c.ends ? 1 : 0);
}

// The first row has a bar below the mark but no cleaning, so the fill alone must not end the
// level. 0.1 ends it and 0.11 does not.
INSTANTIATE_TEST_SUITE_P(Bars, LaptopBarTest,
                         ::testing::Values(BarCase{"still peeling", false, 0.05f, false},
                                           BarCase{"cleaning, at the mark", true, 0.1f, true},
                                           BarCase{"cleaning, above it", true, 0.11f, false}),
                         CaseName());

TEST_F(LaptopTest, TheEndRunsOnceBrushOutThenCameraBackThenComplete) {
  frames(1);
  level->LevelComplete = true;
  bar->setFillAmount(0.f);
  frames(1);
  // The flag drops in the same frame that starts the ending. This is what keeps a bar resting at 0
  // from starting it again on later frames.
  EXPECT_FALSE(level->LevelComplete);
  run(1.05);
  EXPECT_NEAR(glm::distance(brush->transform().localPosition(), Vec3(-45.27f, 1.713f, 0.2189121f)), 0.f, 1e-4f);
  // The brush is already out, but the camera still has to move back before the level counts as
  // completed.
  EXPECT_EQ(levelsCompleted(), 0);
  run(1.05);
  EXPECT_NEAR(glm::distance(level->Cam->transform().localPosition(), Vec3(-42.70482f, 4.565f, 1.191f)), 0.f, 1e-4f);
  EXPECT_EQ(levelsCompleted(), 1);
  run(3.0);
  EXPECT_EQ(levelsCompleted(), 1) << "a bar that stays low ends the level once";
}

}  // namespace
}  // namespace spruce::test
