/*
 * Drives the sink level through its button handler and checks the pump, the falling water and the
 * single completion. An accepted press raises Counter, enables the plunger's animator, plays a
 * sound and sets Press, which refuses more presses until the water has dropped for a second. The
 * plunger stops 0.2 s later. The third step hides the water and completes the level, so the tests
 * depend on advancing time between presses.
 */
#include "game/levels/LevelCapodeHandler.h"

#include "TwoToolFixture.h"
#include "platform/render/Animator.h"

namespace spruce::test {
namespace {

constexpr float kStartHeight = 1.16f;

// The sink level as its scene wires it: the water plane at its starting
// height, the plunger holder with a disabled animator, the button, and a
// gameplay controller in testing mode that counts completions.
class LevelCapodeHandlerTest : public TwoToolTest {
 protected:
  LevelCapodeHandlerTest() {
    makeSoundManager();
    Engine::BuildScope scope;
    gameplay = &GameObject::create("GamePlay").addComponent<GamePlayHandler>();
    gameplay->Testing = true;
    water.transform().setLocalPosition({0.2f, kStartHeight, -0.1f});
    plunge = &holder.addComponent<Animator>();
    plunge->addState("Plunge");
    plunge->setEnabled(false);
    button.setActive(false);
    handler = &level.addComponent<LevelCapodeHandler>();
    handler->Plane = &water;
    handler->Button = &button;
    handler->Holder = &holder;
  }

  float height() const { return water.transform().localPosition().y; }
  // How many times the effect channel started the sink sound.
  int sinkSounds() const {
    // Lines are compared whole, so the text has to keep the exact spelling that is logged.
    int n = 0;
    for (const LogLine& line : log->lines())
      if (line.text == "palying effectSinkSound") ++n;
    return n;
  }
  // Turns seconds into whole frames at 60 per second. Adding 0.5 rounds to the nearest, so 0.55 s
  // gives 33 frames even if the product falls just below 33.
  void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  GamePlayHandler* gameplay = nullptr;
  // These references are initialised in declaration order, before the constructor body runs, so
  // each parent has to stay above its children.
  GameObject& level = GameObject::create("Level13");
  GameObject& basin = GameObject::create("Basin", &level.transform());
  GameObject& water = GameObject::create("Water", &basin.transform());
  GameObject& holder = GameObject::create("Plunger", &level.transform());
  GameObject& button = GameObject::create("PlungeButton");
  Animator* plunge = nullptr;
  LevelCapodeHandler* handler = nullptr;
};

TEST_F(LevelCapodeHandlerTest, EnablingShowsTheButton) {
  frames(1);
  EXPECT_TRUE(button.activeSelf());
  button.setActive(false);
  level.setActive(false);
  level.setActive(true);
  // Checked without a frame in between: enabling the level must show the button immediately.
  EXPECT_TRUE(button.activeSelf());
}

TEST_F(LevelCapodeHandlerTest, AcceptedPressPumpsPlaysTheSinkSoundAndLowersTheWaterOverASecond) {
  frames(1);
  handler->Pressbutton();
  EXPECT_EQ(handler->Counter, 1);
  EXPECT_TRUE(handler->Press);
  EXPECT_TRUE(plunge->enabled());
  EXPECT_EQ(sinkSounds(), 1);
  run(0.5);
  // Half way from 1.16 to 1.134 is 1.147.
  EXPECT_NEAR(height(), (kStartHeight + 1.134f) * 0.5f, 2e-3f) << "linear: half way at half time";
  run(0.55);
  EXPECT_FLOAT_EQ(height(), 1.134f);
  EXPECT_FALSE(handler->Press);
  EXPECT_TRUE(plunge->enabled()) << "the plunger stops 0.2 s after the step";
  run(0.25);
  EXPECT_FALSE(plunge->enabled());
  EXPECT_EQ(water.transform().localPosition().x, 0.2f);
  EXPECT_EQ(water.transform().localPosition().z, -0.1f);
}

TEST_F(LevelCapodeHandlerTest, PressesWhileAStepPlaysAreIgnored) {
  frames(1);
  handler->Pressbutton();
  run(0.3);
  handler->Pressbutton();
  handler->Pressbutton();
  EXPECT_EQ(handler->Counter, 1);
  EXPECT_EQ(sinkSounds(), 1);
  run(0.8);
  // The two refused presses are dropped, not queued, or the water would be on its way to 1.106.
  EXPECT_FLOAT_EQ(height(), 1.134f);
  handler->Pressbutton();
  EXPECT_EQ(handler->Counter, 2);
}

TEST_F(LevelCapodeHandlerTest, ThreeStepsEmptyTheSinkAndCompleteTheLevelOnce) {
  frames(1);
  // Each step has its own target rather than a fixed drop: the falls are 0.026, 0.028 and 0.013.
  const float heights[] = {1.134f, 1.106f, 1.093f};
  for (float expected : heights) {
    EXPECT_EQ(completions(), 0);
    handler->Pressbutton();
    // Past the one-second step but short of the plunger's stop at 1.2 s, so the next press arrives
    // while it still pumps.
    run(1.05);
    EXPECT_FLOAT_EQ(height(), expected);
  }
  EXPECT_FALSE(water.activeSelf());
  EXPECT_EQ(completions(), 1);
  EXPECT_TRUE(GameManager::Instance()->ForUI);
  run(0.25);
  EXPECT_FALSE(plunge->enabled()) << "stopped even though the water is hidden";

  // A fourth press pumps and sounds once more, then the handler stays busy.
  handler->Pressbutton();
  EXPECT_EQ(handler->Counter, 4);
  EXPECT_TRUE(plunge->enabled());
  EXPECT_EQ(sinkSounds(), 4);
  run(2.0);
  // With no fourth height to reach, Press is never cleared, and this is why the fifth press is
  // refused.
  EXPECT_TRUE(handler->Press);
  handler->Pressbutton();
  EXPECT_EQ(handler->Counter, 4);
  EXPECT_EQ(completions(), 1);
}

TEST_F(LevelCapodeHandlerTest, SwitchingTheLevelOffAndOnKeepsItsCount) {
  frames(1);
  handler->Pressbutton();
  // Lets both the step and the plunger's stop finish, so nothing is pending when the level is
  // switched off.
  run(1.3);
  level.setActive(false);
  button.setActive(false);
  level.setActive(true);
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(handler->Counter, 1);
  EXPECT_FALSE(handler->Press);
}

}  // namespace
}  // namespace spruce::test
