#include "game/interaction/TouchPadCamera.h"

#include <gtest/gtest.h>

#include "InteractionFixture.h"
#include "platform/physics/Collider.h"

namespace spruce::test {
namespace {

// A camera pivot whose pad is a wide box collider 10 m ahead of the main
// camera, so presses in the middle of the screen land on it; a press near
// the screen's edge misses it.
class TouchPadCameraTest : public InteractionTest {
 protected:
  TouchPadCameraTest() {
    pivot.transform().setPosition(Vec3(0.f, 0.f, 10.f));
    pivot.addComponent<BoxCollider>(Vec3(4.f, 4.f, 0.2f));
    pad = &pivot.addComponent<TouchPadCamera>();
  }

  // The angle between the pivot's rotation and Euler(pitch, yaw, 0), in degrees.
  float degreesFrom(float pitch, float yaw) const {
    const Quat q = pivot.transform().rotation();
    const float d = std::abs(glm::dot(q, quatFromEuler(Vec3(pitch, yaw, 0.f))));
    return glm::degrees(2.f * std::acos(std::min(1.f, d)));
  }
  // Presses at `from`, moves by `by` in four steps (one a frame) and lets go.
  void drag(Vec2 from, Vec2 by) {
    down(from);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
      move(from + by * (static_cast<float>(i) / 4.f));
      frames(1);
    }
    up(from + by);
    frames(1);
  }

  const Vec2 middle{640.f, 360.f};
  GameObject& pivot = GameObject::create("CameraPivot");
  TouchPadCamera* pad = nullptr;
};

TEST_F(TouchPadCameraTest, TurnsTowardsLevelFromTheFirstFrameWithDamping) {
  pivot.transform().setEulerAngles(Vec3(0.f, 40.f, 0.f));
  frames(1);
  // One frame closes 10 x 1/60 of the way: a little under a sixth of 40 degrees.
  EXPECT_NEAR(degreesFrom(0.f, 0.f), 40.f * (1.f - 10.f / 60.f), 0.5f);
  frames(120);
  EXPECT_LT(degreesFrom(0.f, 0.f), 0.01f);
}

struct DragCase {
  const char* label;
  Vec2 by;
  float pitch;
  float yaw;
};

class TouchPadDrag : public TouchPadCameraTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TouchPadDrag, SetsTheWantedTurnWithinItsLimitsAndSettlesThere) {
  const DragCase& c = GetParam();
  frames(1);
  drag(middle, c.by);
  EXPECT_FALSE(pad->isDragging);
  EXPECT_NEAR(pad->pitch, c.pitch, 1e-3f);
  EXPECT_NEAR(pad->yaw, c.yaw, 1e-3f);
  frames(120);
  EXPECT_LT(degreesFrom(c.pitch, c.yaw), 0.05f);
  EXPECT_NEAR((pivot.transform().rotation() * axis::right).y, 0.f, 1e-4f) << "never rolls";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, TouchPadDrag,
    ::testing::Values(DragCase{"right turns yaw up", {100.f, 0.f}, 0.f, 20.f},
                      DragCase{"up lowers pitch", {0.f, 100.f}, -20.f, 0.f},
                      DragCase{"diagonal", {-50.f, -50.f}, 10.f, -10.f},
                      DragCase{"far up stops at pitchMin", {0.f, 300.f}, -30.f, 0.f},
                      DragCase{"far down stops at pitchMax", {0.f, -340.f}, 60.f, 0.f},
                      DragCase{"far left stops at yawMin", {-600.f, 0.f}, 0.f, -60.f}),
    CaseName());

TEST_F(TouchPadCameraTest, LimitsAndSpeedAreTheScenes) {
  pad->rotationSpeed = 0.1f;
  pad->yawMin = -15.f;
  pad->yawMax = 15.f;
  frames(1);
  drag(middle, Vec2(-200.f, 100.f));
  EXPECT_NEAR(pad->pitch, -10.f, 1e-3f);
  EXPECT_NEAR(pad->yaw, -15.f, 1e-3f);
}

TEST_F(TouchPadCameraTest, ADragThatStartedOffThePadTurnsNothing) {
  frames(1);
  drag(Vec2(20.f, 20.f), Vec2(200.f, 200.f));
  EXPECT_EQ(pad->pitch, 0.f);
  EXPECT_EQ(pad->yaw, 0.f);
  // The handler itself ignores a drag it was not pressed for.
  PointerEvent stray;
  stray.delta = Vec2(50.f, 0.f);
  pad->onDrag(stray);
  EXPECT_EQ(pad->yaw, 0.f);
}

}  // namespace
}  // namespace spruce::test
