/*
 * Checks how the rig picks one live virtual camera each frame and carries its pose and lens to the
 * main camera. The highest priority wins, and a tie goes to the shot that went live last. The
 * fixtures build on each other: the base makes the tagged main camera, the next turns blending off
 * so that positions can be compared after a single frame, and the last adds a target group. Shots
 * can follow an object or a group at a kept offset. The final tests use the normal blend time and
 * cover easing, cutting and a replaced main camera.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/TargetGroup.h"
#include "platform/render/VirtualCamera.h"

namespace spruce::test {
namespace {

// The first argument is evaluated several times, so it must have no side effects. The macro ends
// in an open stream, which lets a caller append a message with <<.
#define EXPECT_VEC3_NEAR(a, b, tolerance) EXPECT_LT(glm::distance((a), (b)), (tolerance)) << "got " << (a).x << "," << (a).y << "," << (a).z

class CameraRigTest : public EngineTest {
 protected:
  CameraRigTest() {
    GameObject& o = GameObject::create("Main Camera");
    // The tag is what makes this the camera that the rig drives.
    o.setTag("MainCamera");
    camera = &o.addComponent<Camera>();
  }

  // The position is set after parenting and in world space, so a shot's place does not depend on
  // its parent.
  VirtualCamera& shot(const std::string& name, const Vec3& position, int priority = 10, Transform* parent = nullptr) {
    GameObject& o = GameObject::create(name, parent);
    o.transform().setPosition(position);
    auto& v = o.addComponent<VirtualCamera>();
    v.setPriority(priority);
    return v;
  }

  Vec3 cameraPosition() const { return camera->transform().position(); }

  Camera* camera = nullptr;
  CameraRig& rig = engine.system<CameraRig>();
};

// Most cases look at which shot wins, so they jump between shots.
class CutRigTest : public CameraRigTest {
 protected:
  // With no blend time, a change of shot is complete after one frame.
  CutRigTest() { rig.setBlendTime(0.f); }
};

TEST_F(CutRigTest, HighestPriorityDrivesTheMainCameraAndDisablingHandsBack) {
  VirtualCamera& low = shot("low", {1, 0, 0}, 10);
  VirtualCamera& high = shot("high", {2, 0, 0}, 20);
  high.transform().setEulerAngles({10, 20, 0});
  frames(1);
  EXPECT_EQ(rig.liveCamera(), &high);
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(2, 0, 0), 1e-5f);
  // For unit quaternions a dot product of 1 means the same rotation.
  EXPECT_NEAR(glm::dot(camera->transform().rotation(), high.transform().rotation()), 1.f, 1e-5f);

  high.setEnabled(false);
  frames(1);
  EXPECT_EQ(rig.liveCamera(), &low);
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(1, 0, 0), 1e-5f);

  high.setEnabled(true);
  // Low at 30 now beats high at 20, although high went live more recently: recency decides only
  // between equal priorities.
  low.setPriority(30);
  frames(1);
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(1, 0, 0), 1e-5f) << "priority is read every frame";
}

TEST_F(CutRigTest, EqualPrioritiesGoToTheShotThatWentLiveLast) {
  VirtualCamera& a = shot("a", {1, 0, 0});
  VirtualCamera& b = shot("b", {2, 0, 0});
  frames(1);
  EXPECT_EQ(rig.liveCamera(), &b);
  // Off and on again between two frames is enough to make a the most recent shot, though b was
  // created later.
  a.setEnabled(false);
  a.setEnabled(true);
  frames(1);
  EXPECT_EQ(rig.liveCamera(), &a);
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(1, 0, 0), 1e-5f);
}

TEST_F(CutRigTest, AShotUnderAnInactiveLevelRootIsNotLive) {
  GameObject& level1 = GameObject::create("Level1");
  GameObject& level2 = GameObject::create("Level2");
  VirtualCamera& one = shot("cam1", {1, 0, 0}, 10, &level1.transform());
  // Priority 50 would win if this shot counted, so ignoring the inactive root would show at once.
  shot("cam2", {2, 0, 0}, 50, &level2.transform());
  level2.setActive(false);
  frames(1);
  EXPECT_EQ(rig.liveCamera(), &one);
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(1, 0, 0), 1e-5f);
  level1.setActive(false);
  frames(1);
  EXPECT_EQ(rig.liveCamera(), nullptr);
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(1, 0, 0), 1e-5f) << "with no live shot the camera stays";
}

TEST_F(CutRigTest, TheShotsLensReachesTheMainCamera) {
  camera->setOrthographic(true);
  camera->setOrthographicSize(3.f);
  // A shot with no lens values must not overwrite the size of 3 with a default of its own.
  shot("plain", {0, 0, 0});
  frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.f) << "a shot without a lens keeps the camera's";
  VirtualCamera& wide = shot("wide", {0, 0, 0}, 20);
  wide.setOrthographicSize(7.f);
  wide.setFieldOfView(70.f);
  frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 7.f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 70.f);
  EXPECT_EQ(rig.liveCamera(), &wide);
}

class FollowingMover : public Behaviour {
 public:
  Vec3 step{0.f};
  void update() override { transform().setPosition(transform().position() + step); }
};

TEST_F(CutRigTest, FollowKeepsTheOffsetItStartedWith) {
  GameObject& target = GameObject::create("tool");
  target.transform().setPosition({5, 0, 0});
  auto& mover = target.addComponent<FollowingMover>();
  mover.step = {0.1f, 0.05f, 0};
  VirtualCamera& v = shot("vcam", {5, 3, -10});
  v.transform().setEulerAngles({20, 0, 0});
  // The offset is taken here as shot minus target: (5, 3, -10) - (5, 0, 0) = (0, 3, -10).
  v.setFollowTarget(&target);
  EXPECT_VEC3_NEAR(v.followOffset(), Vec3(0, 3, -10), 1e-5f);

  // The target moves in update, so the shot must follow, and then the rig copy it, later in the
  // same frame. In another order the camera would trail by one step of about 0.11, far above the
  // tolerance.
  frames(10);
  const Vec3 expected = target.transform().position() + Vec3(0, 3, -10);
  EXPECT_VEC3_NEAR(v.transform().position(), expected, 1e-4f);
  EXPECT_VEC3_NEAR(cameraPosition(), expected, 1e-4f) << "the camera shows the moved shot in the same frame";
  EXPECT_NEAR(v.transform().eulerAngles().x, 20.f, 1e-3f) << "following moves, never turns";

  v.clearFollow();
  const Vec3 left = v.transform().position();
  frames(5);
  EXPECT_VEC3_NEAR(v.transform().position(), left, 1e-5f);

  // Following again takes the offset anew.
  v.setFollowTarget(&target);
  // The target went on for 5 frames to (6.5, 0.75, 0) while the shot stayed at (6, 3.5, -10), so
  // the new offset is (-0.5, 2.75, -10).
  EXPECT_VEC3_NEAR(v.followOffset(), left - target.transform().position(), 1e-5f);
}

TEST_F(CutRigTest, AFollowedTargetThatIsDestroyedLeavesTheShotInPlace) {
  GameObject& target = GameObject::create("tool");
  VirtualCamera& v = shot("vcam", {0, 2, -5});
  v.setFollowTarget(&target);
  target.transform().setPosition({1, 0, 0});
  frames(1);
  EXPECT_VEC3_NEAR(v.transform().position(), Vec3(1, 2, -5), 1e-5f);
  GameObject::destroy(target);
  // The destroyed target reads as null, and the shot keeps its last position; applying the bare
  // offset would put it back at x = 0.
  frames(2);
  EXPECT_EQ(v.followTarget(), nullptr);
  EXPECT_VEC3_NEAR(v.transform().position(), Vec3(1, 2, -5), 1e-5f);
}

class TargetGroupTest : public CutRigTest {
 protected:
  GameObject& at(const std::string& name, const Vec3& p) {
    GameObject& o = GameObject::create(name);
    o.transform().setPosition(p);
    return o;
  }
  TargetGroup& group = GameObject::create("group").addComponent<TargetGroup>();
};

TEST_F(TargetGroupTest, CentreIsTheWeightedAverageOfCountedTargets) {
  group.transform().setPosition({9, 9, 9});
  EXPECT_VEC3_NEAR(group.centre(), Vec3(9, 9, 9), 1e-5f) << "an empty group sits at its own position";
  GameObject& a = at("a", {0, 0, 0});
  GameObject& b = at("b", {4, 0, 0});
  GameObject& c = at("c", {100, 100, 100});
  // Weights 1 and 3 put the centre at (0 * 1 + 4 * 3) / 4 = 3 along x.
  group.addTarget(&a, 1.f, 0.5f);
  group.addTarget(&b, 3.f, 1.f);
  group.addTarget(&c, 0.f);
  EXPECT_VEC3_NEAR(group.centre(), Vec3(3, 0, 0), 1e-5f) << "zero weight does not count";
  // The radius reaches the far side of the farthest target: 3 + 0.5 for a, against 1 + 1 for b. At
  // zero weight the distant c adds nothing.
  EXPECT_NEAR(group.radius(), 3.5f, 1e-5f);
  GameObject::destroy(b);
  frames(1);
  EXPECT_VEC3_NEAR(group.centre(), Vec3(0, 0, 0), 1e-5f) << "a destroyed target does not count";
  // Now no target counts, since b is destroyed and a and c have zero weight, so the centre falls
  // back to the group's own position.
  group.setWeight(0, 0.f);
  EXPECT_VEC3_NEAR(group.centre(), Vec3(9, 9, 9), 1e-5f);
}

TEST_F(TargetGroupTest, AShotFollowingAGroupKeepsItsOffsetFromTheCentreAsTargetsChange) {
  // Far from the targets, so that following the group's own position instead of its centre would
  // show.
  group.transform().setPosition({50, 50, 50});
  GameObject& first = at("first tool", {0, 0, 0});
  GameObject& second = at("second tool", {10, 0, 0});
  group.addTarget(&first, 1.f);
  VirtualCamera& v = shot("vcam", {0, 4, -6});
  v.setFollowGroup(&group);
  EXPECT_VEC3_NEAR(v.followOffset(), Vec3(0, 4, -6), 1e-5f);

  // The level hands the group over to the next tool at run time.
  group.setTarget(0, &second);
  group.setWeight(0, 1.f);
  EXPECT_EQ(group.target(0).object.get(), &second);
  // The offset taken with the first tool is kept, so the centre's move to (10, 0, 0) carries the
  // shot to (10, 4, -6).
  frames(1);
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(10, 4, -6), 1e-5f);
  second.transform().setPosition({12, 1, 0});
  frames(1);
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(12, 5, -6), 1e-5f);
  EXPECT_EQ(v.followGroup(), &group);
  EXPECT_EQ(v.followTarget(), nullptr);
}

TEST_F(CameraRigTest, FirstShotCutsAndLaterChangesEaseOverTheBlendTime) {
  ASSERT_FLOAT_EQ(rig.blendTime(), CameraRig::kDefaultBlendTime);
  VirtualCamera& a = shot("a", {0, 0, 0});
  frames(1);
  EXPECT_FALSE(rig.blending()) << "nothing to ease from";
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(0, 0, 0), 1e-5f);

  VirtualCamera& b = shot("b", {10, 0, 0}, 20);
  b.transform().setEulerAngles({0, 90, 0});
  frames(1);
  EXPECT_TRUE(rig.blending());
  // The frame that finds the new shot already moves the camera a little. It is the first of 30, so
  // 14 more reach the middle and the 16 after that pass the end. Another default blend time would
  // need other frame counts here.
  const float firstStep = cameraPosition().x;
  EXPECT_GT(firstStep, 0.f);
  EXPECT_LT(firstStep, 1.f);
  // Half the blend time in: the smooth ease is exactly half way.
  frames(14);
  EXPECT_NEAR(cameraPosition().x, 5.f, 1e-3f);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 45.f, 1e-2f);
  frames(16);
  EXPECT_FALSE(rig.blending());
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(10, 0, 0), 1e-5f);
  EXPECT_EQ(rig.liveCamera(), &b);
  EXPECT_TRUE(a.isLive()) << "the lower shot stays live, just unseen";
}

TEST_F(CameraRigTest, CutEndsARunningBlendAtOnce) {
  shot("a", {0, 0, 0});
  frames(1);
  shot("b", {10, 0, 0}, 20);
  frames(3);
  ASSERT_TRUE(rig.blending());
  // Drops the rest of the blend, so the next frame shows b in full.
  rig.cut();
  frames(1);
  EXPECT_FALSE(rig.blending());
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(10, 0, 0), 1e-5f);
}

TEST_F(CameraRigTest, CutBeforeAChangeOfShotJumps) {
  shot("a", {0, 0, 0});
  frames(1);
  // No blend is running yet, so the request has to last until the next frame, where it turns the
  // switch to b into a jump.
  rig.cut();
  shot("b", {10, 0, 0}, 20);
  frames(1);
  EXPECT_FALSE(rig.blending());
  EXPECT_VEC3_NEAR(cameraPosition(), Vec3(10, 0, 0), 1e-5f);
}

TEST_F(CameraRigTest, ANewMainCameraJumpsToTheShot) {
  shot("a", {0, 0, 0});
  frames(1);
  shot("b", {10, 0, 0}, 20);
  // Shot b would normally start a blend from a. Here the main camera changes in the same frame,
  // and the new one goes straight to b instead of easing from a pose it did not have.
  camera->setEnabled(false);
  GameObject& o = GameObject::create("Other Camera");
  o.setTag("MainCamera");
  Camera& other = o.addComponent<Camera>();
  frames(1);
  EXPECT_FALSE(rig.blending());
  EXPECT_VEC3_NEAR(other.transform().position(), Vec3(10, 0, 0), 1e-5f);
}

}  // namespace
}  // namespace spruce::test
