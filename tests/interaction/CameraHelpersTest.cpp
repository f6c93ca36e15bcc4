// The menu-side camera helpers: the viewpoint swap, the pointer-motion tilt
// and the one-off orthographic size fit.
#include <cmath>

#include "InteractionFixture.h"
#include "game/interaction/CameraPropertiesCheck.h"
#include "game/interaction/CameraSwap.h"
#include "game/interaction/ClampTransformRotation.h"
#include "game/shell/PreferenceKeys.h"

namespace spruce::test {
namespace {

// The two viewpoints share y and z and differ in x and yaw, so a glide between them shows as a
// change of x. The camera starts exactly on the left one, which is the side the component takes
// itself to be on before a press.
class CameraSwapTest : public InteractionTest {
 protected:
  CameraSwapTest() {
    Engine::BuildScope scope;
    left.transform().setPositionAndRotation(Vec3(-2.f, 1.f, -10.f), quatFromEuler(Vec3(0.f, 10.f, 0.f)));
    right.transform().setPositionAndRotation(Vec3(2.f, 1.f, -10.f), quatFromEuler(Vec3(0.f, -10.f, 0.f)));
    camera->transform().setPositionAndRotation(left.transform().position(), left.transform().rotation());
    swap = &GameObject::create("Swap").addComponent<CameraSwap>();
    swap->leftPosition = &left;
    swap->rightPosition = &right;
  }
  // The release is queued after the frame has run, so it waits for the next frames() call. A tap
  // therefore costs one frame, and that frame already holds the first step of a glide; the frame
  // counts below allow for it.
  void tap() {
    down(Vec2(640.f, 360.f));
    frames(1);
    up(Vec2(640.f, 360.f));
  }
  Vec3 cameraAt() const { return camera->transform().position(); }

