// The click bar, the level-4 controller and its pick-ups, the key contacts
// and the keyboard set-up, on a small world: a bar image, a controller with a
// handle, a water surface and a button, crumbs and keys with colliders.
#include <gtest/gtest.h>

#include "game/interaction/PlayerController.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/BarFillOnClick.h"
#include "game/levels/ForceOnStay.h"
#include "game/levels/KeboardLevelHandler.h"
#include "game/levels/Level4Handler.h"
#include "game/levels/PickItems.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/ShellCalls.h"
#include "interaction/InteractionFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace spruce::test {
namespace {

// Shared world for the fixtures below. It gives the gameplay handler three hidden bars and keeps a
// separate fill image for the click bar, so showing or hiding CustomBar does not touch the fill
// under test.
class ClickBarWorld : public InteractionTest {
 protected:
  ClickBarWorld() {
    // Both instances are static and outlast a single test. They are emptied first because a full
    // bar behaves differently when a level-4 controller is present.
    BarFillOnClick::Instance.reset();
    Level4Handler::Instnace.reset();
    Canvas& canvas = createCanvas("Bars");
    for (Ref<GameObject> GamePlayHandler::*bar :
         {&GamePlayHandler::CustomBar, &GamePlayHandler::DemoBar, &GamePlayHandler::Layersbar}) {
      GameObject& back = createUiObject("Bar", canvas.transform());
      // The fill has to be child 0 of its bar, since layersFill and the completion test look it up
      // by that index.
      createImage("Fill", back.transform()).setFillAmount(0.f);
      // Bars start hidden, so a bar that is later shown must have been switched on by the code
      // under test or by the test itself.
      back.setActive(false);
      gameplay->*bar = &back;
    }
    fill = &createImage("ClickFill", canvas.transform());
    fill->setFillAmount(0.f);
  }

  BarFillOnClick& makeBar(int steps) {
    BarFillOnClick& bar = GameObject::create("Bar").addComponent<BarFillOnClick>();
    bar.fillImage = fill;
    bar.maxClicks = steps;
    return bar;
  }
  int completions() { return preferences().getInt(prefs::kLevelsCompleted); }
  bool shown(Ref<GameObject> GamePlayHandler::*bar) { return (gameplay->*bar)->activeSelf(); }
  float layersFill() { return gameplay->Layersbar->transform().child(0)->gameObject().getComponent<Image>()->fillAmount(); }

  Image* fill = nullptr;
};

// --- BarFillOnClick ---

using ClickBarTest = ClickBarWorld;

TEST_F(ClickBarTest, AStepFillsAtHalfABarASecondAndEndsExactlyOnItsTarget) {
  BarFillOnClick& bar = makeBar(5);
  bar.OnButtonClick();
  run(0.2);
  EXPECT_NEAR(fill->fillAmount(), 0.1f, 0.01f) << "0.5 a second";
  // At 0.5 a second, 0.45 s would give 0.225. Reading exactly 0.2 shows that the fill is held at
  // its target and does not overshoot.
  run(0.25);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.2f) << "a step of the default five takes 0.4 s and stops on 1/5";
  EXPECT_EQ(bar.clickCount, 1);
}

