// The peeling swipe detector: held touches grow an item's stages, releases
// over it toggle the growing, peeled items count towards their level's eight,
// and releases are classified for the log.
#include <gtest/gtest.h>

#include "interaction/InteractionFixture.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/SwipeDetector.h"
#include "game/levels/Level6Handler.h"
#include "game/levels/Level7Handler.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace spruce::test {
namespace {

// A quad whose every blend shape lifts it a little.
std::shared_ptr<Mesh> stagedMesh(int shapes) {
  auto mesh = meshes::quad(Vec2(1.f));
  // One shape stands for one peeling stage, and each needs an offset for every vertex of the quad.
  for (int s = 0; s < shapes; ++s)
    mesh->addBlendShape({"Stage" + std::to_string(s), std::vector<Vec3>(mesh->vertexCount(), Vec3(0.f, 0.1f, 0.f)), {}});
  return mesh;
}

// Sets up a laptop level as it stands before the cleaning: the brush's drag is blocked, its hint
// hidden, and MainLayer is off with its collider disabled. The eighth peel has to reverse all of
// these, so a changed starting state here would weaken that test.
class PeelTest : public InteractionTest {
 protected:
  PeelTest() {
    Engine::BuildScope scope;
    laptop = &GameObject::create("Laptop");
    handler = &laptop->addComponent<Level7Handler>();
    brush = &GameObject::create("Burish");
    GameObject::create("Effect", &brush->transform());
    brushHint = &GameObject::create("Hint", &brush->transform());
    brushHint->setActive(false);
    brush->addComponent<SmoothDrag3DObject>().ClickBlock = true;
    handler->Burish = brush;
    demoLayer = &GameObject::create("DemoLayer");
    handler->DemoLayer = demoLayer;
    mainLayer = &GameObject::create("MainLayer");
    // The collision mesh can stay empty because only the collider's enabled flag is looked at.
    mainLayer->addComponent<MeshCollider>(CollisionMesh{}).setEnabled(false);
    mainLayer->setActive(false);
    handler->MainLayer = mainLayer;
    barParent = &GameObject::create("BarParent");
    handler->FillingBarPar = barParent;
    stickers = &GameObject::create("Part1");
    handler->Part1 = stickers;
  }

  // An item in front of the camera under `parent`, big enough for every swipe here.
  SwipeDetector& item(GameObject& parent, int shapes, int firstStage = 0, float x = 0.f) {
    Engine::BuildScope scope;
    GameObject& o = GameObject::create("Item", &parent.transform());
    o.transform().setPosition(Vec3(x, 0.f, 5.f));
    o.addComponent<BoxCollider>(Vec3(3.f, 3.f, 0.2f));
    auto& mesh = o.addComponent<SkinnedMeshRenderer>(stagedMesh(shapes), Material::make("item"));
    SwipeDetector& d = o.addComponent<SwipeDetector>();
    d.Item = &mesh;
    // Starting at a later stage shortens the peel. With three shapes and a first stage of 2, only
    // the last shape is left to grow.
    d.CounterForIndex = firstStage;
    d.Pointer = &GameObject::create("Pointer");
    return d;
  }
  float weight(const SwipeDetector& d, int shape) const { return d.Item->blendShapeWeight(shape); }
  Vec2 on(const SwipeDetector& d) const { return screenOf(d.gameObject()); }
  // A point near the edge of the screen, used where a touch has to miss the item.
  static constexpr Vec2 off{20.f, 20.f};
  void finger(TouchPhase phase, Vec2 p) {
    touch(phase, p);
    frames(1);
  }
  // Touches the item and holds until it is complete.
  void peel(SwipeDetector& d) {
    finger(TouchPhase::Began, on(d));
    framesUntil([&] { return d.Complete; }, 600);
    // The finger is lifted away from the item because a release over it toggles the counting. The
    // wait above ends silently at its limit, so callers check the outcome themselves.
    finger(TouchPhase::Ended, off);
  }

