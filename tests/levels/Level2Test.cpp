/*
 * Plays a two-tool level by setting the bar's fill directly and stepping frames, then checks the
 * tools, camera, layers and completion count. The script waits out the first second, ends stage
 * one when the bar passes 0.85, and runs a transition chosen by CarLevel. Stage two ends when the
 * bar runs low, and an end flag then picks where the second tool goes before the level completes.
 * Tests set CarLevel and the flags before stepping frames, and call finishStage1 before
 * finishStage2.
 */
#include "game/levels/Level2.h"

#include "TwoToolFixture.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/TargetGroup.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Image.h"

namespace spruce::test {
namespace {

// Index into the controller's per-level lists. It is separate from CarLevel: the variant with
// CarLevel 4 still parks its tool at entry 3.
constexpr int kLevel = 3;
const Vec3 kParking{9.f, 1.f, 2.f};
const Vec3 kCameraEnd{0.5f, 2.f, -8.f};

// One two-tool level, scripted as the scene sets it up: the first tool out,
// the second hidden and blocked, a virtual camera, a camera group and the
// bar, which the tests fill and empty by hand. The gameplay controller
// is in testing mode, with a parking spot and a camera end position for the
// level.
class Level2Test : public TwoToolTest {
 protected:
  Level2Test() {
    makeCamera({0.f, 2.f, -10.f});
    makeSoundManager();
    // The scope lasts until the constructor returns, so the whole level, the script's references
    // included, is wired up inside it.
    Engine::BuildScope scope;
    GameObject& controller = GameObject::create("GamePlay");
    gameplay = &controller.addComponent<GamePlayHandler>();
    gameplay->Testing = true;
    gameplay->CurrentLevel = kLevel;
    GameObject& spot = GameObject::create("ToolParking");
    spot.transform().setPosition(kParking);
    // One more than the index, so that entry 3 exists; the entries before it stay empty.
    gameplay->ScreenOutToolPosition.resize(kLevel + 1);
    gameplay->ScreenOutToolPosition[kLevel] = &spot;
    gameplay->LevelComp_Cam_pos.assign(kLevel + 1, Vec3(0.f));
    gameplay->LevelComp_Cam_pos[kLevel] = kCameraEnd;

    GameObject& root = GameObject::create("Level");
    GameObject& tools = GameObject::create("Tools", &root.transform());
    // The offset makes local and world positions differ, so a tool sent to the right numbers in
    // the wrong space fails: the world spot (9, 1, 2) is (8, 1, 2) in here.
    tools.transform().setLocalPosition({1.f, 0.f, 0.f});
    firstTool = &GameObject::create("FoamGun", &tools.transform());
    firstTool->transform().setLocalPosition({0.5f, 0.5f, 0.f});
    GameObject::create("Foam", &firstTool->transform());
    firstDrag = &firstTool->addComponent<SmoothDrag3DObject>();

    secondTool = &GameObject::create("WaterGun", &tools.transform());
    secondTool->transform().setLocalPosition({4.f, 0.5f, 0.f});
    // Child order matters: the tests reach the effect as child 0 and the hint as child 1.
    GameObject::create("Splash", &secondTool->transform()).setActive(false);
    GameObject::create("Hint", &secondTool->transform()).setActive(false);
    secondDrag = &secondTool->addComponent<SmoothDrag3DObject>();
    secondDrag->ClickBlock = true;
    contact = &secondTool->addComponent<BoxCollider>(Vec3(0.3f));
    secondTool->setActive(false);

    GameObject& cameraObject = GameObject::create("LevelCamera", &root.transform());
    cameraObject.transform().setLocalPosition({0.f, 2.f, -10.f});
    shot = &cameraObject.addComponent<VirtualCamera>();
    group = &GameObject::create("CameraGroup", &root.transform()).addComponent<TargetGroup>();
    // Slot 0 starts with the root at weight 0, so the group variant can be seen to put the second
    // tool there at weight 1.
    group->addTarget(&root, 0.f);

    mainLayer = &GameObject::create("MainLayer", &root.transform());
    demoLayer = &GameObject::create("Demolayer", &root.transform());
    bar = &GameObject::create("Bar").addComponent<Image>();
    bar->setFillAmount(0.f);

    // CarLevel and the end flags are left for each test to choose.
    script = &root.addComponent<Level2>();
    script->MainLayer = mainLayer;
    script->Demolayer = demoLayer;
    script->Tools = {firstTool, secondTool};
    script->VRCamers = {&cameraObject};
    script->Bar = bar;
    script->CameraScript = group;
  }

