#include "game/interaction/BlinkEffect.h"

#include <deque>

#include "core/CoreFixture.h"
#include "game/interaction/OnObject.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace spruce::test {
namespace {

// A face with a closed-eyes and an open-eyes sprite, shown by show(); the
// phase lengths come from a script of values, 0.5 s once the script runs out.
class BlinkEffectTest : public EngineTest {
 protected:
  BlinkEffectTest() {
    Engine::BuildScope scope;
    face.setActive(false);
    closed = &GameObject::create("EyesClosed").addComponent<SpriteRenderer>();
    open = &GameObject::create("EyesOpen").addComponent<SpriteRenderer>();
    // A tint the behaviour must replace with white.
    closed->setColor(Vec4(1.f, 0.f, 0.f, 0.5f));
    blink = &face.addComponent<BlinkEffect>();
    blink->eyes.emplace_back(closed);
    blink->Backeyes.emplace_back(open);
    blink->random = [this] {
      if (script.empty()) return 0.5f;
      const float v = script.front();
      script.pop_front();
      return v;
    };
  }
  ~BlinkEffectTest() override {
    BlinkEffect::Instance.reset();
    BlinkEffect::instance.reset();
  }

  void show(std::deque<float> phases) {
    script = std::move(phases);
    face.setActive(true);
  }
  bool eyesOpen() const {
    EXPECT_EQ(closed->color().w + open->color().w, 1.f) << "exactly one of the two sprites shows";
    return open->color().w == 1.f;
  }
  // Frames until the eyes change, at most `limit`.
  int framesUntilSwitch(int limit = 200) {
    const bool was = eyesOpen();
    int n = 0;
    while (eyesOpen() == was && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }

  std::deque<float> script;
  GameObject& face = GameObject::create("Face");
  SpriteRenderer* closed = nullptr;
  SpriteRenderer* open = nullptr;
  BlinkEffect* blink = nullptr;
};

TEST_F(BlinkEffectTest, EyesStayOpenAndClosedForTheRandomTimesInTurn) {
  show({0.25f, 0.5f, 0.1f});
  // The first cycle starts as the face is enabled: eyes open, in white.
  EXPECT_TRUE(eyesOpen());
  EXPECT_EQ(closed->color(), Vec4(1.f, 1.f, 1.f, 0.f));
  EXPECT_FLOAT_EQ(blink->time, 0.25f);
  EXPECT_EQ(framesUntilSwitch(), 15);  // 0.25 s of 1/60 s frames
  EXPECT_FALSE(eyesOpen());
  EXPECT_FLOAT_EQ(blink->time, 0.5f);
  EXPECT_EQ(framesUntilSwitch(), 30);
  EXPECT_TRUE(eyesOpen());
  EXPECT_EQ(framesUntilSwitch(), 6);
  EXPECT_EQ(BlinkEffect::Instance.get(), blink);
  frames(1);
  EXPECT_EQ(BlinkEffect::instance.get(), blink);
}

TEST_F(BlinkEffectTest, AZeroWaitSwitchesAgainInTheNextFrame) {
  show({0.f, 0.f});
  frames(1);
  EXPECT_FALSE(eyesOpen());
  frames(1);
  EXPECT_TRUE(eyesOpen());
}

TEST_F(BlinkEffectTest, ScaledTimeFrozenHoldsTheEyes) {
  engine.time().timeScale = 0.0;
  show({0.1f});
  frames(60);
  EXPECT_TRUE(eyesOpen());
}

TEST_F(BlinkEffectTest, ForceCloseFreezesTheEyesShutAfterTheRunningPhaseAndEnableStartsThemAgain) {
  show({0.5f, 0.2f});
  frames(3);
  blink->forceCloseEyes();
  EXPECT_FALSE(eyesOpen());
  frames(60);  // the open phase ends by closing the eyes; the next cycle stops at once
  EXPECT_FALSE(eyesOpen());
  EXPECT_TRUE(blink->StopBlinkEffect);

  blink->enableEyes();
  EXPECT_FALSE(blink->StopBlinkEffect);
  EXPECT_TRUE(eyesOpen());
}

TEST_F(BlinkEffectTest, EnableEyesWhileBlinkingStartsNothingButBlinkAddsACycle) {
  show({0.5f});
  blink->enableEyes();
  EXPECT_EQ(framesUntilSwitch(), 30) << "no second cycle";

  // A second cycle beside the first switches the eyes on its own schedule.
  script = {0.1f};
  blink->Blink();
  EXPECT_TRUE(eyesOpen());
  EXPECT_EQ(framesUntilSwitch(), 6);
}

TEST_F(BlinkEffectTest, DisablingStopsTheCyclesAndEnablingStartsOne) {
  show({0.1f});
  face.setActive(false);
  frames(30);
  EXPECT_TRUE(eyesOpen()) << "nothing switched while disabled";
  script = {0.2f};
  face.setActive(true);
  EXPECT_EQ(framesUntilSwitch(), 12);
}

TEST_F(BlinkEffectTest, TurnOffHidesItsObject) {
  show({});
  GameObject& extra = GameObject::create("Extra");
  blink->GetObject = &extra;
  blink->TURNoFF();
  EXPECT_FALSE(extra.activeSelf());
}

TEST(OnObjectTest, ShowsTheJoystickWhenItsObjectIsEnabled) {
  Engine engine;
  GameObject& stick = GameObject::create("Joystick");
  stick.setActive(false);
  GameObject& root = GameObject::create("Level");
  root.setActive(false);
  root.addComponent<OnObject>().JoyStick = &stick;
  EXPECT_FALSE(stick.activeSelf());
  root.setActive(true);
  EXPECT_TRUE(stick.activeSelf());
}

}  // namespace
}  // namespace spruce::test
