// The robot vacuum plan on the real level: the gameplay screen opens under a
// black cover that takes every press, and a press that lands on the cover
// stays with it for as long as it is held, so the plan's first press has to
// wait for the stick to show and then drive the robot at once.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/autoplay/CharacterPlans.h"
#include "game/interaction/PlayerController.h"
#include "levels/GameplaySceneFixture.h"
#include "platform/ui/Joystick.h"

namespace spruce::test {
namespace {

constexpr int kRobotVacuum = 3;

class RobotVacuumPlanTest : public GameplaySceneTest {
 protected:
  // One frame as the bot plays it: the plan looks and acts, the hand queues the frame's events.
  void step() {
    plan.play(eyes, hand);
    hand.tick(engine.time().unscaledTime);
    frames(1);
  }

  Eyes eyes;
  spruce::Hand hand{engine.system<Input>()};
  RobotVacuumPlan plan{kRobotVacuum};
};

TEST_F(RobotVacuumPlanTest, TheFirstPressUnderTheOpeningCoverWaitsForTheStickAndDrivesTheRobot) {
  GameObject* level = open(kRobotVacuum);
  ASSERT_TRUE(level);
  const GameObject& cover = *GamePlayHandler::Instance->BlackScreen;
  ASSERT_TRUE(cover.activeSelf()) << "the level opens under the cover";
  const GameObject* stick = GameObject::find("Joystick");
  ASSERT_TRUE(stick && stick->getComponent<Joystick>());
  const PlayerController* robot = level->getComponentInChildren<PlayerController>();
  ASSERT_TRUE(robot);

  const EventSystem& events = engine.system<EventSystem>();
  for (int i = 0; i < 5 * 60 && !events.pressing(); ++i) step();
  ASSERT_TRUE(events.pressing()) << "the plan pressed nothing in 5 s";
  EXPECT_FALSE(cover.activeSelf()) << "pressed under the cover";
  EXPECT_EQ(events.pressedObject(), stick) << "the first press went to "
                                           << (events.pressedObject() ? events.pressedObject()->name() : "nothing");

  const Vec3 start = robot->transform().position();
  for (int i = 0; i < 60; ++i) step();
  EXPECT_TRUE(events.pressing()) << "the plan still holds the stick";
  EXPECT_GT(glm::distance(robot->transform().position(), start), 0.5f) << "the robot drives off within a second";
}

}  // namespace
}  // namespace spruce::test