  // Rounds to the nearest frame at 60 a second, so 1.1 seconds is 66 frames even if the product
  // falls just short of a whole number.
  void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Past the first second, then over the stage 1 mark, then through the transition.
  void finishStage1() {
    run(1.1);
    bar->setFillAmount(0.9f);
    run(1.5);
  }
  void finishStage2() {
    // 0.15 is below the stage two mark, while 0.21 is still above it. One frame is enough for the
    // script to notice; the second tool's last move is still to come.
    bar->setFillAmount(0.15f);
    frames(1);
  }
  // Compares by distance, so the tolerance covers the three axes together, and prints the actual
  // position on failure.
  static void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.f, 1e-4f) << "at (" << actual.x << ", " << actual.y << ", "
                                                             << actual.z << ")";
  }

  GamePlayHandler* gameplay = nullptr;
  GameObject* firstTool = nullptr;
  GameObject* secondTool = nullptr;
  SmoothDrag3DObject* firstDrag = nullptr;
  SmoothDrag3DObject* secondDrag = nullptr;
  BoxCollider* contact = nullptr;
  VirtualCamera* shot = nullptr;
  TargetGroup* group = nullptr;
  GameObject* mainLayer = nullptr;
  GameObject* demoLayer = nullptr;
  Image* bar = nullptr;
  Level2* script = nullptr;
};

TEST_F(Level2Test, AFullBarInTheFirstSecondWaitsForTheSecondToPass) {
  script->CarLevel = 1;
  // Set by hand so that the script's first frame can be seen to clear it.
  forUI() = true;
  bar->setFillAmount(1.f);
  frames(1);
  EXPECT_FALSE(forUI());
  // A loop is left playing so that the end of stage one can be seen to stop it.
  SoundManager::instance->PlayLoop(SoundManager::instance->FoamThrow);
  int waited = 0;
  // The cap of 120 frames, two seconds, keeps the test from hanging if Started never turns true.
  while (!script->Started && waited < 120) {
    EXPECT_FALSE(script->Firstpart);
    frames(1);
    ++waited;
  }
  // Allows one and a half frames, 0.025 seconds, either side of the one-second mark.
  EXPECT_NEAR(engine.time().time, 1.0, 1.5 / 60.0);
  EXPECT_FALSE(script->Firstpart);
  // Started is up for a single frame: the next one acts on the full bar, sets Firstpart and clears
  // Started again.
  frames(1);
  EXPECT_TRUE(script->Firstpart);
  EXPECT_FALSE(script->Started);
  EXPECT_EQ(loop1(), "");
  // The transition's opening step waits for the next frame.
  EXPECT_TRUE(script->Secondpart);
  EXPECT_TRUE(demoLayer->activeSelf());
  frames(1);
  EXPECT_FALSE(script->Secondpart);
  EXPECT_FALSE(demoLayer->activeSelf());
}

TEST_F(Level2Test, TheBarMustPassEightyFivePercent) {
  script->CarLevel = 1;
  run(1.1);
  // The mark itself does not count: 0.85 held for 30 frames changes nothing, and 0.851 ends the
  // stage in one frame.
  bar->setFillAmount(0.85f);
  run(0.5);
  EXPECT_FALSE(script->Firstpart);
  bar->setFillAmount(0.851f);
  frames(1);
  EXPECT_TRUE(script->Firstpart);
}

// What the level's virtual camera follows once the transition is over.
enum class Follow { Untouched, SecondTool, Group };

// One CarLevel with the state expected after its transition. firstToolWorld tells whether
// firstToolEnd is a world position or one local to the tools' parent; secondToolEnd is always
// local.
struct VariantCase {
  const char* label;
  int carLevel;
  bool notuseeee;
  Vec3 firstToolEnd;
  bool firstToolWorld;
  Vec3 secondToolEnd;
  Follow follow;
  bool hintShown;
  bool firstToolHidden;
  bool firstToolBlocked;
};

