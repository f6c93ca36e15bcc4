/*
 * Holds a press on a brush that carries RotateOnPointer and checks that it circles its pivot,
 * turns with the circle and stops at release. The fixture places the brush one unit from the
 * pivot, and the tests read the angle back from its transform after a known number of frames. The
 * pivot's child effect and the looping sound are followed alongside, since both start with the
 * press and end with the release. Further cases cover paused time, a press on another object, a
 * loop that is already marked as playing, and a pivot that is missing or has no child.
 */
#include "game/interaction/RotateOnPointer.h"

#include <cmath>

#include "TwoToolFixture.h"
#include "platform/physics/Collider.h"

namespace spruce::test {
namespace {

enum class Pointer { Mouse, Touch };

// A brush one unit right of a pivot that has a hidden splash effect; the
// camera looks at both from ten units back.
class RotateOnPointerTest : public TwoToolTest {
 protected:
  RotateOnPointerTest() {
    camera = &makeCamera({0.f, 0.f, -10.f});
    makeSoundManager();
    Engine::BuildScope scope;
    pivot.transform().setPosition({0.f, 0.f, 0.f});
    splash.setActive(false);
    brush.transform().setPosition({1.f, 0.f, 0.f});
    brush.addComponent<BoxCollider>(Vec3(0.4f));
    spin = &brush.addComponent<RotateOnPointer>();
    spin->rotationSpeed = 90.f;
    spin->pivotPoint = &pivot;
  }

  Vec2 onBrush() const { return Vec2(camera->worldToScreenPoint(brush.transform().position())); }
  // The brush's angle round the pivot, in degrees, as a turn about world up moves it.
  float orbitDegrees() const {
    // A positive turn about up carries +x towards -z, hence the minus sign. The start at (1, 0, 0)
    // reads 0 and (0.71, 0, -0.71) reads 45. The result wraps at 180 degrees, so the tests stay
    // below half a turn.
    const Vec3 p = brush.transform().position() - pivot.transform().position();
    return glm::degrees(std::atan2(-p.z, p.x));
  }
  // The brush's own heading, taken from its right axis. It matches orbitDegrees only if the brush
  // turns as it travels instead of keeping its heading.
  float turnDegrees() const {
    const Vec3 right = brush.transform().rotation() * axis::right;
    return glm::degrees(std::atan2(-right.z, right.x));
  }
  void press(Pointer how, Vec2 p) { how == Pointer::Mouse ? down(p) : touch(TouchPhase::Began, p); }
  void release(Pointer how, Vec2 p) { how == Pointer::Mouse ? up(p) : touch(TouchPhase::Ended, p); }

