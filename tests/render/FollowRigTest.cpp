/*
 * Checks how a virtual shot trails its target under a dead zone, damping and a reach limit, alone
 * and combined. Each test fills a rig, hands it to the fixture to start following, moves the
 * target, runs frames and compares the shot's displacement from its start. The dead zone is a
 * share of the view, so the expected values rest on the lens, screen size and distance that the
 * fixture sets up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CoreFixture.h"
#include "core/LabelledCases.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Screen.h"
#include "platform/render/VirtualCamera.h"

namespace spruce::test {
namespace {

constexpr float kHalfHeight = 5.7735f;
constexpr float kHalfWidth = kHalfHeight * 16.f / 9.f;

// A shot 10 m behind a target, looking at it along +z through a 60-degree
// lens on a 16:9 screen: at the target's depth the view is 2 x 5.77 m high
// and 2 x 10.26 m wide.
class FollowRigTest : public EngineTest {
 protected:
  FollowRigTest() {
    Screen::setSize(1280, 720);
    GameObject& o = GameObject::create("Main Camera");
    o.setTag("MainCamera");
    o.addComponent<Camera>().setFieldOfView(60.f);
    engine.system<CameraRig>().setBlendTime(0.f);
    shotObject.transform().setPosition(kStart);
    shot = &shotObject.addComponent<VirtualCamera>();
  }

  void follow(const VirtualCamera::FollowRig& rig) {
    shot->setFollowRig(rig);
    shot->setFollowTarget(&target);
    frames(1);
  }
  Vec3 moved() const { return shotObject.transform().position() - kStart; }

  static constexpr Vec3 kStart{0.f, 0.f, -10.f};
  GameObject& target = GameObject::create("Tool");
  GameObject& shotObject = GameObject::create("Shot");
  VirtualCamera* shot = nullptr;
};

// Stays an open expression so that a test can stream its own message after it. The first argument
// is evaluated several times, so pass nothing with side effects.
#define EXPECT_VEC3_NEAR(a, b, tolerance) \
  EXPECT_LT(glm::distance((a), (b)), (tolerance)) << "got " << (a).x << "," << (a).y << "," << (a).z

struct DeadZoneCase {
  const char* label;
  Vec3 targetMove;
  Vec3 shotMove;
};

class FollowDeadZone : public FollowRigTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(FollowDeadZone, TheShotMovesOnlyForThePartOfTheMoveThatLeavesTheZone) {
  const DeadZoneCase& c = GetParam();
  VirtualCamera::FollowRig rig;
  rig.deadZone = Vec2(0.5f, 0.5f);
  follow(rig);
  target.transform().setPosition(c.targetMove);
  frames(1);
  EXPECT_VEC3_NEAR(moved(), c.shotMove, 2e-3f);
}

// Half the zone reaches 0.5 * 10.264 = 5.132 m sideways and 0.5 * 5.7735 = 2.887 m up or down. A
// move of 4 stays inside, while 7 leaves 1.868 for the shot to follow. Depth has no zone, so a
// move of 3 along z is matched in full.
INSTANTIATE_TEST_SUITE_P(
    Moves, FollowDeadZone,
    ::testing::Values(DeadZoneCase{"inside to the right", {4.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
                      DeadZoneCase{"inside up and left", {-4.f, 2.5f, 0.f}, {0.f, 0.f, 0.f}},
                      DeadZoneCase{"past the right edge", {7.f, 0.f, 0.f}, {7.f - 0.5f * kHalfWidth, 0.f, 0.f}},
                      DeadZoneCase{"past the bottom edge", {0.f, -4.f, 0.f}, {0.f, -4.f + 0.5f * kHalfHeight, 0.f}},
                      DeadZoneCase{"towards the shot is followed in full", {0.f, 0.f, 3.f}, {0.f, 0.f, 3.f}}),
    [](const auto& info) {
      std::string name = info.param.label;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(FollowRigTest, DampingClosesInSmoothlyWithoutOvershooting) {
  VirtualCamera::FollowRig rig;
  rig.damping = 0.5f;
  follow(rig);
  target.transform().setPosition(Vec3(2.f, 0.f, 0.f));
  frames(1);
  // A frame lasts 1/60 s, so one frame covers (1/60) / 0.5 = 1/30 of the damping time and closes
  // about 0.066 of the 2 m.
  EXPECT_NEAR(moved().x, 2.f * (1.f - std::exp(-1.f / 30.f)), 1e-4f);
  float last = moved().x;
  for (int i = 1; i < 60; ++i) {
    frames(1);
    EXPECT_GE(moved().x, last);
    EXPECT_LE(moved().x, 2.f);
    last = moved().x;
  }
  // One second is two damping times.
  EXPECT_NEAR(moved().x, 2.f * (1.f - std::exp(-2.f)), 1e-3f);
  frames(600);
  EXPECT_NEAR(moved().x, 2.f, 1e-4f);
}

TEST_F(FollowRigTest, DampingHoldsStillWhileGameTimeStandsStill) {
  VirtualCamera::FollowRig rig;
  rig.damping = 0.3f;
  follow(rig);
  target.transform().setPosition(Vec3(2.f, 1.f, 0.f));
  engine.time().timeScale = 0.0;
  frames(10);
  EXPECT_VEC3_NEAR(moved(), Vec3(0.f), 1e-6f);
}

TEST_F(FollowRigTest, ReachKeepsTheShotNearWhereTheFollowStarted) {
  VirtualCamera::FollowRig rig;
  rig.reach = Vec3(1.f, 0.5f, 4.f);
  follow(rig);
  // Each axis is clamped on its own around the anchor: x 3 becomes 1, y -3 becomes -0.5, and z 2
  // is within 4 and stays.
  target.transform().setPosition(Vec3(3.f, -3.f, 2.f));
  frames(1);
  EXPECT_VEC3_NEAR(moved(), Vec3(1.f, -0.5f, 2.f), 1e-5f);
  EXPECT_VEC3_NEAR(shot->followAnchor(), kStart, 1e-6f);
  // Following again starts from where the shot is now, with the offset it has now.
  shot->setFollowTarget(&target);
  EXPECT_VEC3_NEAR(shot->followAnchor(), kStart + Vec3(1.f, -0.5f, 2.f), 1e-6f);
  // A target step of 0.5 moves the shot by 0.5. Had the first offset been kept, the shot would
  // head for 3.5 and be stopped at 2.
  target.transform().setPosition(Vec3(3.5f, -3.f, 2.f));
  frames(1);
  EXPECT_VEC3_NEAR(moved(), Vec3(1.5f, -0.5f, 2.f), 1e-5f);
}

TEST_F(FollowRigTest, AllThreeTogether) {
  VirtualCamera::FollowRig rig;
  rig.deadZone = Vec2(0.2f, 0.2f);
  rig.damping = 0.25f;
  rig.reach = Vec3(3.f);
  follow(rig);
  target.transform().setPosition(Vec3(20.f, 0.f, 0.f));
  frames(600);
  EXPECT_VEC3_NEAR(moved(), Vec3(3.f, 0.f, 0.f), 1e-4f) << "the reach wins over the target";
  // The target is now 1.026 m off the shot's centre, inside the zone's 0.2 * 10.264 = 2.053 m, so
  // nothing pulls the shot back.
  target.transform().setPosition(Vec3(3.f + 0.1f * kHalfWidth, 0.f, 0.f));
  frames(600);
  EXPECT_VEC3_NEAR(moved(), Vec3(3.f, 0.f, 0.f), 1e-4f) << "back inside the zone: the shot rests";
}

}  // namespace
}  // namespace spruce::test