TEST_F(ClickBarTest, AStepDuringTheFillRestartsItTowardsTheNewTarget) {
  BarFillOnClick& bar = makeBar(4);
  bar.OnButtonClick();
  run(0.1);
  bar.OnButtonClick();
  // The clicks aim at 1/4 and then 2/4. After 0.6 s in all the fill is near 0.3, which it could
  // not reach had it halted at the first target. It arrives at 0.5 after about 1 s.
  run(0.5);
  EXPECT_GT(fill->fillAmount(), 0.25f) << "the first target is passed, not stopped at";
  run(1.0);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

// One way for a full bar to end. level4part2 is read only when level4Present is true, because
// without a controller there is nothing to set it on.
struct FullBarCase {
  const char* label;
  bool level4Present;
  bool level4part2;
  bool expectsPart2;
};

class FullBarTest : public ClickBarWorld, public ::testing::WithParamInterface<FullBarCase> {};

// The full bar acts once, whichever way: the later steps are past maxClicks.
TEST_P(FullBarTest, ActsOnceAndIgnoresLaterSteps) {
  const FullBarCase& c = GetParam();
  GameObject& player = GameObject::create("Player");
  if (c.level4Present) {
    Level4Handler& level = GameObject::create("Level4").addComponent<Level4Handler>();
    // Notuse keeps the controller's start from showing bars or replacing maxClicks, so the two
    // steps given to makeBar below stay in force and only the reaction to the full bar is tested.
    level.Notuse = true;
    level.Level4part2 = c.level4part2;
    level.Player = &player;
  }
  BarFillOnClick& bar = makeBar(2);
  bar.OnButtonClick();
  bar.OnButtonClick();
  run(2.1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f) << "a full bar takes 2 s, however many steps";
  // The bar is already at 2 of 2. A click that got through would raise clickCount to 3, and a
  // second reaction would show up as a second completion.
  for (int i = 0; i < 3; ++i) bar.OnButtonClick();
  run(2.0);
  EXPECT_EQ(bar.clickCount, 2);
  if (c.expectsPart2) {
    EXPECT_EQ(completions(), 0);
    EXPECT_FALSE(shown(&GamePlayHandler::CustomBar)) << "part 2 hides the click bar";
    EXPECT_TRUE(player.transform().localPosition() != Vec3(0.f)) << "the character is on its way to the sink";
  } else {
    EXPECT_EQ(completions(), 1) << "the level completes once, at once";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FullBarTest,
                         ::testing::Values(FullBarCase{"sink part next", true, true, true},
                                           FullBarCase{"keyboard mode completes", true, false, false},
                                           FullBarCase{"no level-4 controller completes", false, false, false}),
                         CaseName());

// Zero steps is an edge case twice over: a step's share of 1/0 has no value, and 0 of 0 could pass
// for a full bar. The click must therefore change neither the count nor the fill, and must not
// complete the level.
TEST_F(ClickBarTest, ABarOfNoStepsTakesNone) {
  BarFillOnClick& bar = makeBar(0);
  bar.OnButtonClick();
  run(1.0);
  EXPECT_EQ(bar.clickCount, 0);
  EXPECT_EQ(fill->fillAmount(), 0.f);
  EXPECT_EQ(completions(), 0);
}

// --- Level4Handler ---

class Level4Test : public ClickBarWorld {
 protected:
  // Builds the whole level without stepping a frame. A test can still change the controller's
  // fields afterwards, as the Notuse test does, and the start in the first frame acts on those
  // values.
  Level4Test() {
    Engine::BuildScope scope;
    bar = &makeBar(5);
    GameObject& root = GameObject::create("Level4");
    level = &root.addComponent<Level4Handler>();
    // Differs from the bar's five steps on purpose of the check: maxClicks reads 3 if the start
    // copied this value and 5 if it left the bar alone.
    level->LevelCompleteValue = 3;
    level->Level4part2 = true;
    // One water height for each press. The water starts at 0.5 and goes to 0.3, 0.2 and 0.1 while
    // Counter reads 0, 1 and 2.
    level->Layer_pos = {0.3f, 0.2f, 0.1f};
    handle = &GameObject::create("Handler", &root.transform());
    // The handle's animator is off at rest, which lets animating() tell whether a water step is
    // playing.
    handle->addComponent<Animator>().setEnabled(false);
    water = &GameObject::create("Water", &root.transform());
    water->transform().setLocalPosition({0.f, 0.5f, 0.f});
    button = &createButton("Levelbutton", createCanvas("Controls").transform());
    button->gameObject().setActive(false);
    player = &GameObject::create("Player", &root.transform());
    // The full bar must strip the collider, the body and the controller from the player, so all
    // three have to be there to begin with.
    player->addComponent<CapsuleCollider>();
    player->addComponent<Rigidbody>().setUseGravity(false);
    player->addComponent<PlayerController>();
    tool = &GameObject::create("Tool", &root.transform());
    tool->addComponent<Rigidbody>().setKinematic(true);
    tool->addComponent<SmoothDrag3DObject>();
    tool->addComponent<BoxCollider>();
    first = &GameObject::create("Part3First", &root.transform());
    first->setActive(false);
    box = &GameObject::create("Box", &root.transform());
    box->setActive(false);
    mainLayer = &GameObject::create("Mainlayer", &root.transform());
    mainLayer->setActive(false);
    pointer = &GameObject::create("Pointer", &root.transform());
    pointer->setActive(false);
    level->Handler = handle;
    level->Waterlayer = water;
    level->Levelbutton = &button->gameObject();
    level->Player = player;
    level->MainPlayer = tool;
    level->Part3 = {first};
    level->Boxes = {box};
    level->Mainlayer = mainLayer;
    level->pointer = pointer;
  }

  // Taps the button as the scene binds it, then lets `seconds` pass.
  void press(double seconds) {
    // Calls the handler directly instead of going through the button. The water tests can thus
    // press without filling the bar first, while the button object is still inactive.
    level->WaterDown();
    run(seconds);
  }
  bool animating() { return handle->getComponent<Animator>()->enabled(); }

  BarFillOnClick* bar = nullptr;
  Level4Handler* level = nullptr;
  GameObject *handle = nullptr, *water = nullptr, *player = nullptr, *tool = nullptr, *first = nullptr, *box = nullptr,
             *mainLayer = nullptr, *pointer = nullptr;
  Button* button = nullptr;
};

TEST_F(Level4Test, StartBlocksToolsSetsTheStepsAndShowsOnlyTheClickBar) {
  frames(1);
  // ForUI blocks the tools. It stays set through the water steps and is cleared only once the
  // handle has left, as the completion test checks.
  EXPECT_TRUE(GameManager::Instance()->ForUI);
  EXPECT_EQ(bar->maxClicks, 3);
  EXPECT_TRUE(shown(&GamePlayHandler::CustomBar));
  EXPECT_FALSE(shown(&GamePlayHandler::DemoBar));
  EXPECT_FALSE(shown(&GamePlayHandler::Layersbar));
  EXPECT_EQ(Level4Handler::Instnace.get(), level);
}

TEST_F(Level4Test, WithNotuseTheStartLeavesEverythingAlone) {
  level->Notuse = true;
  // The fixture hides this bar, so it is shown here first. Otherwise a start that wrongly hid it
  // would go unnoticed.
  gameplay->DemoBar->setActive(true);
  frames(1);
  EXPECT_FALSE(GameManager::Instance()->ForUI);
  EXPECT_EQ(bar->maxClicks, 5);
  EXPECT_FALSE(shown(&GamePlayHandler::CustomBar));
  EXPECT_TRUE(shown(&GamePlayHandler::DemoBar));
}

TEST_F(Level4Test, TheFullBarTakesThePlayerToTheSinkAndTheHandleIn) {
  frames(1);
  for (int i = 0; i < 3; ++i) bar->OnButtonClick();
  run(2.0);
  EXPECT_TRUE(button->gameObject().activeSelf());
  EXPECT_TRUE(mainLayer->activeSelf());
  run(0.1);
  EXPECT_EQ(player->getComponent<PlayerController>(), nullptr) << "the character is no longer steerable";
  EXPECT_EQ(player->getComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(player->getComponent<CapsuleCollider>(), nullptr);
  // The fill takes 2 s and the handle lands 2.5 s later, at about 4.5 s. The checks fall on either
  // side of that, at 4.3 s and 4.7 s.
  run(2.2);
  EXPECT_FALSE(pointer->activeSelf()) << "the handle lands 2.5 s after the full bar";
  run(0.4);
  EXPECT_TRUE(pointer->activeSelf());
  const Vec3 h = handle->transform().localPosition();
  EXPECT_NEAR(glm::distance(h, Vec3(163.419f, 18.922f, 104.8537f)), 0.f, 1e-3f);
  EXPECT_NEAR(glm::distance(player->transform().localPosition(), Vec3(-24.271f, 0.934f, 17.027f)), 0.f, 1e-3f);
}

TEST_F(Level4Test, APressDuringAWaterStepIsIgnoredAndTheLastStepStartsPart3) {
  frames(1);
  press(0.5);
  EXPECT_TRUE(animating());
  // This press comes 0.5 s into the first step. Were it accepted, Counter would move to 1 and the
  // sink sound could play twice.
  press(0.1);
  EXPECT_EQ(level->Counter, 0) << "a press while a step plays is ignored";
  run(2.5);
  EXPECT_FALSE(animating());
  EXPECT_FLOAT_EQ(water->transform().localPosition().y, 0.3f);
  EXPECT_TRUE(log->contains("Before03", LogLevel::Info));
  EXPECT_EQ(effects(), (std::vector<std::string>{"SinkSound"}));
  // Each press is given 3.1 s, enough for the step to end and Clickblock to clear. With a shorter
  // wait the next press would be ignored and Counter would fall short of 2.
  press(3.1);
  press(3.1);
  EXPECT_EQ(level->Counter, 2);
  EXPECT_FLOAT_EQ(water->transform().localPosition().y, 0.1f);
  EXPECT_TRUE(log->contains("After23", LogLevel::Info));
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(box->activeSelf());
  EXPECT_TRUE(shown(&GamePlayHandler::Layersbar));
  // Layer_pos has three entries, so a fourth step would need index 3, past the end. The block that
  // stays set is what prevents it.
  press(3.1);
  EXPECT_EQ(level->Counter, 2) << "the block stays set after the last step";
}

TEST_F(Level4Test, WaterStepsWaitInRealTimeWhileTheWaterFollowsScaledTime) {
  frames(1);
  press(0.1);
  // Time is stopped 0.1 s into the step, before the water has begun to move, so its height stays
  // at the starting 0.5. The handle's animator and Clickblock still finish, because their waits do
  // not depend on the time scale.
  shell::setTimeScale(0.0);
  run(3.0);
  EXPECT_FALSE(animating()) << "the waits ran on real time";
  EXPECT_FALSE(level->Clickblock);
  EXPECT_FLOAT_EQ(water->transform().localPosition().y, 0.5f) << "the water tween stands still";
}

TEST_F(Level4Test, TheCompletionTestIsArmedOnly3sAfterTheHandleLeavesThenCompletesOnce) {
  frames(1);
  // 0.95 already counts as full for the completion test. It is set before the water steps to show
  // that a full bar alone does not end the level while the test is unarmed.
  gameplay->Layersbar->transform().child(0)->gameObject().getComponent<Image>()->setFillAmount(0.95f);
  for (int i = 0; i < 3; ++i) press(3.1);
  EXPECT_TRUE(GameManager::Instance()->ForUI);
  run(1.0);
  EXPECT_FALSE(GameManager::Instance()->ForUI) << "the handle has left by now";
  // This is 3.5 s after the last press's wait. The handle left within the first second of that
  // span, so arming 3 s after it falls between this check and the one at 4.5 s.
  run(2.5);
  EXPECT_FALSE(level->LevelcompleteCheck);
  EXPECT_NE(tool->getComponent<SmoothDrag3DObject>(), nullptr) << "not armed yet, though the bar is full";
  run(1.0);
  // Losing the drag component marks the start of the exit sequence: the tool can no longer be
  // moved, and the completion is counted only after the exit moves.
  EXPECT_EQ(tool->getComponent<SmoothDrag3DObject>(), nullptr);
  EXPECT_FALSE(mainLayer->activeSelf());
  EXPECT_EQ(completions(), 0) << "the exit moves take 2 s";
  run(2.2);
  EXPECT_EQ(completions(), 1);
  run(3.0);
  EXPECT_EQ(completions(), 1);
  EXPECT_NEAR(glm::distance(first->transform().localPosition(), Vec3(-23.909f, 1.854272f, 16.467f)), 0.f, 1e-3f);
}

// --- PickItems ---

class PickItemsTest : public ClickBarWorld {
 protected:
  // A robot at the origin with a trigger sphere of radius 0.5. Run starts true and Pick false, and
  // a pick-up swaps the two until the item has arrived.
  PickItemsTest() {
    Engine::BuildScope scope;
    bar = &makeBar(5);
    GameObject& robot = GameObject::create("Robot");
    robot.addComponent<SphereCollider>(0.5f).setTrigger(true);
    pick = &robot.addComponent<PickItems>();
    point = &GameObject::create("Point", &robot.transform());
    pick->Point = point;
    pick->Level4 = true;
    animator = &robot.addComponent<Animator>();
    animator->addBool("Run", true);
    animator->addBool("Pick");
    pick->PlayerAnimator = animator;
  }
  GameObject& item(const char* name, const char* tag, Vec3 at) {
    GameObject& o = GameObject::create(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    // The scale of 2 turns the 0.2 box into one 0.4 wide and makes the shrink to 0.1 easy to tell
    // from an unchanged item.
    o.transform().setLocalScale(Vec3(2.f));
    o.addComponent<BoxCollider>(Vec3(0.2f)).setTrigger(true);
    return o;
  }

  BarFillOnClick* bar = nullptr;
  PickItems* pick = nullptr;
  GameObject* point = nullptr;
  Animator* animator = nullptr;
};

TEST_F(PickItemsTest, AnItemIsCountedOnceAndFliesToThePointShrinking) {
  GameObject& crumb = item("Crumb", "Item", {0.2f, 0.f, 0.f});
  frames(2);
  EXPECT_EQ(bar->clickCount, 1);
  EXPECT_TRUE(pick->Picked);
  EXPECT_TRUE(animator->getBool("Pick"));
  EXPECT_FALSE(animator->getBool("Run"));
  EXPECT_EQ(effects(), (std::vector<std::string>{"Itempickup"}));
  run(0.6);
  EXPECT_FALSE(pick->Picked);
  EXPECT_TRUE(animator->getBool("Run"));
  EXPECT_EQ(crumb.transform().parent(), &point->transform());
  EXPECT_NEAR(glm::length(crumb.transform().localPosition()), 0.f, 1e-4f);
  EXPECT_NEAR(crumb.transform().localScale().x, 0.1f, 1e-4f);
  EXPECT_EQ(crumb.getComponent<BoxCollider>(), nullptr);
  run(1.0);
  EXPECT_EQ(bar->clickCount, 1) << "its collider is gone: it is never counted again";
}

TEST_F(PickItemsTest, OnlyItemsCountAndNotWhileAPickUpPlays) {
  item("Sock", "Untagged", {0.1f, 0.f, 0.f});
  item("Crumb1", "Item", {0.2f, 0.f, 0.f});
  frames(2);
  // Created only after Crumb1 has set Picked, so its one entry into the trigger falls within the
  // busy time and is spent without a count.
  GameObject& late = item("Crumb2", "Item", {-0.2f, 0.f, 0.f});
  frames(2);
  EXPECT_EQ(bar->clickCount, 1) << "the busy pick-up turns the second crumb away";
  EXPECT_NE(late.getComponent<BoxCollider>(), nullptr) << "it stays to be picked up on a later touch";
  run(0.5);
  EXPECT_EQ(bar->clickCount, 1) << "staying in the trigger is not a new touch";
  // Only a new entry counts, so the crumb has to leave the sphere and return. The two frames at x
  // = 5 let the physics notice that it has left.
  late.transform().setPosition({5.f, 0.f, 0.f});
  frames(2);
  late.transform().setPosition({-0.2f, 0.f, 0.f});
  frames(2);
  EXPECT_EQ(bar->clickCount, 2);
}

// --- ForceOnStay ---

class ForceOnStayTest : public ClickBarWorld {
 protected:
  // The brush is a trigger box reaching 0.2 to each side of the origin. Keys placed at x = 0.1 and
  // -0.1 lie inside it from the first step.
  ForceOnStayTest() {
    Engine::BuildScope scope;
    bar = &makeBar(10);
    GameObject& tool = GameObject::create("Brush");
    tool.addComponent<BoxCollider>(Vec3(0.4f)).setTrigger(true);
    sweep = &tool.addComponent<ForceOnStay>();
  }
  GameObject& key(const char* name, Vec3 at, bool animated) {
    GameObject& o = GameObject::create(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>(Vec3(0.2f));
    // A key's animator starts disabled, so an enabled one marks a popped key. An object without an
    // animator is no key to the brush.
    if (animated) o.addComponent<Animator>().setEnabled(false);
    return o;
  }
  BarFillOnClick* bar = nullptr;
  ForceOnStay* sweep = nullptr;
};

TEST_F(ForceOnStayTest, AnAnimatedObjectPopsOnceAndOthersAreIgnored) {
  GameObject& plain = key("Mug", {0.1f, 0.f, 0.f}, false);
  GameObject& k = key("Key", {-0.1f, 0.f, 0.f}, true);
  frames(2);
  EXPECT_EQ(bar->clickCount, 1);
  EXPECT_TRUE(k.getComponent<Animator>()->enabled());
  EXPECT_NE(plain.getComponent<BoxCollider>(), nullptr);
  // The pop has two stages: the count and the animation come on contact, while the collider goes
  // later, within this half second. ColliderGEt is then false again, ready for another key.
  run(0.5);
  EXPECT_EQ(k.getComponent<BoxCollider>(), nullptr);
  EXPECT_FALSE(sweep->ColliderGEt);
  EXPECT_EQ(bar->clickCount, 1) << "staying changes nothing";
}

TEST_F(ForceOnStayTest, TwoKeysEnteringInOneStepCountOnce) {
  GameObject& a = key("KeyA", {0.1f, 0.f, 0.f}, true);
  GameObject& b = key("KeyB", {-0.1f, 0.f, 0.f}, true);
  run(0.5);
  EXPECT_EQ(bar->clickCount, 1);
  // Exactly one animator may be running. Which key wins depends on the order the contacts are
  // reported in, so the test does not name it.
  EXPECT_NE(a.getComponent<Animator>()->enabled(), b.getComponent<Animator>()->enabled());
}

// --- KeboardLevelHandler ---

TEST_F(ClickBarTest, TheKeyboardLevelShowsTheClickBarAndCompletesOnAFullBar) {
  {
    Engine::BuildScope scope;
    makeBar(5);
    GameObject& root = GameObject::create("Level12");
    Level4Handler& level4 = root.addComponent<Level4Handler>();
    level4.Notuse = true;
    // Set against the expected result: the keyboard set-up has to clear it, or the full bar would
    // lead to the sink part instead of completing the level.
    level4.Level4part2 = true;
    KeboardLevelHandler& keyboard = root.addComponent<KeboardLevelHandler>();
    keyboard.DemoBar = gameplay->DemoBar;
    keyboard.Notuse = gameplay->Layersbar;
    keyboard.Use = gameplay->CustomBar;
    keyboard.CompleteValue = 2;
    // Each bar starts in the opposite state to the one expected, so all three checks below need
    // the set-up to have acted.
    gameplay->DemoBar->setActive(true);
    gameplay->Layersbar->setActive(true);
    gameplay->CustomBar->setActive(false);
  }
  frames(1);
  EXPECT_FALSE(shown(&GamePlayHandler::DemoBar));
  EXPECT_FALSE(shown(&GamePlayHandler::Layersbar));
  EXPECT_TRUE(shown(&GamePlayHandler::CustomBar));
  EXPECT_FALSE(Level4Handler::Instnace->Level4part2);
  EXPECT_EQ(BarFillOnClick::Instance->maxClicks, 2);
  BarFillOnClick::Instance->OnButtonClick();
  BarFillOnClick::Instance->OnButtonClick();
  run(2.1);
  EXPECT_EQ(completions(), 1) << "a full bar completes the level though a level-4 controller is present";
}

}  // namespace
}  // namespace spruce::test