class Level2Variants : public Level2Test, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(Level2Variants, TheTransitionParksTheFirstToolAndReleasesTheSecond) {
  const VariantCase& c = GetParam();
  script->CarLevel = c.carLevel;
  script->Notuseeee = c.notuseeee;
  // Switched on beforehand so that the transition can be seen to turn the effect off, or to leave
  // it on when notuseeee is set.
  firstDrag->Particalon = true;
  run(1.1);
  bar->setFillAmount(0.9f);
  run(0.5);
  // On its way the second tool is out of contact and, unless told otherwise, both tools are blocked.
  EXPECT_FALSE(contact->enabled());
  EXPECT_EQ(firstDrag->ClickBlock, !c.notuseeee);
  EXPECT_EQ(secondDrag->ClickBlock, true);
  EXPECT_EQ(firstDrag->Particalon, c.notuseeee);

  // Two seconds after the bar passed the mark the moves are over, including the variant that moves
  // its camera first.
  run(1.5);
  expectNear(c.firstToolWorld ? firstTool->transform().position() : firstTool->transform().localPosition(),
             c.firstToolEnd);
  expectNear(secondTool->transform().localPosition(), c.secondToolEnd);
  EXPECT_FALSE(secondDrag->ClickBlock);
  EXPECT_TRUE(contact->enabled());
  // The first tool ends up blocked in all the rows, even the one that left it free on the way.
  EXPECT_EQ(firstDrag->ClickBlock, c.firstToolBlocked);
  EXPECT_EQ(firstTool->activeSelf(), !c.firstToolHidden);
  EXPECT_EQ(secondTool->transform().child(1)->gameObject().activeSelf(), c.hintShown);
  EXPECT_TRUE(script->Firstpart);
  EXPECT_FALSE(script->Secondpart);
  switch (c.follow) {
    case Follow::Untouched:
      EXPECT_EQ(shot->followTarget(), nullptr);
      EXPECT_EQ(shot->followGroup(), nullptr);
      break;
    case Follow::SecondTool:
      EXPECT_EQ(shot->followTarget(), secondTool);
      break;
    // The camera follows the group rather than the tool, and the tool has taken over slot 0 at
    // full weight.
    case Follow::Group:
      EXPECT_EQ(shot->followGroup(), group);
      EXPECT_EQ(group->target(0).object.get(), secondTool);
      EXPECT_FLOAT_EQ(group->target(0).weight, 1.f);
      break;
  }
}

// The first two rows share the first tool's end, the next two use the controller's parking spot,
// and CarLevel 5 hides the first tool. The last row repeats CarLevel 5 with the tools left free,
// and only the blocking and the effect on the way differ.
INSTANTIATE_TEST_SUITE_P(
    Variants, Level2Variants,
    ::testing::Values(VariantCase{"car", 1, false, {-3.501f, 0.195f, 0.132f}, false, {-0.962f, 0.38f, 0.f},
                                  Follow::SecondTool, false, false, true},
                      VariantCase{"shoe", 2, false, {-3.501f, 0.195f, 0.132f}, false, {-0.178f, 0.371f, 0.f},
                                  Follow::SecondTool, false, false, true},
                      VariantCase{"dentures", 3, false, kParking, true, {-1.068f, 0.33f, -0.4159999f},
                                  Follow::Group, false, false, true},
                      VariantCase{"tiles", 4, false, kParking, true, {-0.366f, 0.3749782f, -0.624f},
                                  Follow::Untouched, true, false, true},
                      VariantCase{"chain", 5, false, {0.443f, 0.094f, -0.218f}, false,
                                  {-0.1448f, 1.1615f, 0.7936f}, Follow::Untouched, false, true, true},
                      VariantCase{"chain, tools left free", 5, true, {0.443f, 0.094f, -0.218f}, false,
                                  {-0.1448f, 1.1615f, 0.7936f}, Follow::Untouched, false, true, true}));

TEST_F(Level2Test, TheDenturesCameraBacksOffBeforeTheToothBrushComesIn) {
  script->CarLevel = 3;
  run(1.1);
  bar->setFillAmount(0.9f);
  run(0.6);
  // Halfway through the camera's move the brush has not been brought in yet.
  EXPECT_FALSE(secondTool->activeSelf());
  // Now 1.15 seconds in, the camera has arrived and the brush is out but still blocked on its way;
  // another 0.6 seconds sees it released.
  run(0.55);
  expectNear(shot->transform().localPosition(), kCameraEnd);
  EXPECT_TRUE(secondTool->activeSelf());
  EXPECT_TRUE(secondDrag->ClickBlock);
  run(0.6);
  EXPECT_FALSE(secondDrag->ClickBlock);
}

