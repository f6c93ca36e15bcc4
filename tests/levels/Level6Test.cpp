// The slimy keyboard's own behaviours on a small stand-in of the level: the
// swipe pads, the controller's stage ends, the key drag and the two drop zones.
#include <gtest/gtest.h>

#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/CollitionDetection.h"
#include "game/levels/DragSystem.h"
#include "game/levels/Level6Handler.h"
#include "game/levels/SwipeDetectorLevel6.h"
#include "interaction/InteractionFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "game/shell/PreferenceKeys.h"

namespace spruce::test {
namespace {

// End points of the brush's slide in local space. The fixture parks the brush at kBrushOut, the
// third key in the tray brings it to kBrushIn, and a nearly empty bar sends it back.
constexpr Vec3 kBrushIn{-43.28422f, 1.634035f, 0.08188438f};
constexpr Vec3 kBrushOut{-45.27f, 1.713f, 0.2189121f};

// The keyboard 6 units in front of the camera: the slime with its four
// shapes, the brush, the bar, the keys and both zones.
class KeyboardTest : public InteractionTest {
 protected:
  KeyboardTest() {
    Engine::BuildScope scope;
    level = &GameObject::create("Level6").addComponent<Level6Handler>();
    auto mesh = meshes::quad(Vec2(1.f));
    // One shape for each index that setSlime writes. All four carry the same name, so the tests
    // address them by index, and they read only the weights, never the deformed vertices.
    for (int s = 0; s < 4; ++s)
      mesh->addBlendShape({"Spread", std::vector<Vec3>(mesh->vertexCount(), Vec3(0.f, 0.1f, 0.f)), {}});
    GameObject& before = GameObject::create("Before");
    slime = &before.addComponent<SkinnedMeshRenderer>(mesh, Material::make("slime"));
    level->Before = slime;
    GameObject& after = GameObject::create("After");
    level->After = &after.addComponent<SkinnedMeshRenderer>(mesh, Material::make("slime"));
    after.setActive(false);
    // Each row pairs a field of the handler with an object name and its starting state. Apart from
    // Cam, each object starts in the opposite state to the one a test later expects, so a handler
    // that did nothing would fail those checks.
    for (auto [field, name, shown] : {std::tuple{&Level6Handler::Part1Collider, "Part1Collider", true},
                                      std::tuple{&Level6Handler::Part2Collider, "Part2Collider", false},
                                      std::tuple{&Level6Handler::DemoKeyBoard, "DemoKeyBoard", false},
                                      std::tuple{&Level6Handler::MainLayer, "MainLayer", true},
                                      std::tuple{&Level6Handler::Tetorial1, "Tetorial1", true},
                                      std::tuple{&Level6Handler::Finaltetorial, "Finaltetorial", false},
                                      std::tuple{&Level6Handler::Cam, "Cam", true}}) {
      GameObject& o = GameObject::create(name);
      o.setActive(shown);
      level->*field = &o;
    }
    brush = &GameObject::create("Burish");
    brush->transform().setLocalPosition(kBrushOut);
    // Creation order matters: Effect becomes child 0 and Hint child 1, and the tray test looks for
    // the shown hint at child(1).
    GameObject::create("Effect", &brush->transform());
    GameObject::create("Hint", &brush->transform()).setActive(false);
    brush->addComponent<SmoothDrag3DObject>().ClickBlock = true;
    brush->addComponent<BoxCollider>();
    level->Burish = brush;
    GameObject& board = GameObject::create("KeyboardCase");
    board.transform().setPosition(Vec3(0.f, -3.f, 6.f));
    level->MainDetectionColider = &board.addComponent<BoxCollider>();
    Canvas& canvas = createCanvas("Bars");
    bar = &createImage("Bar", canvas.transform());
    // Well above the 0.1 at which the brush stage ends, so arming the stage does not finish it at
    // once.
    bar->setFillAmount(0.6f);
    level->FillingBar = bar;
    keysParent = &GameObject::create("Keys");
    for (const char* name : {"KeyA", "KeyB", "KeyC", "KeyD"}) keys.push_back(&key(name));
    // Only the first three keys belong to the level. KeyD is a spare for the cases of a full tray
    // and of a key with no place in the keyboard.
    for (int i = 0; i < 3; ++i) level->IntractableObjects.emplace_back(keys[i]);
    // The zones sit at x 3 and x -3, on either side of the row of keys, so a key dropped into one
    // is clear of the other. The tray's children are slots filled in order, while the board's
    // children carry the names of the keys they receive.
    tray = &zone("Tray", Vec3(3.f, 0.f, 6.f), {"Slot0", "Slot1", "Slot2"}, false);
    board_ = &zone("Board", Vec3(-3.f, 0.f, 6.f), {"KeyA", "KeyB", "KeyC"}, true);
    // Starts inactive because the level itself switches it on, through FinalBoxCollider, when the
    // brush stage ends. Tests that need the board earlier activate it by hand.
    board_->gameObject().setActive(false);
    level->FinalBoxCollider = &board_->gameObject();
  }

