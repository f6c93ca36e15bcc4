/*
 * Checks a brush that a pointer drags over the plane z = 0: its lift and glide when grabbed, its
 * tween home on release, its pause while input is blocked, and the camera that follows it. Tests
 * name world points and the fixture turns them into pixels through the camera, so a press lands on
 * the object meant. The plane's own ray test is checked apart, without a scene.
 */
#include "game/interaction/BrushDragController.h"

#include "TwoToolFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/VirtualCamera.h"

namespace spruce::test {
namespace {

// A squeegee half a unit behind the drag plane and a pane of glass off to the
// side, seen by a camera ten units back.
class BrushDragControllerTest : public TwoToolTest {
 protected:
  BrushDragControllerTest() {
    camera = &makeCamera({0.f, 0.f, -10.f});
    Engine::BuildScope scope;
    squeegee.transform().setPosition(home);
    squeegee.addComponent<BoxCollider>(Vec3(0.4f));
    brush = &squeegee.addComponent<BrushDragController>();
    glass.transform().setPosition({3.f, -1.f, 1.f});
    glass.addComponent<BoxCollider>(Vec3(1.f));
  }

  // The pixel holds for the camera's place at the time of the call; once the camera moves, the
  // same pixel points elsewhere in the world.
  Vec2 pixelOf(const Vec3& world) const { return Vec2(camera->worldToScreenPoint(world)); }
  Vec3 at() const { return squeegee.transform().position(); }