  GameObject& left = GameObject::create("Left");
  GameObject& right = GameObject::create("Right");
  CameraSwap* swap = nullptr;
};

TEST_F(CameraSwapTest, EachPressGlidesToTheOtherViewpointInAboutAFifthOfASecond) {
  frames(1);
  EXPECT_EQ(swap->targetCamera.get(), camera) << "the main camera when none is set";
  tap();
  EXPECT_TRUE(swap->isMoving);
  // The first step runs in the press's frame: a twelfth of the way at 1/60 s and speed 5.
  EXPECT_NEAR(cameraAt().x, -2.f + 4.f / 12.f, 1e-4f);
  // Twelve steps of 1/12 add up to a hair under 1 in floats, so a thirteenth lands it.
  frames(12);
  // The comparison is exact, so the last step has to land on the viewpoint and not merely come
  // close to it.
  EXPECT_EQ(cameraAt(), right.transform().position());
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_NEAR(std::abs(glm::dot(camera->transform().rotation(), right.transform().rotation())), 1.f, 1e-6f);
  // The flags are read a frame after the landing, so the test does not demand that they change in
  // the landing frame itself.
  frames(1);
  EXPECT_FALSE(swap->isMoving);
  EXPECT_FALSE(swap->isLeft);

  tap();
  // With the tap's own frame this makes fifteen, enough for the thirteen steps back and a little
  // rest.
  frames(14);
  EXPECT_EQ(cameraAt(), left.transform().position());
  EXPECT_TRUE(swap->isLeft);
}

TEST_F(CameraSwapTest, APressMidGlideIsIgnoredAndNotQueued) {
  frames(1);
  tap();
  // Five steps have run by now, so the camera is 5/12 of the way, at x of about -0.33, when the
  // second press arrives.
  frames(4);
  tap();  // mid-glide
  // Seven of these frames finish the glide. The other 23 would be enough for a queued return of
  // thirteen steps, which would leave the camera on the left and fail the check below.
  frames(30);
  EXPECT_EQ(cameraAt(), right.transform().position()) << "one glide, to the right";
  EXPECT_FALSE(swap->isLeft);
  EXPECT_FALSE(swap->isMoving);
}

TEST_F(CameraSwapTest, AGlideStartsFromWhereverTheCameraIs) {
  frames(1);
  // The camera is moved off both viewpoints, and its height of 5 tells the cases apart: a glide
  // from here gives y = 5 - 4/12 = 4.67 after one step, while one from the left viewpoint would
  // stay at y = 1.
  camera->transform().setPosition(Vec3(0.f, 5.f, -10.f));
  tap();
  EXPECT_NEAR(cameraAt().y, 5.f - 4.f / 12.f, 1e-4f);
  frames(13);
  EXPECT_EQ(cameraAt(), right.transform().position());
}

TEST_F(CameraSwapTest, WithoutAViewpointAPressWarnsAndMovesNothing) {
  swap->rightPosition = nullptr;
  frames(1);
  const Vec3 before = cameraAt();
  tap();
  // Longer than a whole glide, so a start delayed by some frames would show as well.
  frames(20);
  EXPECT_EQ(cameraAt(), before);
  EXPECT_FALSE(swap->isMoving);
  EXPECT_TRUE(swap->isLeft);
  // The message begins with the name of the object that carries the component.
  EXPECT_TRUE(log->contains("Swap: CameraSwap needs a camera and both viewpoints", LogLevel::Warning));
}

// Pointer motion turns the object within its limits.
struct TiltCase {
  const char* label;
  Vec3 start;                       // local Euler angles, degrees
  std::vector<Vec2> motions;        // one a frame
  Vec3 expected;
};

class ClampTransformRotationTest : public InteractionTest, public ::testing::WithParamInterface<TiltCase> {
 protected:
  // Queues a relative motion with no position, since the tilt is tested on the deltas. The event
  // is read by the next frame, so the caller has to run one after each motion.
  void motion(Vec2 d) {
    InputEvent e;
    e.t = engine.time().unscaledTime;
    e.type = InputEventType::Motion;
    e.dx = d.x;
    e.dy = d.y;
    engine.system<Input>().queue(e);
  }
};

TEST_P(ClampTransformRotationTest, TurnsByTwiceTheMotionWithinItsLimits) {
  const TiltCase& c = GetParam();
  GameObject& hero = GameObject::create("Hero");
  // The angles are set before the component is added, so that they are there for it to take as its
  // starting rotation.
  hero.transform().setLocalEulerAngles(c.start);
  ClampTransformRotation& tilt = hero.addComponent<ClampTransformRotation>();
  frames(1);
  for (Vec2 d : c.motions) {
    // One motion a frame makes the limit apply between motions, which the case that comes back
    // from the limit depends on.
    motion(d);
    frames(1);
  }
  // A motion to the right adds twice its size to the yaw, and a motion up takes twice its size
  // from the pitch: (5, 0) then (0, 3) gives a yaw of 10 and a pitch of -6.
  EXPECT_NEAR(tilt.currentRotation.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(tilt.currentRotation.y, c.expected.y, 1e-3f);
  const Vec3 shown = hero.transform().localEulerAngles();
  // Euler angles may come back in another form of the same turn, 350 for -10 for instance, so the
  // forward directions are compared instead of the numbers.
  EXPECT_NEAR(glm::length(quatFromEuler(shown) * axis::forward - quatFromEuler(c.expected) * axis::forward), 0.f,
              1e-3f);
}

// The cases put the limits at 30 degrees of yaw and 45 of pitch. Yaw of 20 + 20 stops at 30, and a
// pitch of 60 stops at 45. Coming back, -80 is cut to -30 before 10 is added, which gives -20; if
// the overshoot were remembered, the sum would be -70 and the object would still sit at -30.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampTransformRotationTest,
    ::testing::Values(TiltCase{"RightAndUp", Vec3(0.f), {Vec2(5.f, 0.f), Vec2(0.f, 3.f)}, Vec3(-6.f, 10.f, 0.f)},
                      TiltCase{"PastTheYawLimit", Vec3(0.f), {Vec2(10.f, 0.f), Vec2(10.f, 0.f)}, Vec3(0.f, 30.f, 0.f)},
                      TiltCase{"PastThePitchLimitDown", Vec3(0.f), {Vec2(0.f, -30.f)}, Vec3(45.f, 0.f, 0.f)},
                      TiltCase{"BackFromTheLimitAtOnce", Vec3(0.f), {Vec2(-40.f, 0.f), Vec2(5.f, 0.f)},
                               Vec3(0.f, -20.f, 0.f)},
                      // 350 degrees of yaw is -10 once normalised, well inside the limits.
                      TiltCase{"WrapsAbove180", Vec3(0.f, 350.f, 0.f), {Vec2(0.f)}, Vec3(0.f, -10.f, 0.f)},
                      TiltCase{"NoMotionKeepsTheStart", Vec3(20.f, -15.f, 0.f), {Vec2(0.f)}, Vec3(20.f, -15.f, 0.f)}),
    CaseName{});

// cameraSize is static and outlives a test, so it is cleared both before and after each one;
// otherwise a fitted size could leak into the next test.
class CameraPropertiesCheckTest : public InteractionTest {
 protected:
  CameraPropertiesCheckTest() {
    CameraPropertiesCheck::cameraSize = 0.f;
    camera->setOrthographic(true);
    camera->transform().setPosition(Vec3(0.f, 0.f, -10.f));
  }
  ~CameraPropertiesCheckTest() override { CameraPropertiesCheck::cameraSize = 0.f; }

