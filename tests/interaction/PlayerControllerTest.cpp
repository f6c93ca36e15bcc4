// The joystick character: a body steered by a real on-screen stick, pushed
// by the scripted pointer (mouse or first finger), as a player does.
#include <gtest/gtest.h>

#include <cmath>

#include "InteractionFixture.h"
#include "game/interaction/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

// Builds a character whose stick, body, animator and motor are all real, so that a test drives it
// through pointer events and reads the outcome from the body and the sounds.
class PlayerControllerTest : public InteractionTest {
 protected:
  PlayerControllerTest() {
    Engine::BuildScope scope;
    Canvas& canvas = createCanvas("Controls");
    stick = &createJoystick("Joystick", canvas.transform(), 200.f);
    stick->gameObject().getComponent<RectTransform>()->place(Vec2(0.2f), Vec2(200.f));
    GameObject& robot = GameObject::create("Robot");
    robot.addComponent<SphereCollider>(0.3f);
    body = &robot.addComponent<Rigidbody>();
    // There is no floor here, so gravity would pull the character down and spoil the check that it
    // keeps its height.
    body->setUseGravity(false);
    animator = &robot.addComponent<Animator>();
    animator->addBool("Run");
    motor = &robot.addComponent<AudioSource>();
    // The motor must be silent at the start, so that a playing motor can be put down to the
    // controller.
    motor->setPlayOnAwake(false);
    controller = &robot.addComponent<PlayerController>();
    controller->_rigidbody = body;
    controller->_joystick = stick;
    controller->_animator = animator;
    controller->_audioSource = motor;
    controller->_runSound = silentClip("Motor", 1.0);
    controller->Vacuume = true;
  }

  Vec2 centre() const { return stick->gameObject().getComponent<RectTransform>()->screenRect().center(); }
  float radius() const { return stick->gameObject().getComponent<RectTransform>()->screenRect().size.x * 0.5f; }
  // Holds the knob at `offset` (in radii) from the centre for `seconds`.
  void push(Vec2 offset, double seconds) {
    // The press is given a frame of its own at the centre, so the stick is held before the knob
    // moves. The pointer stays down when this returns; only letGo() lifts it. An offset longer
    // than 1 puts the pointer past the rim.
    down(centre());
    frames(1);
    move(centre() + offset * radius());
    run(seconds);
  }
  // The short run gives the controller time to see the release and stop its sounds before a test
  // looks.
  void letGo() {
    up(centre());
    run(0.1);
  }
  Vec3 position() const { return body->transform().position(); }

  Joystick* stick = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  AudioSource* motor = nullptr;
  PlayerController* controller = nullptr;
};

struct StickCase {
  const char* label;
  Vec2 knob;      // in radii from the centre
  Vec3 heading;   // the world direction the character must go
  float speed;    // share of full speed
};

// Adds the stick cases to the shared world and nothing else.
class StickDirectionTest : public PlayerControllerTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickDirectionTest, MovesAgainstTheStickAtUpToFullSpeed) {
  const StickCase& c = GetParam();
  frames(1);
  const Vec3 start = position();
  push(c.knob, 1.0);
  const Vec3 moved = position() - start;
  const float expected = controller->_moveSpeed * c.speed;
  EXPECT_NEAR(moved.y, 0.f, 1e-4f);
  // The margin of 15 percent of full speed covers the frames in which the character is not yet at
  // its steady speed.
  EXPECT_NEAR(glm::length(moved), expected, 0.15f * controller->_moveSpeed) << "about a second of motion";
  if (c.speed > 0.f) {
    // A dot product of 0.999 allows about 2.6 degrees. The check is kept to the moving cases
    // because a zero vector cannot be normalised.
    EXPECT_GT(glm::dot(glm::normalize(moved), c.heading), 0.999f);
    EXPECT_TRUE(animator->getBool("Run"));
  } else {
    EXPECT_FALSE(animator->getBool("Run"));
  }
  // Pushing both axes fully would give a length of about 1.41; it has to be cut to 1, so each axis
  // then carries about 0.71.
  EXPECT_LE(glm::length(controller->_movementDirection), 1.f + 1e-5f);
}