TEST_F(Level2Test, TheDenturesCameraTakesUpTheBrushWithoutAJump) {
  script->CarLevel = 3;
  run(1.1);
  bar->setFillAmount(0.9f);
  Vec3 cameraBefore = shot->transform().position(), brushBefore = secondTool->transform().position();
  // Both positions are taken before each step, so on exit they date from just before the frame in
  // which the group took over. With the extra frame below, the comparison spans two frames, and a
  // jump at the handover would show up in the camera's share.
  for (int i = 0; i < 180 && !shot->followGroup(); ++i) {
    cameraBefore = shot->transform().position();
    brushBefore = secondTool->transform().position();
    frames(1);
  }
  ASSERT_EQ(shot->followGroup(), group);
  frames(1);
  // The camera moves with the group's centre, the brush on its way in, and not by the step to the brush.
  expectNear(shot->transform().position() - cameraBefore, secondTool->transform().position() - brushBefore);
}

// The flag is a pointer to a member, so one test body can set whichever of the script's end flags
// the row names.
struct EndCase {
  const char* label;
  bool Level2::*flag;
  Vec3 target;
};

class Level2Ends : public Level2Test, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Level2Ends, EmptyingTheBarSendsTheSecondToolAwayAndCompletesTheLevel) {
  script->CarLevel = 1;
  // The member access binds tighter than the pointer-to-member operator, so no brackets are
  // needed.
  script->*GetParam().flag = true;
  finishStage1();
  secondDrag->Particalon = true;
  // Half a second just above the mark must not end the stage.
  bar->setFillAmount(0.21f);
  run(0.5);
  EXPECT_FALSE(script->Secondpart);
  finishStage2();
  EXPECT_TRUE(script->Secondpart);
  EXPECT_FALSE(mainLayer->activeSelf());
  EXPECT_EQ(shot->followTarget(), nullptr);
  EXPECT_FALSE(contact->enabled());
  EXPECT_FALSE(secondDrag->Particalon);
  // Completion waits for the tool's move: none is counted on the frame that ends the stage, one is
  // after a further second.
  EXPECT_EQ(completions(), 0);
  run(1.0);
  expectNear(secondTool->transform().localPosition(), GetParam().target);
  EXPECT_EQ(completions(), 1);
  EXPECT_TRUE(forUI());
}

// CarLevel is 1 throughout, so the flag alone decides the target, a position local to the tools'
// parent.
INSTANTIATE_TEST_SUITE_P(Flags, Level2Ends,
                         ::testing::Values(EndCase{"first", &Level2::first, {-2.06f, 0.64f, 3.71f}},
                                           EndCase{"Second", &Level2::Second, {-3.174f, 0.236f, 0.202f}},
                                           EndCase{"Third", &Level2::Third, {-3.501f, 0.195f, 0.132f}},
                                           EndCase{"Foure", &Level2::Foure, {-0.796f, 0.268f, -1.936f}},
                                           EndCase{"Five", &Level2::Five, {-0.668f, 2.016f, 1.918f}}));

TEST_F(Level2Test, ADragHeldIntoTheEndFreezesAndItsEffectStaysOff) {
  script->CarLevel = 4;
  script->Foure = true;
  finishStage1();
  // The player still holds the second tool, moving it, when the bar empties.
  secondDrag->isDragging = true;
  // A held drag could go on moving the tool and showing its effect. The block has to stop both, or
  // the tool would miss its target and the effect would come back on.
  secondDrag->Particalon = true;
  finishStage2();
  EXPECT_TRUE(secondDrag->ClickBlock);
  run(1.1);
  expectNear(secondTool->transform().localPosition(), {-0.796f, 0.268f, -1.936f});
  EXPECT_EQ(completions(), 1);
  EXPECT_FALSE(secondDrag->Particalon);
  EXPECT_FALSE(secondTool->transform().child(0)->gameObject().activeSelf()) << "the tool's effect runs on";
}

