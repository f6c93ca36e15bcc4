// Level 12 of the real gameplay scene, played through the input queue with a
// mouse and with a finger: three taps on the plunge button drain the sink,
// a drag on the background turns the view round it, and the mug on the
// counter lifts and springs back. The mouse run leaves screenshots of every
// step in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "GameplaySceneFixture.h"
#include "game/interaction/TouchPadCamera.h"
#include "game/levels/LevelCapodeHandler.h"
#include "platform/render/Camera.h"

namespace spruce::test {
namespace {

constexpr int kLevel = 12;

class CloggedSinkTest : public GameplaySceneTest, public ::testing::WithParamInterface<HandCase> {
 protected:
  void SetUp() override {
    root = open(kLevel);
    ASSERT_NE(root, nullptr);
    level = root->getComponent<LevelCapodeHandler>();
    ASSERT_NE(level, nullptr);
    water = level->Plane.get();
    ASSERT_NE(water, nullptr);
    // Past the black cover the gameplay screen opens with.
    run(1.6);
  }

  void queue(InputEventType mouse, TouchPhase finger, double after, Vec2 at, const std::string& target = "") {
    queuePointer(GetParam().hand == Hand::Finger, mouse, finger, after, at, target);
  }
  void tapButton() {
    queue(InputEventType::Down, TouchPhase::Began, 0.0, Vec2(0.f), "PlungeButton");
    queue(InputEventType::Up, TouchPhase::Ended, 0.1, Vec2(0.f), "PlungeButton");
    run(0.15);
  }
  // Presses at `from`, moves to `to` in small steps, and lets go there.
  void drag(Vec2 from, Vec2 to, double holdAfter = 0.0) {
    constexpr int kSteps = 20;
    constexpr double kStep = 1.0 / 40.0;
    queue(InputEventType::Down, TouchPhase::Began, 0.0, from);
    for (int i = 1; i <= kSteps; ++i)
      queue(InputEventType::Move, TouchPhase::Moved, kStep * i, glm::mix(from, to, static_cast<float>(i) / kSteps));
    run(kStep * (kSteps + 2) + holdAfter);
    queue(InputEventType::Up, TouchPhase::Ended, 0.0, to);
    run(0.05);
  }
  Vec2 screenOf(const Vec3& world) const { return Vec2(Camera::main()->worldToScreenPoint(world)); }
  Vec2 screenOf(const std::string& path) const { return screenOf(root->transform().find(path)->position()); }
  bool inFrame(Vec2 p, float margin) const {
    return p.x > margin && p.y > margin && p.x < Screen::width() - margin && p.y < Screen::height() - margin;
  }
  float waterHeight() const { return water->transform().localPosition().y; }

  GameObject* root = nullptr;
  LevelCapodeHandler* level = nullptr;
  GameObject* water = nullptr;
};

TEST_P(CloggedSinkTest, ThreeTapsOnThePlungeButtonDrainTheSinkToTheCompletionPanel) {
  const bool shots = GetParam().hand == Hand::Mouse;
  Transform* hintAt = root->transform().find("SinkCanvas/PlungeHint");
  ASSERT_NE(hintAt, nullptr);
  GameObject* hint = &hintAt->gameObject();
  EXPECT_TRUE(hint->activeInHierarchy()) << "no hint for the first press";
  EXPECT_TRUE(level->Button->activeInHierarchy());
  EXPECT_TRUE(inFrame(screenOf(water->transform().position()), 100.f)) << "the sink is out of frame";
  EXPECT_TRUE(inFrame(screenOf("Plunger/Grip"), 40.f)) << "the plunger's handle is out of frame";
  if (shots) screenshot("level-12-start");

  const float heights[] = {1.134f, 1.106f, 1.093f};
  for (int press = 0; press < 3; ++press) {
    tapButton();
    EXPECT_EQ(level->Counter, press + 1);
    EXPECT_FALSE(hint->activeSelf()) << "the hint stays after the first press";
    // A second tap while the water drops is not taken.
    tapButton();
    EXPECT_EQ(level->Counter, press + 1);
    run(0.2);
    if (shots) screenshot("level-12-press-" + std::to_string(press + 1));
    run(0.7);
    EXPECT_FLOAT_EQ(waterHeight(), heights[press]);
  }
  EXPECT_FALSE(water->activeSelf()) << "the drained sink still shows water";
  GameObject* panel = GamePlayHandler::Instance->LevelCompletePanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }, 6.0)) << "no completion panel";
  if (shots) screenshot("level-12-complete");
  EXPECT_EQ(store.getInt(prefs::kLevelsCompleted), 1);
  EXPECT_EQ(store.getInt(prefs::unlockKey(kLevel + 1)), 1);
}

TEST_P(CloggedSinkTest, DraggingTheBackgroundTurnsTheViewRoundTheSinkWithinItsLimits) {
  TouchPadCamera* pad = root->getComponentInChildren<TouchPadCamera>();
  ASSERT_NE(pad, nullptr);
  // The tiles behind the counter are background: nothing but the pad takes a press there.
  drag({350.f, 560.f}, {1250.f, 560.f}, 1.0);
  EXPECT_FLOAT_EQ(pad->yaw, pad->yawMax);
  EXPECT_FLOAT_EQ(pad->pitch, 0.f);
  EXPECT_TRUE(inFrame(screenOf(water->transform().position()), 100.f)) << "turned so far the sink left the frame";
  if (GetParam().hand == Hand::Mouse) screenshot("level-12-turned");
  drag({1000.f, 300.f}, {300.f, 700.f}, 1.0);
  EXPECT_FLOAT_EQ(pad->pitch, pad->pitchMin);
  EXPECT_TRUE(inFrame(screenOf(water->transform().position()), 100.f));
  EXPECT_EQ(level->Counter, 0) << "a drag on the background pressed the button";
}

TEST_P(CloggedSinkTest, TheMugLiftsAndSpringsBack) {
  Transform& mug = *root->transform().find("Props/Mug");
  const Vec3 home = mug.position();
  const Vec2 grab = screenOf("Props/Mug/Cup");
  drag(grab, grab + Vec2(-80.f, 120.f), 0.3);
  run(0.8);
  EXPECT_LT(glm::distance(mug.position(), home), 1e-3f) << "the mug did not spring back";
  TouchPadCamera* pad = root->getComponentInChildren<TouchPadCamera>();
  EXPECT_EQ(pad->yaw, 0.f) << "lifting the mug turned the view";
}

INSTANTIATE_TEST_SUITE_P(Hands, CloggedSinkTest,
                         ::testing::Values(HandCase{"mouse", Hand::Mouse}, HandCase{"finger", Hand::Finger}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace spruce::test
