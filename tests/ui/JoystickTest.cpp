#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

// A 300 px stick (scale 1 at 1920 x 1080) centred at (250, 250).
class JoystickTest : public UiTest {
 protected:
  JoystickTest() : UiTest(1920, 1080) {
    stick.gameObject().getComponent<RectTransform>()->place(Vec2(0.f), Vec2(300.f), Vec2(100.f));
  }

  // Press at the centre, drag to `p`.
  void dragTo(Vec2 p) {
    down(centre);
    frames(1);
    move(p);
    frames(1);
  }
  void releaseAt(Vec2 p) {
    up(p);
    frames(1);
  }
  Vec2 handleCentre() { return stick.handle->screenRect().center(); }

  const Vec2 centre{250.f, 250.f};
  const float radius = 150.f;
  Canvas& canvas = createCanvas("Canvas");
  Joystick& stick = createJoystick("Stick", canvas.transform(), 300.f);
};

TEST_F(JoystickTest, ValueIsTheOffsetOverTheRadiusInsideTheUnitCircle) {
  struct Case {
    const char* name;
    Vec2 offset;
    Vec2 expected;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {"centre", {0, 0}, {0, 0}},
      {"right edge", {radius, 0}, {1, 0}},
      {"left edge", {-radius, 0}, {-1, 0}},
      {"top edge", {0, radius}, {0, 1}},
      {"half way down", {0, -radius / 2}, {0, -0.5f}},
      {"inside, diagonal", {60, 80}, {0.4f, 80.f / 150.f}},
      {"past the right edge", {2 * radius, 0}, {1, 0}},
      {"past the corner", {2 * radius, 2 * radius}, {d, d}},
      {"past the bottom-left", {-radius, -radius}, {-d, -d}},
  };
  for (const Case& c : cases) {
    dragTo(centre + c.offset);
    EXPECT_NEAR(stick.horizontal(), c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(stick.vertical(), c.expected.y, 1e-4f) << c.name;
    EXPECT_NEAR(handleCentre().x, centre.x + c.expected.x * radius, 1e-2f) << c.name;
    EXPECT_NEAR(handleCentre().y, centre.y + c.expected.y * radius, 1e-2f) << c.name;
    releaseAt(centre + c.offset);
  }
}

TEST_F(JoystickTest, SnappingRoundsEachAxisOnItsOwn) {
  struct Case {
    bool snapX, snapY;
    Vec2 offset;
    Vec2 expected;
  };
  const Case cases[] = {
      {true, false, {45, 120}, {0, 0.8f}},
      {false, true, {45, 120}, {0.3f, 1}},
      {true, true, {45, 120}, {0, 1}},
      {true, false, {-105, 0}, {-1, 0}},
      {true, true, {-60, -30}, {0, 0}},
  };
  for (const Case& c : cases) {
    stick.snapX = c.snapX;
    stick.snapY = c.snapY;
    dragTo(centre + c.offset);
    EXPECT_NEAR(stick.horizontal(), c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(stick.vertical(), c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
    releaseAt(centre);
  }
}

TEST_F(JoystickTest, ReleaseReturnsToZeroWhereverThePointerIs) {
  dragTo(centre + Vec2(100.f, 0.f));
  move({900.f, 900.f});
  frames(1);
  EXPECT_NEAR(stick.horizontal(), std::sqrt(0.5f), 1e-4f) << "dragging off the stick keeps steering";
  releaseAt({900.f, 900.f});
  EXPECT_EQ(stick.direction(), Vec2(0.f));
  EXPECT_NEAR(handleCentre().x, centre.x, 1e-3f);
  EXPECT_NEAR(handleCentre().y, centre.y, 1e-3f);
}

TEST_F(JoystickTest, PressOutsideTheStickLeavesItAtZero) {
  down({800.f, 250.f});
  frames(1);
  move(centre + Vec2(radius, 0.f));
  frames(1);
  EXPECT_EQ(stick.direction(), Vec2(0.f));
}

TEST_F(JoystickTest, HidingTheStickReturnsItToZero) {
  dragTo(centre + Vec2(0.f, radius));
  EXPECT_EQ(stick.vertical(), 1.f);
  stick.gameObject().setActive(false);
  EXPECT_EQ(stick.direction(), Vec2(0.f));
}

}  // namespace
}  // namespace spruce::test