const float kDiagonal = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(
    Sticks, StickDirectionTest,
    ::testing::Values(StickCase{"dead centre", {0.f, 0.f}, Vec3(0.f), 0.f},
                      StickCase{"right goes to negative x", {1.f, 0.f}, {-1.f, 0.f, 0.f}, 1.f},
                      StickCase{"up goes to negative z", {0.f, 1.f}, {0.f, 0.f, -1.f}, 1.f},
                      StickCase{"left, half way", {-0.5f, 0.f}, {1.f, 0.f, 0.f}, 0.5f},
                      StickCase{"past the rim is full speed", {0.f, -3.f}, {0.f, 0.f, 1.f}, 1.f},
                      StickCase{"a full diagonal is no faster",
                                {1.f, 1.f},
                                {-kDiagonal, 0.f, -kDiagonal},
                                1.f}),
    CaseName());

TEST_F(PlayerControllerTest, TurnsTowardsItsHeadingAndKeepsItsFacingOnceLetGo) {
  frames(1);
  push({1.f, 0.f}, 1.5);
  // The facing is kept from before the release, so the later check shows that letting go does not
  // turn the character back.
  const Vec3 facing = body->transform().rotation() * axis::forward;
  EXPECT_GT(glm::dot(facing, Vec3(-1.f, 0.f, 0.f)), 0.99f);
  letGo();
  run(0.5);
  EXPECT_GT(glm::dot(body->transform().rotation() * axis::forward, facing), 0.999f);
  EXPECT_FALSE(animator->getBool("Run"));
}

TEST_F(PlayerControllerTest, AVacuumRunsItsMotorWhileMovingAndStopsItOnce) {
  frames(1);
  push({0.f, 1.f}, 0.5);
  EXPECT_TRUE(motor->isPlaying());
  EXPECT_EQ(loop(1), "Vacume");
  letGo();
  EXPECT_FALSE(motor->isPlaying());
  EXPECT_EQ(loop(1), "");
  // The count is taken after the stop has been dealt with. If the controller stopped its sounds
  // again in each idle frame, the half second below would add calls.
  const auto calls = mixer().calls().size();
  run(0.5);
  EXPECT_EQ(mixer().calls().size(), calls) << "a still character stops its sounds once";
}

TEST_F(PlayerControllerTest, TakenOffAMovingVacuumItStopsTheMotor) {
  frames(1);
  push({0.f, 1.f}, 0.5);
  // The stick is still held over, so the silence has to come from disabling the component and not
  // from the knob returning.
  controller->setEnabled(false);
  EXPECT_FALSE(motor->isPlaying());
  EXPECT_EQ(loop(1), "");
}

TEST_F(PlayerControllerTest, TheInputBlockDoesNotStopTheCharacter) {
  frames(1);
  // ForUI is set while the stick is used, and the character still has to cover more than a unit in
  // half a second.
  GameManager::Instance()->ForUI = true;
  const Vec3 start = position();
  push({1.f, 0.f}, 0.5);
  EXPECT_LT(position().x, start.x - 1.f);
}

TEST_F(PlayerControllerTest, WorksWithAFingerToo) {
  frames(1);
  const Vec3 start = position();
  touch(TouchPhase::Began, centre());
  frames(1);
  // A finger one radius above the centre is a full push up, which drives the character towards
  // negative z as the mouse does.
  touch(TouchPhase::Moved, centre() + Vec2(0.f, radius()));
  run(0.5);
  EXPECT_LT(position().z, start.z - 1.f);
  // The finger lifts at the rim, not at the centre, so the zero direction below shows that the
  // stick resets itself on release.
  touch(TouchPhase::Ended, centre() + Vec2(0.f, radius()));
  frames(1);
  EXPECT_EQ(stick->direction(), Vec2(0.f));
}

}  // namespace
}  // namespace spruce::test