  Camera* camera = nullptr;
  // Members are initialised in the order they are declared, and the splash takes the pivot's
  // transform as its parent, so the pivot has to stay above it.
  GameObject& pivot = GameObject::create("Pivot");
  GameObject& splash = GameObject::create("Splash", &pivot.transform());
  GameObject& brush = GameObject::create("ToiletBrush");
  RotateOnPointer* spin = nullptr;
};

class RotateOnPointerInput : public RotateOnPointerTest, public ::testing::WithParamInterface<Pointer> {};

TEST_P(RotateOnPointerInput, HoldingSpinsRoundThePivotWithTheLoopAndReleaseStopsIt) {
  frames(1);
  press(GetParam(), onBrush());
  frames(1);
  EXPECT_TRUE(spin->isRotating);
  EXPECT_TRUE(spin->Soundplay);
  EXPECT_TRUE(splash.activeSelf());
  EXPECT_EQ(loop1(), "ToiletBrush");

  frames(29);
  // 30 frames of 1/60 s at 90 degrees a second, the press's frame included.
  EXPECT_NEAR(orbitDegrees(), 45.f, 0.01f);
  EXPECT_NEAR(turnDegrees(), 45.f, 0.01f);
  // The pivot is at the origin, so this length is the radius, which the turning must not change.
  EXPECT_NEAR(glm::length(brush.transform().position()), 1.f, 1e-4f);
  EXPECT_NEAR(spin->deltaTimeFactor, 1.f / 60.f, 1e-6f);

  // The release is far from the brush on purpose: the spin has to end wherever the pointer is let
  // go.
  release(GetParam(), {10.f, 10.f});
  frames(1);
  EXPECT_FALSE(spin->isRotating);
  EXPECT_FALSE(spin->Soundplay);
  EXPECT_FALSE(splash.activeSelf());
  EXPECT_EQ(loop1(), "");
  const Vec3 stopped = brush.transform().position();
  frames(10);
  EXPECT_EQ(brush.transform().position(), stopped);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, RotateOnPointerInput, ::testing::Values(Pointer::Mouse, Pointer::Touch));

TEST_F(RotateOnPointerTest, SpinsAtFullRateWhileTheGameIsPaused) {
  engine.time().timeScale = 0.0;
  frames(1);
  down(onBrush());
  // 60 frames of 1/60 s at 90 degrees a second make 90 degrees, although scaled time stands still.
  frames(60);
  EXPECT_NEAR(orbitDegrees(), 90.f, 0.01f);
}

TEST_F(RotateOnPointerTest, APressOnSomethingElseDoesNotSpin) {
  GameObject& bowl = GameObject::create("Bowl");
  bowl.transform().setPosition({-2.f, 0.f, 0.f});
  // With a collider of its own the bowl receives the press, so this is a hit on another object and
  // not on empty space.
  bowl.addComponent<BoxCollider>(Vec3(1.f));
  frames(1);
  down(Vec2(camera->worldToScreenPoint(bowl.transform().position())));
  frames(10);
  EXPECT_FALSE(spin->isRotating);
  EXPECT_EQ(loop1(), "");
  EXPECT_NEAR(orbitDegrees(), 0.f, 1e-4f);
}

TEST_F(RotateOnPointerTest, ALoopMarkedPlayingIsNotRestartedButIsStoppedAtRelease) {
  spin->Soundplay = true;
  splash.setActive(true);
  // A different clip serves as a marker: if the press restarted the loop, "ToiletBrush" would be
  // playing instead. The release still stops it, although the spin did not start it.
  SoundManager::instance->PlayLoop(SoundManager::instance->Cleaning);
  frames(1);
  down(onBrush());
  frames(1);
  EXPECT_TRUE(spin->isRotating);
  EXPECT_EQ(loop1(), "Cleaning");
  up(onBrush());
  frames(1);
  EXPECT_FALSE(splash.activeSelf());
  EXPECT_EQ(loop1(), "");
  EXPECT_FALSE(spin->Soundplay);
}

struct PivotCase {
  const char* label;
  bool pivot;
  bool spins;
};

class RotateOnPointerPivot : public RotateOnPointerTest, public ::testing::WithParamInterface<PivotCase> {};

TEST_P(RotateOnPointerPivot, WithoutAnEffectThereIsNoLoop) {
  // The effect goes in both cases, because the loop depends on it and not on the pivot.
  GameObject::destroy(splash);
  if (!GetParam().pivot) spin->pivotPoint = nullptr;
  frames(1);
  down(onBrush());
  frames(30);
  // isRotating follows the press alone, so it is true even when there is no pivot to turn round.
  EXPECT_TRUE(spin->isRotating);
  EXPECT_FALSE(spin->Soundplay);
  EXPECT_EQ(loop1(), "");
  if (GetParam().spins) {
    // 30 frames would give 45 degrees; 40 leaves a margin.
    EXPECT_GT(orbitDegrees(), 40.f);
  } else {
    EXPECT_NEAR(orbitDegrees(), 0.f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Pivots, RotateOnPointerPivot,
                         ::testing::Values(PivotCase{"no pivot", false, false},
                                           PivotCase{"pivot without children", true, true}));

}  // namespace
}  // namespace spruce::test