  // Builds one draggable key. The x position comes from keys.size(), which grows only after this
  // returns, so the four keys stand at -1.5, -0.5, 0.5 and 1.5. The body is kinematic, so gravity
  // does not move it and exact position checks hold even after a release turns gravity back on.
  DragSystem& key(const char* name) {
    GameObject& o = GameObject::create(name, &keysParent->transform());
    o.setTag("Item");
    o.transform().setPosition(Vec3(-1.5f + static_cast<float>(keys.size()), 1.5f, 6.f));
    o.addComponent<BoxCollider>(Vec3(0.4f));
    o.addComponent<Rigidbody>().setKinematic(true);
    return o.addComponent<DragSystem>();
  }
  // Builds a drop zone as a trigger, so keys can enter it instead of colliding. The final flag
  // goes into LevelCompletebool and separates the two behaviours: false fills slots in order, true
  // matches keys to children by name and can complete the level.
  CollitionDetection& zone(const char* name, const Vec3& at, std::initializer_list<const char*> children, bool final) {
    GameObject& o = GameObject::create(name);
    o.setLayer(Layers::ignoreRaycast);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>(Vec3(1.5f)).setTrigger(true);
    for (const char* child : children) GameObject::create(child, &o.transform());
    CollitionDetection& z = o.addComponent<CollitionDetection>();
    z.LevelCompletebool = final;
    return z;
  }
  // The key put inside a zone, as a drag would carry it there.
  void dropInto(GameObject& k, const CollitionDetection& z) {
    k.transform().setPosition(z.transform().position());
    // A few frames let the zone notice the overlap. Waiting for the key to settle is left to the
    // caller's run().
    frames(3);
  }
  void dropInto(DragSystem& k, const CollitionDetection& z) { dropInto(k.gameObject(), z); }
  void setSlime(float weight) {
    for (int s = 0; s < 4; ++s) slime->setBlendShapeWeight(s, weight);
  }
  // The level holds the keys back until its swipe stages are over.
  void freeTheKeys() {
    // The frame has to come first: the level raises ForUI during it, so a flag cleared any earlier
    // would be set again and the keys would stay held.
    frames(1);
    GameManager::Instance()->ForUI = false;
  }
  int levelsCompleted() const { return preferences().getInt(prefs::kLevelsCompleted); }

