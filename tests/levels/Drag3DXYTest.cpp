/*
 * Scripts presses and pointer moves on one laundry piece and checks where it ends up, on screen
 * and in its parent's space. The base fixture places the piece and keeps its drag component and
 * press point; a derived one repeats the blocking tests with two different switches. A frame runs
 * after a press or move before the result is read.
 */
#include <gtest/gtest.h>

#include "WashingMachineFixture.h"
#include "game/levels/Drag3DXY.h"

namespace spruce::test {
namespace {

// A piece under a parent 10 m ahead, dragged a long way to the right and up.
class LaundryDragTest : public WashingMachineTest {
 protected:
  LaundryDragTest() {
    laundry.transform().setPosition(Vec3(0.f, -1.f, 10.f));
    piece(0).transform().setParent(&laundry.transform(), false);
    // At the parent's origin the piece's local position equals its travel, which the limits are
    // compared with.
    piece(0).transform().setLocalPosition(Vec3(0.f));
    piece(0).getComponent<BoxCollider>()->setEnabled(true);
    drag = piece(0).getComponent<Drag3DXY>();
    drag->xLimits = {-1.f, 1.f};
    drag->yLimits = {-0.5f, 0.5f};
    frames(1);
  }
  // Leaves the pointer down, so the drag is still under way on return and later moves can count
  // from start.
  void pressAndMove(Vec2 by) {
    start = screenOf(piece(0));
    down(start);
    frames(1);
    move(start + by);
    frames(1);
  }

  GameObject& laundry = GameObject::create("Laundry");
  Drag3DXY* drag = nullptr;
  Vec2 start{0.f};
};

TEST_F(LaundryDragTest, UnclampedItFollowsThePointerAtOnce) {
  pressAndMove(Vec2(400.f, 150.f));
  EXPECT_TRUE(drag->isDragging);
  const Vec2 at = screenOf(piece(0));
  EXPECT_NEAR(at.x, start.x + 400.f, 0.5f);
  EXPECT_NEAR(at.y, start.y + 150.f, 0.5f);
  up(start);
  frames(1);
  EXPECT_FALSE(drag->isDragging);
}

TEST_F(LaundryDragTest, ClampedItStopsAtTheLimitsWhileThePointerGoesOn) {
  drag->useClamp = true;
  pressAndMove(Vec2(400.f, 150.f));
  // The pointer goes past both upper limits, so x stops at 1 and y at 0.5 while z stays put.
  EXPECT_EQ(piece(0).transform().localPosition(), Vec3(1.f, 0.5f, 0.f));
}

TEST_F(LaundryDragTest, KeepsItsOffsetFromThePointer) {
  const Vec2 grab = screenOf(piece(0)) + Vec2(6.f, -4.f);
  down(grab);
  frames(1);
  move(grab + Vec2(-200.f, 0.f));
  frames(1);
  const Vec2 at = screenOf(piece(0));
  // The grab is 6 pixels right of the centre and 4 below it; a piece that jumped to the pointer
  // would miss by those amounts.
  EXPECT_NEAR(at.x, grab.x - 6.f - 200.f, 0.5f);
  EXPECT_NEAR(at.y, grab.y + 4.f, 0.5f);
}

TEST_F(LaundryDragTest, APressHidesTheLaundryHints) {
  level->Pointers[1]->setActive(true);
  level->Pointers[4]->setActive(true);
  pressAndMove(Vec2(0.f));
  EXPECT_FALSE(shown(1));
  EXPECT_FALSE(shown(4));
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(2));
}

struct BlockCase {
  const char* label;
  bool clickBlock;
};

class LaundryBlockTest : public LaundryDragTest, public ::testing::WithParamInterface<BlockCase> {
 protected:
  // The conditional yields a reference, so the assignment writes through to the piece's own flag
  // or the shared one.
  void block(bool on) { (GetParam().clickBlock ? drag->clickBlock : forUI()) = on; }
};

TEST_P(LaundryBlockTest, ABlockedPieceCannotBePickedUp) {
  block(true);
  pressAndMove(Vec2(300.f, 0.f));
  EXPECT_FALSE(drag->isDragging);
  EXPECT_EQ(piece(0).transform().localPosition(), Vec3(0.f));
}

TEST_P(LaundryBlockTest, ADragUnderWayFreezesAndGoesOnOnceFree) {
  pressAndMove(Vec2(100.f, 0.f));
  block(true);
  const Vec3 frozen = piece(0).transform().position();
  move(start + Vec2(300.f, 0.f));
  frames(3);
  EXPECT_EQ(piece(0).transform().position(), frozen);
  EXPECT_TRUE(drag->isDragging);
  block(false);
  move(start + Vec2(320.f, 0.f));
  frames(1);
  // Travel counts from the press, not the freeze: 320 pixels, where resuming from the frozen spot
  // would give 120.
  EXPECT_NEAR(screenOf(piece(0)).x, start.x + 320.f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Blocks, LaundryBlockTest,
                         ::testing::Values(BlockCase{"clickBlock", true}, BlockCase{"settings popup", false}),
                         CaseName());

}  // namespace
}  // namespace spruce::test
