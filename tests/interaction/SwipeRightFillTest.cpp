/*
 * Checks how a SwipeRightFill fills and drains an image from its own object's movement and a held
 * pointer. The table cases move the object by hand, a fixed step a frame, which pins down the
 * threshold, the rates and the limits. The last test lets a drag component move the same object
 * instead, so pointer, drag and fill are checked working together.
 */
#include <gtest/gtest.h>

#include "InteractionFixture.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/interaction/SwipeRightFill.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

namespace spruce::test {
namespace {

class SwipeFillTest : public InteractionTest {
 protected:
  SwipeFillTest() {
    Canvas& canvas = createCanvas("Bars");
    bar = &createImage("FillBar", canvas.transform());
    bar->fillMethod = FillMethod::Horizontal;
    wiper.addComponent<SwipeRightFill>().fillImage = bar;
  }
  SwipeRightFill& fill() { return *wiper.getComponent<SwipeRightFill>(); }

  Image* bar = nullptr;
  GameObject& wiper = GameObject::create("Viper");
};

TEST_F(SwipeFillTest, EmptiesTheBarBeforeItsFirstFrame) {
  EXPECT_EQ(bar->fillAmount(), 1.f);
  frames(1);
  EXPECT_EQ(bar->fillAmount(), 0.f);
}

struct FillCase {
  const char* label;
  float stepX;  // world units the object moves right each frame
  bool held;
  int frameCount;
  float before, after;
};

class SwipeFillCaseTest : public SwipeFillTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SwipeFillCaseTest, FillsOnlyWhileMovingRightUnderAHeldPointer) {
  const FillCase& c = GetParam();
  // The first frame empties the bar, so the starting fill can be set only after it.
  frames(1);
  bar->setFillAmount(c.before);
  if (c.held) {
    down(Vec2(640.f, 360.f));
    frames(1);
    // The frame that registers the press has no movement and so drains a little, 0.3 / 60 = 0.005;
    // the starting fill is put back.
    bar->setFillAmount(c.before);
  }
  for (int i = 0; i < c.frameCount; ++i) {
    Vec3 p = wiper.transform().position();
    p.x += c.stepX;
    wiper.transform().setPosition(p);
    frames(1);
  }
  EXPECT_NEAR(bar->fillAmount(), c.after, 1e-4f);
  // A bar that has reached full still counts as swiping, as in the case from 0.9 to 1.
  EXPECT_EQ(fill().isSwiping, c.held && c.stepX > SwipeRightFill::movementThreshold && c.after > c.before);
}

constexpr float kFrame = 1.f / 60.f;
// The rates behind the numbers: 0.5 a second filling, so 60 frames give 0.5, and 0.3 a second
// draining, so 30 frames take 0.15. The 200-frame cases would overshoot, 0.9 + 1.67 and 0.2 - 1.0,
// and so reach the limits.
INSTANTIATE_TEST_SUITE_P(Fills, SwipeFillCaseTest,
                         ::testing::Values(FillCase{"exactly the threshold fills nothing", 0.02f, true, 1, 0.f, 0.f},
                                           FillCase{"just over the threshold fills", 0.021f, true, 1, 0.f,
                                                    0.5f * kFrame},
                                           FillCase{"fills at its speed", 0.05f, true, 60, 0.f, 0.5f},
                                           FillCase{"never above full", 0.05f, true, 200, 0.9f, 1.f},
                                           FillCase{"moving right unheld drains", 0.05f, false, 30, 0.5f, 0.35f},
                                           FillCase{"moving left drains", -0.05f, true, 30, 0.5f, 0.35f},
                                           FillCase{"never below empty", 0.f, false, 200, 0.2f, 0.f}),
                         CaseName());

TEST_F(SwipeFillTest, FillsAsTheToolDragSweepsRight) {
  GameObject& glass = GameObject::create("Glass");
  glass.transform().setPosition(Vec3(0.f, 0.f, 10.f));
  glass.addComponent<BoxCollider>(Vec3(20.f, 10.f, 0.2f));
  wiper.transform().setPosition(Vec3(-2.f, 0.f, 8.f));
  GameObject::create("Drops", &wiper.transform());
  wiper.addComponent<SmoothDrag3DObject>().ClampNotUse = true;
  frames(1);
  Vec2 p = screenOf(wiper);
  down(p);
  frames(1);
  for (int i = 0; i < 30; ++i) {
    p.x += 15.f;
    move(p);
    frames(1);
  }
  const float swept = bar->fillAmount();
  // Thirty frames at 0.5 a second give at most 0.25, so more than 24 of them must count as moving
  // right.
  EXPECT_GT(swept, 0.2f);
  for (int i = 0; i < 30; ++i) {
    p.x -= 15.f;
    move(p);
    frames(1);
  }
  EXPECT_LT(bar->fillAmount(), swept) << "sweeping back left drains the bar";
}

}  // namespace
}  // namespace spruce::test