TEST_F(Level2Test, WithNoEndFlagStageTwoEndsButTheLevelNeverCompletes) {
  script->CarLevel = 2;
  finishStage1();
  const Vec3 before = secondTool->transform().localPosition();
  finishStage2();
  EXPECT_FALSE(mainLayer->activeSelf());
  EXPECT_FALSE(contact->enabled());
  // Three seconds is well past the one-second move a flag would have started, so a late completion
  // would be caught.
  run(3.0);
  expectNear(secondTool->transform().localPosition(), before);
  EXPECT_EQ(completions(), 0);
}

TEST_F(Level2Test, SeveralEndFlagsMoveTheToolTogetherAndCompleteTheLevelOnce) {
  script->CarLevel = 4;
  script->first = true;
  script->Foure = true;
  script->Five = true;
  finishStage1();
  finishStage2();
  // Halfway through the one-second move, the position is the midpoint between the tool's start and
  // the target of Five: x is (-0.366 - 0.668) / 2 = -0.517. The other two flags' targets leave no
  // trace.
  run(0.5);
  // Every tween writes the position each frame; the last one started has the last word.
  expectNear(secondTool->transform().localPosition(),
             glm::mix(Vec3(-0.366f, 0.3749782f, -0.624f), Vec3(-0.668f, 2.016f, 1.918f), 0.5f));
  run(0.6);
  expectNear(secondTool->transform().localPosition(), {-0.668f, 2.016f, 1.918f});
  EXPECT_EQ(completions(), 1);
  // The further wait would catch a second completion from one of the other moves.
  run(2.0);
  EXPECT_EQ(completions(), 1);
}

TEST_F(Level2Test, ABarThatRisesAgainAfterTheTransitionChangesNothing) {
  script->CarLevel = 1;
  script->first = true;
  finishStage1();
  const Vec3 firstAt = firstTool->transform().localPosition();
  const Vec3 secondAt = secondTool->transform().localPosition();
  // The bar is back over the stage one mark, but Firstpart is already set, so the transition must
  // not run again. The end flag is on, so a stage two ended by mistake would show up as a
  // completion.
  bar->setFillAmount(1.f);
  run(2.0);
  expectNear(firstTool->transform().localPosition(), firstAt);
  expectNear(secondTool->transform().localPosition(), secondAt);
  EXPECT_FALSE(script->Secondpart);
  EXPECT_FALSE(secondDrag->ClickBlock);
  EXPECT_EQ(completions(), 0);
}

TEST_F(Level2Test, WithTheToolsLeftFreeTheEndLeavesTheContactAndEffectsOn) {
  script->CarLevel = 5;
  script->Notuseeee = true;
  script->Five = true;
  finishStage1();
  secondDrag->Particalon = true;
  finishStage2();
  // Notuseeee skips the blocking at the end as well as in the transition; the layer is still
  // hidden and the level still completes.
  EXPECT_TRUE(contact->enabled());
  EXPECT_TRUE(secondDrag->Particalon);
  EXPECT_FALSE(secondDrag->ClickBlock);
  EXPECT_FALSE(mainLayer->activeSelf());
  run(1.1);
  EXPECT_EQ(completions(), 1);
}

class Level2Unknown : public Level2Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level2Unknown, AnUnknownVariantStopsTheLevelAfterStageOne) {
  script->CarLevel = GetParam();
  script->first = true;
  const Vec3 firstAt = firstTool->transform().localPosition();
  finishStage1();
  EXPECT_TRUE(log->contains("Value is unknown"));
  EXPECT_TRUE(script->Firstpart);
  // The transition stops before its opening step, so Secondpart stays set and the demo layer stays
  // on. Emptying the bar afterwards then ends nothing, even with an end flag on.
  EXPECT_TRUE(script->Secondpart);
  EXPECT_TRUE(demoLayer->activeSelf());
  EXPECT_FALSE(secondTool->activeSelf());
  expectNear(firstTool->transform().localPosition(), firstAt);
  finishStage2();
  run(2.0);
  EXPECT_TRUE(mainLayer->activeSelf());
  EXPECT_EQ(completions(), 0);
}

// The known variants are 1 to 5; these are the neighbours on either side and a negative value.
INSTANTIATE_TEST_SUITE_P(Values, Level2Unknown, ::testing::Values(0, 6, -1));

}  // namespace
}  // namespace spruce::test