  GameObject* laptop = nullptr;
  Level7Handler* handler = nullptr;
  GameObject* brush = nullptr;
  GameObject* brushHint = nullptr;
  GameObject* demoLayer = nullptr;
  GameObject* mainLayer = nullptr;
  GameObject* barParent = nullptr;
  GameObject* stickers = nullptr;
};

struct TouchSoundCase {
  const char* label;
  const char* parent;
  const char* clip;
};

class TouchSoundTest : public PeelTest, public ::testing::WithParamInterface<TouchSoundCase> {};

TEST_P(TouchSoundTest, ATouchOnTheItemStartsItsStageGrowingWithTheItemsSound) {
  GameObject& parent = GameObject::create(GetParam().parent);
  SwipeDetector& d = item(parent, 3);
  frames(1);
  finger(TouchPhase::Began, on(d));
  EXPECT_TRUE(d.isCounting);
  EXPECT_FALSE(d.Pointer->activeSelf());
  // The detector reports an ordinary touch at the Error level, so the level has to be named here.
  EXPECT_TRUE(log->contains("Swipe Detector touch", LogLevel::Error));
  EXPECT_EQ(effects(), std::vector<std::string>{GetParam().clip});
  frames(20);
  // The touch's own frame counts too, which makes 21 frames: 150 * 21 / 60 = 52.5, still within
  // the first stage.
  EXPECT_NEAR(weight(d, 0), 150.f * 21.f / 60.f, 0.5f) << "a stage grows at 150 a second";
}

INSTANTIATE_TEST_SUITE_P(Items, TouchSoundTest,
                         ::testing::Values(TouchSoundCase{"a sticker", "Part1", "StickerUnpasting"},
                                           TouchSoundCase{"anything else", "Slime", "SlimeRemoving"}),
                         CaseName());

TEST_F(PeelTest, AReleaseOverTheItemBeforeTheStageFillsStopsItAndCutsTheSound) {
  SwipeDetector& d = item(*stickers, 3);
  frames(1);
  finger(TouchPhase::Began, on(d));
  frames(10);
  // About 11 frames have passed, so the weight is near 27.5 and the stage is far from full. The
  // release therefore meets a counting item and switches it off.
  finger(TouchPhase::Ended, on(d));
  const float held = weight(d, 0);
  frames(30);
  EXPECT_FALSE(d.isCounting);
  EXPECT_EQ(weight(d, 0), held);
  EXPECT_LT(held, 100.f);
  EXPECT_FALSE(sounds->effectSource->isPlaying());
}

TEST_F(PeelTest, ATouchFromElsewhereEndingOverTheItemTogglesCountingSilently) {
  SwipeDetector& d = item(*stickers, 3);
  frames(1);
  finger(TouchPhase::Began, off);
  finger(TouchPhase::Moved, on(d));
  // Nothing was counting, since the touch did not begin on the item, so the toggle switches the
  // growing on. The sound belongs to a touch that begins on the item, hence the silence.
  finger(TouchPhase::Ended, on(d));
  EXPECT_TRUE(d.isCounting);
  EXPECT_TRUE(effects().empty());
}

TEST_F(PeelTest, ATouchFromTheItemEndingElsewhereLeavesTheStageGrowing) {
  SwipeDetector& d = item(*stickers, 3);
  frames(1);
  finger(TouchPhase::Began, on(d));
  finger(TouchPhase::Moved, off);
  // Only a release over the item toggles, so this one changes nothing. The 13 frames up to the
  // check would give about 32, above the 20 asked for.
  finger(TouchPhase::Ended, off);
  frames(10);
  EXPECT_TRUE(d.isCounting);
  EXPECT_GT(weight(d, 0), 20.f);
}

TEST_F(PeelTest, WhileTheInputBlockIsUpTouchesAreIgnoredButAGrowingStageGoesOn) {
  SwipeDetector& d = item(*stickers, 3);
  frames(1);
  finger(TouchPhase::Began, on(d));
  GameManager::Instance()->ForUI = true;
  // Without the block this release would stop the growing at about 5 at most. Because it is
  // ignored, the 12 frames reach about 30.
  finger(TouchPhase::Ended, on(d));
  frames(10);
  EXPECT_TRUE(d.isCounting);
  EXPECT_GT(weight(d, 0), 25.f);
}

TEST_F(PeelTest, AStickerWaitsAfterItsFirstStageAndCountsEveryStageFromIndexTwo) {
  SwipeDetector& d = item(*stickers, 3);
  frames(1);
  finger(TouchPhase::Began, on(d));
  // A stage needs 100 / 150 s, which is 40 frames, so the limit of 120 is generous. The finger
  // stays down throughout, so it is the filled stage and not a release that ends the counting.
  framesUntil([&] { return d.CounterForIndex == 1; }, 120);
  frames(10);
  EXPECT_FALSE(d.isCounting) << "the sticker waits for the next release over it";
  EXPECT_EQ(weight(d, 0), 100.f);
  EXPECT_EQ(weight(d, 1), 0.f);
  finger(TouchPhase::Ended, on(d));
  // The first count comes before the last shape is full and the second when it fills. An item that
  // starts at index 0 therefore counts twice, while one that starts at index 2 counts once.
  framesUntil([&] { return handler->StikerCounter == 1; }, 120);
  frames(1);
  EXPECT_EQ(d.gameObject().getComponent<BoxCollider>(), nullptr) << "a peeled sticker loses its collider";
  EXPECT_FALSE(d.Complete);
  framesUntil([&] { return d.Complete; }, 120);
  EXPECT_EQ(weight(d, 2), 100.f);
  EXPECT_EQ(handler->StikerCounter, 2) << "the stages at index 2 and after each count";
  EXPECT_TRUE(log->contains("Counter reached 100"));
}

TEST_F(PeelTest, TheEighthPeelBringsTheBrushInAndStartsTheCleaningOnce) {
  // Seven are counted beforehand, so a single real peel reaches the eighth. Both items start at
  // their last stage and add one each.
  handler->StikerCounter = 7;
  SwipeDetector& eighth = item(*stickers, 3, 2, -1.f);
  SwipeDetector& ninth = item(*stickers, 3, 2, 1.f);
  frames(1);
  peel(eighth);
  EXPECT_EQ(handler->StikerCounter, 8);
  EXPECT_FALSE(stickers->activeSelf());
  EXPECT_TRUE(mainLayer->getComponent<MeshCollider>()->enabled());
  EXPECT_FALSE(handler->LevelComplete) << "the brush is still on its way";
  // The stickers and the collider switch at once, but the rest waits for the brush, which needs
  // about a second to arrive.
  run(1.05);
  EXPECT_NEAR(glm::distance(brush->transform().localPosition(), Vec3(-42.43163f, 1.713f, 0.2189121f)), 0.f, 1e-4f);
  EXPECT_FALSE(brush->getComponent<SmoothDrag3DObject>()->ClickBlock);
  EXPECT_TRUE(brushHint->activeSelf());
  EXPECT_FALSE(demoLayer->activeSelf());
  EXPECT_TRUE(mainLayer->activeSelf());
  EXPECT_TRUE(barParent->activeSelf());
  EXPECT_TRUE(handler->LevelComplete);

  // What the eighth peel changed is put back, so that a second start of the cleaning would show.
  // The ninth item is a child of this object and could not be peeled while it is off.
  stickers->setActive(true);
  brush->transform().setLocalPosition(Vec3(0.f));
  handler->LevelComplete = false;
  peel(ninth);
  run(1.1);
  EXPECT_EQ(handler->StikerCounter, 9);
  EXPECT_EQ(brush->transform().localPosition(), Vec3(0.f)) << "a ninth peel moves nothing";
  EXPECT_FALSE(handler->LevelComplete);
}

TEST_F(PeelTest, APeelWithTheLaptopLevelOffIsReportedAndNotCounted) {
  laptop->setActive(false);
  SwipeDetector& d = item(*stickers, 3, 2);
  frames(1);
  peel(d);
  frames(1);
  EXPECT_TRUE(log->contains("Level7Handler is not active or assigned!", LogLevel::Warning));
  EXPECT_EQ(handler->StikerCounter, 0);
  // The item still loses its collider, so the peel itself went through and only the counting was
  // left out.
  EXPECT_EQ(d.gameObject().getComponent<BoxCollider>(), nullptr);
}

TEST_F(PeelTest, AKeyboardItemFillsItsSecondStageAtOnceAndSwapsTheKeyboards) {
  Level6Handler* keyboard = nullptr;
  GameObject *demo = nullptr, *main = nullptr, *part2 = nullptr;
  {
    Engine::BuildScope scope;
    keyboard = &GameObject::create("Keyboard").addComponent<Level6Handler>();
    demo = &GameObject::create("DemoKeyBoard");
    main = &GameObject::create("MainKeyBoard");
    main->setActive(false);
    part2 = &GameObject::create("Part2Collider");
    keyboard->DemoKeyBoard = demo;
    keyboard->MainKeyBoard = main;
    keyboard->Part2Collider = part2;
  }
  SwipeDetector& d = item(*part2, 3);
  d.Level6 = true;
  frames(1);
  // The keyboard level opens with ForUI set, and the detector ignores touches while it is. It is
  // cleared after the first frame has run, or the touch below would do nothing.
  GameManager::Instance()->ForUI = false;
  finger(TouchPhase::Began, on(d));
  framesUntil([&] { return d.CounterForIndex == 1; }, 120);
  // Unlike a sticker, a keyboard item goes on to its second stage without waiting for another
  // release.
  EXPECT_TRUE(d.isCounting);
  frames(1);
  // At 150 a second one frame would add only 2.5, so a full weight after a single frame has to be
  // a jump.
  EXPECT_EQ(weight(d, 1), 100.f) << "the second stage fills in one frame";
  EXPECT_EQ(keyboard->StikerCounter, 1);
  EXPECT_FALSE(d.Level6);
  EXPECT_FALSE(demo->activeSelf());
  EXPECT_TRUE(main->activeSelf());
  // The checks at 1.4 s and 1.6 s lie on either side of the 1.5 s delay.
  run(1.4);
  EXPECT_TRUE(part2->activeSelf());
  run(0.2);
  EXPECT_FALSE(part2->activeSelf()) << "the stage-2 objects go 1.5 s after the peel";
}

struct SwipeCase {
  const char* label;
  Vec2 along;
  const char* logged;  // "" when nothing is classified
};

class SwipeClassTest : public PeelTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeClassTest, AReleaseOverTheItemIsClassifiedOnce) {
  const SwipeCase& c = GetParam();
  SwipeDetector& d = item(*stickers, 3);
  frames(1);
  // The gesture is centred on the item so that it both starts and ends over it: for {120, 30} it
  // runs from 60 left and 15 below the centre to the mirrored point. A release elsewhere would not
  // suit a test of releases over the item.
  const Vec2 from = on(d) - c.along * 0.5f;
  for (int i = 0; i < 2; ++i) {
    finger(TouchPhase::Began, from);
    finger(TouchPhase::Moved, from + c.along);
    finger(TouchPhase::Ended, from + c.along);
  }
  // All four texts are looked for each time, so a wrong extra direction fails as well. With an
  // empty expectation none of them may appear.
  for (const char* text : {"Swipe Right", "Swipe Left", "Swipe Up", "Swipe Down"})
    EXPECT_EQ(log->contains(text), std::string(c.logged) == text) << text;
  EXPECT_EQ(d.swipeDetected, *c.logged != '\0');
}

// The longer axis decides the direction, and the smaller component in each clear case must not
// disturb that. {80, 80} is a tie, so horizontal has to be strictly longer to win. {35, 30} is
// about 46 pixels long and falls short of 50.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeClassTest,
                         ::testing::Values(SwipeCase{"right", {120.f, 30.f}, "Swipe Right"},
                                           SwipeCase{"left", {-120.f, -30.f}, "Swipe Left"},
                                           SwipeCase{"up", {30.f, 120.f}, "Swipe Up"},
                                           SwipeCase{"down", {30.f, -120.f}, "Swipe Down"},
                                           SwipeCase{"a tie goes vertical", {80.f, 80.f}, "Swipe Up"},
                                           SwipeCase{"shorter than 50", {35.f, 30.f}, ""}),
                         CaseName());

}  // namespace
}  // namespace spruce::test