  const Vec3 home{0.f, 0.f, 0.5f};
  Camera* camera = nullptr;
  GameObject& squeegee = GameObject::create("Squeegee");
  GameObject& glass = GameObject::create("Glass");
  BrushDragController* brush = nullptr;
};

TEST_F(BrushDragControllerTest, AGrabLiftsTheBrushWhileItGlidesOntoThePlaneUnderThePointer) {
  // A still camera keeps the pixel for x = 1 over that world point, so the final position can be
  // checked closely.
  brush->cameraFollow = false;
  frames(1);
  EXPECT_EQ(brush->originalPosition, home);
  down(pixelOf(home));
  frames(1);
  ASSERT_TRUE(brush->isDragging);
  // The pointer's ray meets z = 0 right in front of the brush.
  EXPECT_NEAR(brush->dragOffset.z, 0.5f, 1e-4f);

  // The lift owns the height for its 0.2 s while the glide moves x and z.
  move(pixelOf({1.f, 0.f, 0.f}));
  frames(12);
  EXPECT_NEAR(at().y, 0.5f, 1e-4f);
  EXPECT_GT(at().x, 0.5f);
  EXPECT_LT(at().z, 0.1f);

  // Then the glide takes the height back to the pointer's.
  frames(60);
  EXPECT_NEAR(at().x, 1.f, 1e-3f);
  EXPECT_NEAR(at().y, 0.f, 1e-3f);
  EXPECT_NEAR(at().z, 0.f, 1e-6f);
}

TEST_F(BrushDragControllerTest, AnyReleaseSendsTheBrushHomeInSixTenthsOfASecond) {
  frames(1);
  squeegee.transform().setPosition({3.f, 2.f, 0.f});
  squeegee.transform().setEulerAngles({0.f, 60.f, 0.f});
  // A press near the corner grabs nothing, yet its release must still start the way home.
  down({20.f, 20.f});
  frames(1);
  EXPECT_FALSE(brush->isDragging);
  up({20.f, 20.f});
  // 18 frames are 0.3 s, half of 0.6 s, and take x from 3 to 1.5; the 0.1 allowed covers one frame
  // more or less, 3 / 36 = 0.083.
  frames(19);
  // Halfway on a linear tween.
  EXPECT_NEAR(at().x, 1.5f, 0.1f);
  frames(19);
  EXPECT_NEAR(glm::distance(at(), home), 0.f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(squeegee.transform().rotation(), Quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-5f);
}

TEST_F(BrushDragControllerTest, APressOnAnotherObjectDoesNotGrab) {
  frames(1);
  down(pixelOf(glass.transform().position()));
  // Twelve frames span the 0.2 s lift, so a grab would show in the height.
  frames(12);
  EXPECT_FALSE(brush->isDragging);
  EXPECT_EQ(at(), home);
}

TEST_F(BrushDragControllerTest, NoGrabWhileTheInputIsBlocked) {
  frames(1);
  forUI() = true;
  down(pixelOf(home));
  frames(12);
  EXPECT_FALSE(brush->isDragging);
  EXPECT_EQ(at(), home);
}

TEST_F(BrushDragControllerTest, ABlockedDragFreezesAndResumes) {
  brush->cameraFollow = false;
  frames(1);
  down(pixelOf(home));
  frames(30);
  forUI() = true;
  const Vec3 frozen = at();
  move(pixelOf({-2.f, 0.f, 0.f}));
  frames(30);
  EXPECT_EQ(at(), frozen);
  EXPECT_TRUE(brush->isDragging);
  // No new move is sent: the brush must catch up with the pointer's last place, set while it was
  // blocked.
  forUI() = false;
  frames(60);
  EXPECT_NEAR(at().x, -2.f, 1e-3f);
}

TEST_F(BrushDragControllerTest, TheCameraFollowsTheDraggedBrushInXAndYOnly) {
  frames(1);
  down(pixelOf(home));
  frames(1);
  move(pixelOf({2.f, 1.f, 0.f}));
  frames(30);
  const Vec3 cam = camera->transform().position();
  EXPECT_GT(cam.x, 0.5f);
  EXPECT_GT(cam.y, 0.25f);
  EXPECT_FLOAT_EQ(cam.z, -10.f);
  // Behind the brush, which the pointer keeps ahead of it.
  EXPECT_LT(cam.x, at().x);

  up(pixelOf({2.f, 1.f, 0.f}));
  frames(1);
  // Taken one frame after the release, so that the release has been handled before the camera is
  // expected to stand still.
  const Vec3 released = camera->transform().position();
  frames(30);
  EXPECT_EQ(camera->transform().position(), released);
}

TEST_F(BrushDragControllerTest, UnderTheCameraRigTheLiveShotIsPulledAlong) {
  GameObject& shotObject = GameObject::create("LevelCamera");
  shotObject.transform().setPosition({0.f, 0.f, -10.f});
  VirtualCamera& shot = shotObject.addComponent<VirtualCamera>();
  frames(1);
  down(pixelOf(home));
  frames(1);
  move(pixelOf({2.f, 0.f, 0.f}));
  frames(30);
  EXPECT_GT(shot.transform().position().x, 0.5f);
  // Both must match: the follow moves the shot, and the camera takes its place from it.
  EXPECT_EQ(camera->transform().position(), shot.transform().position());
}

struct PlaneCase {
  const char* label;
  Ray ray;
  bool meets;
  float distance;
};

class DragPlaneCases : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(DragPlaneCases, MeetsRaysInFrontOnly) {
  const DragPlane plane;
  float enter = -1.f;
  EXPECT_EQ(plane.raycast(GetParam().ray, enter), GetParam().meets);
  if (GetParam().meets) {
    EXPECT_NEAR(enter, GetParam().distance, 1e-5f);
  }
}

// The slanted ray gains 1 / sqrt(2) in z per unit, so 3 units of depth take 3 x sqrt(2), about
// 4.24. The one along the plane starts on it and still counts as a miss.
INSTANTIATE_TEST_SUITE_P(
    Rays, DragPlaneCases,
    ::testing::Values(PlaneCase{"towards it", {{1.f, 2.f, -4.f}, {0.f, 0.f, 1.f}}, true, 4.f},
                      PlaneCase{"slanted", {{0.f, 0.f, -3.f}, glm::normalize(Vec3(0.f, 1.f, 1.f))}, true,
                                3.f * std::sqrt(2.f)},
                      PlaneCase{"away from it", {{0.f, 0.f, -3.f}, {0.f, 0.f, -1.f}}, false, 0.f},
                      PlaneCase{"along it", {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, false, 0.f}));

}  // namespace
}  // namespace spruce::test