  Level6Handler* level = nullptr;
  SkinnedMeshRenderer* slime = nullptr;
  GameObject* brush = nullptr;
  Image* bar = nullptr;
  GameObject* keysParent = nullptr;
  std::vector<DragSystem*> keys;
  CollitionDetection* tray = nullptr;
  CollitionDetection* board_ = nullptr;
};

TEST_F(KeyboardTest, TheLevelHoldsTheToolsBackAndEndsTheSwipesOnlyWhenAllFourShapesAreFull) {
  frames(1);
  EXPECT_TRUE(GameManager::Instance()->ForUI);
  setSlime(100.f);
  // Three full shapes and one at 99.9 show that nearly full is not enough and that the last shape
  // is checked too.
  slime->setBlendShapeWeight(3, 99.9f);
  frames(2);
  EXPECT_FALSE(level->Part1Complete);
  setSlime(100.f);
  frames(2);
  EXPECT_TRUE(level->Part1Complete);
  EXPECT_FALSE(slime->gameObject().activeSelf());
  EXPECT_TRUE(level->After->gameObject().activeSelf());
  EXPECT_FALSE(level->Part1Collider->activeSelf());
  EXPECT_TRUE(level->Part2Collider->activeSelf());
  EXPECT_TRUE(level->DemoKeyBoard->activeSelf());
  EXPECT_TRUE(log->contains("Slip Complete"));
  // The second stage's flag is already set in the same two frames, with no further input.
  EXPECT_TRUE(level->Part2Complete);
}

// --- the swipe pads ---

struct PadCase {
  const char* label;
  // The second vector is the whole displacement, not the end point: from (-100, 0) along (200, 20)
  // ends at (100, 20).
  Vec2 from, along;  // pixels from the pad's centre
  // A swipe that counts is also used up, but not the other way round: the vertical case is
  // evaluated and then rejected.
  bool counts;
  bool usedUp;  // this touch's gesture was evaluated
  // Start of the expected log line, to which the test appends the pad's name. An empty text skips
  // that check.
  const char* logged;
};

class PadTest : public KeyboardTest, public ::testing::WithParamInterface<PadCase> {
 protected:
  PadTest() {
    Engine::BuildScope scope;
    GameObject& o = GameObject::create("Pad", &level->Part1Collider->transform());
    o.transform().setPosition(Vec3(0.f, 0.f, 6.f));
    o.addComponent<BoxCollider>(Vec3(4.f, 1.f, 0.2f));
    pad = &o.addComponent<SwipeDetectorLevel6>();
    pad->Sckin = slime;
    // Must agree with the shape the tests read back; the others have to stay at 0.
    pad->index = 1;
    pad->Second = true;
    pad->Pointer = &GameObject::create("Pointer");
    pad->Pointer2 = &GameObject::create("Pointer2");
    pad->Pointer2->setActive(false);
    pad->nextCollider = &GameObject::create("NextPad");
    pad->nextCollider->setActive(false);
  }
  // Plays a one-finger gesture as a start, a midpoint and an end, with a frame after each so that
  // the pad meets every phase separately. For (-100, 0) along (200, 20) the touches fall at (-100,
  // 0), (0, 10) and (100, 20) from the pad's centre.
  void swipe(Vec2 from, Vec2 along) {
    const Vec2 centre = screenOf(pad->gameObject());
    for (auto [phase, p] : {std::pair{TouchPhase::Began, from}, std::pair{TouchPhase::Moved, from + along * 0.5f},
                            std::pair{TouchPhase::Ended, from + along}}) {
      touch(phase, centre + p);
      frames(1);
    }
  }
  SwipeDetectorLevel6* pad = nullptr;
};

TEST_P(PadTest, OneHorizontalSwipeThatBeginsOnThePadSpreadsItsShape) {
  const PadCase& c = GetParam();
  frames(1);
  swipe(c.from, c.along);
  EXPECT_EQ(pad->Pressed, c.counts);
  EXPECT_EQ(pad->swipeDetected, c.usedUp);
  EXPECT_EQ(log->contains("➡️ Swipe Right on Pad") || log->contains("⬅️ Swipe Left on Pad"), c.counts);
  if (*c.logged) {
    EXPECT_TRUE(log->contains(std::string(c.logged) + "Pad")) << c.logged;
  }
  // The hints, the next pad and the sound change as soon as the finger lifts, so they are checked
  // before the ramp is given time to run.
  EXPECT_EQ(pad->nextCollider->activeSelf(), c.counts);
  EXPECT_EQ(pad->Pointer->activeSelf(), !c.counts);
  EXPECT_EQ(pad->Pointer2->activeSelf(), c.counts);
  EXPECT_EQ(effects().size(), c.counts ? 1u : 0u);
  // The ramp takes about a second, so 1.1 s is enough to reach full weight.
  run(1.1);
  EXPECT_EQ(slime->blendShapeWeight(1), c.counts ? 100.f : 0.f);
  EXPECT_EQ(slime->blendShapeWeight(0), 0.f);
}

// The rejected rows each break one rule. A 40 pixel swipe is too short to be evaluated, so its
// touch is not used up. (20, 80) is long enough but mostly vertical. The last row begins 200
// pixels above the centre and comes down level with it, which shows that the starting point
// decides.
INSTANTIATE_TEST_SUITE_P(
    Swipes, PadTest,
    ::testing::Values(PadCase{"right", {-100.f, 0.f}, {200.f, 20.f}, true, true, "➡️ Swipe Right on "},
                      PadCase{"left", {100.f, 0.f}, {-200.f, 0.f}, true, true, "⬅️ Swipe Left on "},
                      PadCase{"ending off the pad", {0.f, 0.f}, {400.f, 0.f}, true, true, "➡️ Swipe Right on "},
                      PadCase{"shorter than 50", {0.f, 0.f}, {40.f, 0.f}, false, false, ""},
                      PadCase{"vertical", {0.f, 0.f}, {20.f, 80.f}, false, true, ""},
                      PadCase{"starting off the pad", {0.f, 200.f}, {200.f, -200.f}, false, false, ""}),
    CaseName());

// Borrows the parameterised fixture for a plain test, which works only as long as neither the
// fixture nor this body calls GetParam().
TEST_F(PadTest, AVerticalSwipeUsesUpOnlyItsTouchAndASecondSwipeDoesNothing) {
  frames(1);
  swipe({0.f, 0.f}, {0.f, 120.f});
  EXPECT_FALSE(pad->Pressed);
  // This swipe can count only if the new touch clears the used-up state left by the vertical one.
  swipe({-100.f, 0.f}, {200.f, 0.f});
  EXPECT_TRUE(pad->Pressed);
  run(0.5);
  const float halfway = slime->blendShapeWeight(1);
  // At 100 per second, half a second gives 50, and the margin of 4 allows about 0.04 s of frame
  // timing.
  EXPECT_NEAR(halfway, 50.f, 4.f);
  // Sent while the ramp is still running, so it must neither restart it nor add a click or a
  // sound.
  swipe({-100.f, 0.f}, {200.f, 0.f});
  EXPECT_EQ(pad->clickCount, 1);
  EXPECT_EQ(effects().size(), 1u);
  run(0.7);
  EXPECT_EQ(slime->blendShapeWeight(1), 100.f) << "the ramp ends exactly on 100";
}

TEST_F(PadTest, TheFourthPadHidesTheNextHintInsteadOfShowingIt) {
  // Changed before the first frame, so the pad runs with the fourth pad's settings from the start.
  pad->Second = false;
  pad->Fourth = true;
  pad->index = 3;
  frames(1);
  swipe({-100.f, 0.f}, {200.f, 0.f});
  EXPECT_FALSE(pad->Pointer2->activeSelf());
  run(1.1);
  EXPECT_EQ(slime->blendShapeWeight(3), 100.f);
}

// --- the key drag ---

TEST_F(KeyboardTest, AKeyDraggedThroughItsBodyAndLetGoOutsideBothZonesSnapsBack) {
  freeTheKeys();
  DragSystem& k = *keys[0];
  const Vec3 start = k.transform().position();
  down(screenOf(k.gameObject()));
  frames(1);
  EXPECT_TRUE(k.isDragging);
  EXPECT_EQ(effects(), std::vector<std::string>{"KeyboardKeysPullingOut"});
  EXPECT_FALSE(level->Tetorial1->activeSelf());
  // The target lies at the key's own depth, so its screen point should lead the dragged key back
  // to the same world position.
  move(screenOf(start + Vec3(1.f, 0.5f, 0.f)));
  frames(3);
  EXPECT_NEAR(glm::distance(k.transform().position(), start + Vec3(1.f, 0.5f, 0.f)), 0.f, 0.02f);
  EXPECT_FALSE(k.rb->useGravity());
  up(screenOf(start + Vec3(1.f, 0.5f, 0.f)));
  frames(3);
  EXPECT_FALSE(k.isDragging);
  // Exact equality is intended: after the release the key is back on its starting point, not
  // merely near it.
  EXPECT_EQ(k.transform().position(), start);
  EXPECT_TRUE(k.rb->useGravity());
}

TEST_F(KeyboardTest, AKeyBlockedBeforeItsReleaseStaysWhereItWas) {
  freeTheKeys();
  DragSystem& k = *keys[0];
  const Vec3 start = k.transform().position();
  down(screenOf(k.gameObject()));
  frames(1);
  move(screenOf(start + Vec3(1.f, 0.f, 0.f)));
  frames(3);
  // A zone raises this flag when it takes a key. The later release must then be ignored, or the
  // snap back would pull the key out of the zone again; isDragging therefore stays true.
  k.ClickBlocker = true;
  up(screenOf(start + Vec3(1.f, 0.f, 0.f)));
  frames(3);
  EXPECT_TRUE(k.isDragging);
  EXPECT_NEAR(k.transform().position().x, start.x + 1.f, 0.02f);
}

TEST_F(KeyboardTest, TheClampHoldsTheKeyInDepth) {
  DragSystem& k = *keys[0];
  k.ClampEnabled = true;
  k.minClampZ = 0.f;
  // The key starts at depth 6, beyond this maximum, so even a 5 pixel drag has to bring it to 5.5.
  k.maxClampZ = 5.5f;
  freeTheKeys();
  down(screenOf(k.gameObject()));
  frames(1);
  move(screenOf(k.gameObject()) + Vec2(5.f, 0.f));
  frames(3);
  EXPECT_NEAR(k.transform().position().z, 5.5f, 1e-3f);
}

struct PullCase {
  const char* label;
  bool keyboardOpen;
  std::vector<std::string> played;
};

class PullSoundTest : public KeyboardTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullSoundTest, APressPlaysThePullingSoundOnlyBeforeTheKeysGoBack) {
  // An active board is what tells a key that the keys are going back. The press lifts the key in
  // both cases and only the sound differs.
  board_->gameObject().setActive(GetParam().keyboardOpen);
  freeTheKeys();
  down(screenOf(keys[1]->gameObject()));
  frames(1);
  EXPECT_TRUE(keys[1]->isDragging);
  EXPECT_EQ(effects(), GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(Keys, PullSoundTest,
                         ::testing::Values(PullCase{"taking keys out", false, {"KeyboardKeysPullingOut"}},
                                           PullCase{"putting keys back", true, {}}),
                         CaseName());

TEST_F(KeyboardTest, ASecondFingerWhileAKeyIsHeldPicksNothingUp) {
  freeTheKeys();
  touch(TouchPhase::Began, screenOf(keys[0]->gameObject()));
  frames(1);
  // Built by hand so that it can carry id 1 while the first finger, which never sent an end, is
  // still down.
  InputEvent second;
  second.t = engine.time().unscaledTime;
  second.type = InputEventType::Touch;
  second.id = 1;
  second.phase = TouchPhase::Began;
  const Vec2 other = screenOf(keys[1]->gameObject());
  second.x = other.x;
  second.y = other.y;
  engine.system<Input>().queue(second);
  frames(2);
  EXPECT_TRUE(keys[0]->isDragging);
  EXPECT_FALSE(keys[1]->isDragging);
}

TEST_F(KeyboardTest, AKeyWithoutABodyIsReportedWhenItStarts) {
  {
    Engine::BuildScope scope;
    GameObject& bare = GameObject::create("Bare");
    bare.addComponent<BoxCollider>();
    bare.addComponent<DragSystem>();
  }
  frames(1);
  EXPECT_TRUE(log->contains("Rigidbody is missing on Bare", LogLevel::Error));
}

// --- the zones ---

TEST_F(KeyboardTest, TheTrayTakesThreeKeysInSlotOrderOneAtATimeThenBringsTheBrushIn) {
  frames(1);
  dropInto(*keys[0], *tray);
  EXPECT_TRUE(keys[0]->ClickBlocker);
  EXPECT_EQ(keys[0]->transform().parent()->gameObject().name(), "Slot0");
  dropInto(*keys[1], *tray);
  // The first key is still bouncing into Slot0, so the tray leaves this one alone.
  EXPECT_FALSE(keys[1]->ClickBlocker) << "a key arriving while another bounces in is ignored";
  run(0.55);
  EXPECT_EQ(keys[0]->transform().localPosition(), Vec3(0.f));
  // The ignored key already lies inside the tray, so it is taken out for two frames to make the
  // next drop a fresh entry.
  keys[1]->transform().setPosition(Vec3(0.f, 5.f, 6.f));
  frames(2);
  dropInto(*keys[1], *tray);
  run(0.55);
  // Has a collider and a body like a key, but neither the Item tag nor a DragSystem.
  GameObject& notAKey = GameObject::create("Crumb");
  notAKey.addComponent<BoxCollider>(Vec3(0.2f));
  notAKey.addComponent<Rigidbody>().setKinematic(true);
  dropInto(notAKey, *tray);
  // With two keys in, the counter stands at 1, the index of Slot1, rather than at 2.
  EXPECT_EQ(tray->Counter, 1) << "only keys go in";
  dropInto(*keys[2], *tray);
  EXPECT_FALSE(level->BarfillingCheck);
  run(0.55);
  EXPECT_EQ(keys[2]->transform().parent()->gameObject().name(), "Slot2");
  EXPECT_TRUE(level->BarfillingCheck) << "the brush stage is armed as the brush sets off";
  EXPECT_TRUE(tray->Onetime);
  dropInto(*keys[3], *tray);
  EXPECT_FALSE(keys[3]->ClickBlocker) << "the tray takes three keys";
  // The brush's slide takes about a second; only after it can the brush be dragged and its hint be
  // seen.
  run(1.05);
  EXPECT_NEAR(glm::distance(brush->transform().localPosition(), kBrushIn), 0.f, 1e-4f);
  EXPECT_FALSE(brush->getComponent<SmoothDrag3DObject>()->ClickBlock);
  EXPECT_TRUE(brush->transform().child(1)->gameObject().activeSelf());
}

TEST_F(KeyboardTest, TheBrushStageEndsWhenTheBarIsNearlyEmptyAndFreesTheKeys) {
  frames(1);
  for (int i = 0; i < 3; ++i) {
    dropInto(*keys[i], *tray);
    // The tray takes one key at a time, so each has to finish bouncing before the next is dropped.
    run(0.55);
  }
  ASSERT_TRUE(level->BarfillingCheck);
  // 0.11 keeps the stage going and 0.1 ends it, so the mark itself belongs to the ending side.
  bar->setFillAmount(0.11f);
  frames(2);
  EXPECT_TRUE(level->BarfillingCheck);
  bar->setFillAmount(0.1f);
  frames(2);
  EXPECT_FALSE(level->BarfillingCheck);
  EXPECT_FALSE(level->MainLayer->activeSelf());
  EXPECT_FALSE(brush->getComponent<BoxCollider>()->enabled());
  EXPECT_EQ(brush->getComponent<SmoothDrag3DObject>(), nullptr);
  EXPECT_FALSE(level->MainDetectionColider);
  EXPECT_TRUE(level->FinalBoxCollider->activeSelf());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(keys[i]->ClickBlocker);
    // The keys leave their slots for the scene root and do not return to the Keys object they were
    // created under.
    EXPECT_EQ(keys[i]->transform().parent(), nullptr);
    EXPECT_EQ(keys[i]->rb->constraints(), Freeze::rotation);
  }
  // The final hint waits until the brush has slid out, about a second later.
  EXPECT_FALSE(level->Finaltetorial->activeSelf());
  run(1.05);
  EXPECT_NEAR(glm::distance(brush->transform().localPosition(), kBrushOut), 0.f, 1e-4f);
  EXPECT_TRUE(level->Finaltetorial->activeSelf());
}

TEST_F(KeyboardTest, TheKeyboardTakesEachKeyToItsPlaceAndCompletesOnTheThirdOnce) {
  board_->gameObject().setActive(true);
  frames(1);
  for (int i = 0; i < 3; ++i) {
    dropInto(*keys[i], *board_);
    // The parent is the board's child of the same name, a different object from the key itself.
    EXPECT_EQ(keys[i]->transform().parent()->gameObject().name(), keys[i]->gameObject().name());
    // Settling on the board takes about a second, twice as long as in the tray.
    run(1.05);
    EXPECT_EQ(keys[i]->transform().localPosition(), Vec3(0.f));
  }
  const std::vector<std::string> played = effects();
  EXPECT_EQ(std::count(played.begin(), played.end(), "KeyboardKeysFixingBack"), 3);
  EXPECT_EQ(levelsCompleted(), 0) << "the camera pulls back first";
  run(1.05);
  EXPECT_EQ(levelsCompleted(), 1);
  EXPECT_NEAR(glm::distance(level->Cam->transform().localPosition(), Vec3(-42.70482f, 4.565f, 1.191f)), 0.f, 1e-4f);
  // A further key after the end must not count again; 2.1 s would cover another settling and
  // another camera move.
  dropInto(*keys[3], *board_);
  run(2.1);
  EXPECT_EQ(levelsCompleted(), 1);
}

TEST_F(KeyboardTest, AKeyWithNoPlaceInTheKeyboardStaysBlockedAndClosesTheZone) {
  board_->gameObject().setActive(true);
  frames(1);
  dropInto(*keys[3], *board_);
  EXPECT_TRUE(keys[3]->ClickBlocker);
  EXPECT_TRUE(board_->Onetime);
  EXPECT_TRUE(log->contains("Board: the keyboard has no place named KeyD", LogLevel::Warning));
  // The key without a place has closed the zone, so even a key that does have one is no longer
  // taken.
  dropInto(*keys[0], *board_);
  EXPECT_FALSE(keys[0]->ClickBlocker);
}

}  // namespace
}  // namespace spruce::test