  // Adds a check with fresh markers. Callers set the screen, the camera's size and the stored size
  // first, because the fit happens in the frame that follows.
  CameraPropertiesCheck& addCheck() {
    Engine::BuildScope scope;
    GameObject& o = GameObject::create("SizeCheck");
    CameraPropertiesCheck& check = o.addComponent<CameraPropertiesCheck>();
    check.leftSide = &GameObject::create("LeftSide");
    check.rightSide = &GameObject::create("RightSide");
    return check;
  }
  // The view's width at the bottom edge, measured the way the fit measures it.
  float viewWidth() const {
    // For an orthographic camera this comes to twice the size times the aspect ratio: 2 x 2.88 x
    // 1280 / 720 = 10.24.
    return glm::distance(camera->screenToWorldPoint(Vec3(0.f, 0.f, 10.f)),
                         camera->screenToWorldPoint(Vec3(static_cast<float>(Screen::width()), 0.f, 10.f)));
  }
};

TEST_F(CameraPropertiesCheckTest, GrowingAndShrinkingEndOnTheLastGridSizeOnTheirSideOfTheTarget) {
  for (const float startSize : {1.f, 9.f}) {
    SCOPED_TRACE(startSize);
    // A stored zero stands for no fit yet. Without this reset the second round would reuse the
    // size stored by the first and would not search at all.
    store->setFloat(prefs::kCameraSize, 0.f);
    camera->setOrthographicSize(startSize);
    CameraPropertiesCheck& check = addCheck();
    frames(1);
    const float fitted = camera->orthographicSize();
    // 1280 x 720: a width of 10.24 is an orthographic size of 2.88.
    EXPECT_NEAR(fitted, 2.88f, 0.011f);
    const float width = viewWidth();
    // One more grid step of 0.01 changes the width by about 0.036. The fitted width must lie
    // strictly on the starting side of the target, and the width one step further on the target or
    // past it.
    camera->setOrthographicSize(fitted + (startSize < 2.88f ? 0.01f : -0.01f));
    const float beyond = viewWidth();
    if (startSize < 2.88f) {
      EXPECT_LT(width, CameraPropertiesCheck::kViewWidth);
      EXPECT_GE(beyond, CameraPropertiesCheck::kViewWidth);
    } else {
      EXPECT_GT(width, CameraPropertiesCheck::kViewWidth);
      EXPECT_LE(beyond, CameraPropertiesCheck::kViewWidth);
    }
    EXPECT_FLOAT_EQ(store->getFloat(prefs::kCameraSize), fitted);
    EXPECT_FLOAT_EQ(CameraPropertiesCheck::cameraSize, fitted);
    // The markers were left at the bottom corners of a placement.
    EXPECT_NEAR(glm::distance(check.leftSide->transform().position(), check.rightSide->transform().position()),
                CameraPropertiesCheck::kViewWidth, 0.05f);
    // The old check is removed, and a frame run, before the next round adds its own.
    GameObject::destroy(check.gameObject());
    frames(1);
  }
}

TEST_F(CameraPropertiesCheckTest, AStoredSizeIsAppliedUnchangedOnAnyScreen) {
  // At 4.5 this portrait screen shows a width of only about 5.06, and a fit would need a size near
  // 9.1, so a refit could not be mistaken for the stored value.
  store->setFloat(prefs::kCameraSize, 4.5f);
  Screen::setSize(720, 1280);
  camera->setOrthographicSize(1.f);
  addCheck();
  frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.5f) << "reused, not refitted";
  EXPECT_FLOAT_EQ(CameraPropertiesCheck::cameraSize, 4.5f);
  EXPECT_FLOAT_EQ(store->getFloat(prefs::kCameraSize), 4.5f);
}

TEST_F(CameraPropertiesCheckTest, TheFirstFitIsStoredAndTheNextStartReusesIt) {
  camera->setOrthographicSize(5.f);
  addCheck();
  frames(1);
  const float fitted = store->getFloat(prefs::kCameraSize);
  // Guards the comparison at the end, which would mean little if no fit had been stored.
  ASSERT_NE(fitted, 0.f);
  // Another screen shape, as on the next start of the same installation.
  Screen::setSize(720, 1280);
  // The camera is put back to its unfitted size, so the final value has to come from the store.
  camera->setOrthographicSize(5.f);
  addCheck();
  frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), fitted);
}

TEST_F(CameraPropertiesCheckTest, AViewExactlyOnTheTargetKeepsItsSizeAndStoresIt) {
  // 10.24 wide on a 1024 x 512 screen is a size of 2.56, exact in binary steps.
  Screen::setSize(1024, 512);
  camera->setOrthographicSize(2.56f);
  // Checks the premise first: if the width were off the target, the test would be exercising the
  // search instead.
  ASSERT_FLOAT_EQ(viewWidth(), CameraPropertiesCheck::kViewWidth);
  addCheck();
  frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.56f);
  EXPECT_FLOAT_EQ(store->getFloat(prefs::kCameraSize), 2.56f);
}

TEST_F(CameraPropertiesCheckTest, APerspectiveCameraStopsTheSearchWithAWarning) {
  // The size has no effect on the width of a perspective view, so a search by size would not get
  // any nearer to its target. That frames(1) returns at all is part of what is tested.
  camera->setOrthographic(false);
  camera->setOrthographicSize(3.f);
  addCheck();
  frames(1);
  EXPECT_TRUE(log->contains("SizeCheck: the camera's view width does not follow its size; fit stopped", LogLevel::Warning));
}

}  // namespace
}  // namespace spruce::test
