// The blink: two sprites swapped at random 0 to 1 s intervals, frozen shut
// and started again through the public operations.
#include <gtest/gtest.h>

#include "InteractionFixture.h"
#include "game/interaction/BlinkEffect.h"
#include "game/interaction/OnObject.h"

namespace spruce::test {
namespace {

class BlinkEffectTest : public InteractionTest {
 protected:
  BlinkEffectTest() {
    // The references below are filled in while the scope is open. The first test finds the eyes
    // open without running a frame, so the component has started with these fields set by the time
    // the constructor returns.
    Engine::BuildScope scope;
    GameObject& face = GameObject::create("Face");
    shut = &GameObject::create("Shut", &face.transform()).addComponent<SpriteRenderer>();
    open = &GameObject::create("Open", &face.transform()).addComponent<SpriteRenderer>();
    // A tint and alpha that differ from white, so the first test can see them being replaced.
    shut->setColor({1.f, 0.2f, 0.2f, 0.5f});
    blink = &face.addComponent<BlinkEffect>();
    blink->eyes = {shut};
    blink->Backeyes = {open};
    other = &GameObject::create("Mascot");
    blink->GetObject = other;
  }
  // Exactly one sprite is opaque and the other fully transparent. Both this and eyesShut are false
  // for any mix of the two.
  bool eyesOpen() const { return open->color().w == 1.f && shut->color().w == 0.f; }
  bool eyesShut() const { return open->color().w == 0.f && shut->color().w == 1.f; }
  // Switches between open and shut seen over `seconds`.
  int switches(double seconds) {
    // Samples once per frame, so two switches inside the same frame go unseen. Ten seconds are 600
    // samples.
    int n = 0;
    bool was = eyesOpen();
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      frames(1);
      if (eyesOpen() != was) ++n;
      was = eyesOpen();
    }
    return n;
  }

  SpriteRenderer *shut = nullptr, *open = nullptr;
  BlinkEffect* blink = nullptr;
  GameObject* other = nullptr;
};

TEST_F(BlinkEffectTest, OpensAtOnceInWhiteAndKeepsBlinking) {
  EXPECT_TRUE(eyesOpen());
  EXPECT_EQ(Vec3(shut->color()), Vec3(1.f)) << "the scene's tint is replaced by white";
  EXPECT_EQ(BlinkEffect::Instance.get(), blink);
  // The intervals are random, so the test can rely on a lower bound alone and not on an exact
  // count.
  EXPECT_GE(switches(10.0), 10) << "open and shut for at most 1 s each";
  EXPECT_TRUE(eyesOpen() || eyesShut());
  EXPECT_EQ(BlinkEffect::instance.get(), blink);
}

TEST_F(BlinkEffectTest, ForceCloseFreezesTheEyesShutAfterTheCurrentPhase) {
  frames(1);
  blink->forceCloseEyes();
  EXPECT_TRUE(eyesShut());
  // Longer than two intervals of at most 1 s, so a wait that was running at the call has run out
  // before the switches are counted.
  run(2.1);
  EXPECT_TRUE(eyesShut());
  EXPECT_EQ(switches(3.0), 0);
  blink->enableEyes();
  // Opens the eyes in the call itself; no frame runs in between.
  EXPECT_TRUE(eyesOpen());
  EXPECT_GT(switches(5.0), 2);
}

TEST_F(BlinkEffectTest, EnableEyesWhileBlinkingStartsNothingAndBlinkAddsACycle) {
  frames(1);
  const int alone = switches(20.0);
  blink->enableEyes();
  const int stillAlone = switches(20.0);
  blink->Blink();
  const int doubled = switches(20.0);
  // The limits leave room for chance. With 40 switches alone, the second run must stay below 60,
  // and if that is 40 as well, the run with two cycles must exceed 50.
  EXPECT_LT(stillAlone, alone * 3 / 2);
  EXPECT_GT(doubled, stillAlone + stillAlone / 4) << "a second cycle switches the eyes more often";
}

TEST_F(BlinkEffectTest, TurnOffHidesItsObject) {
  blink->TURNoFF();
  EXPECT_FALSE(other->activeSelf());
}

TEST_F(BlinkEffectTest, OnObjectShowsTheJoystickWhenEnabled) {
  GameObject& stick = GameObject::create("Joystick");
  stick.setActive(false);
  GameObject& root = GameObject::create("Level");
  // Inactive while the component is added, so JoyStick is assigned before it is first enabled.
  root.setActive(false);
  root.addComponent<OnObject>().JoyStick = &stick;
  EXPECT_FALSE(stick.activeSelf());
  // Activating the parent object is what enables the component and triggers the change.
  root.setActive(true);
  EXPECT_TRUE(stick.activeSelf());
}

}  // namespace
}  // namespace spruce::test
