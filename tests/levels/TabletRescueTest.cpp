// Level 2 of the real gameplay scene, played through the input queue from its
// start to its completion panel, with a mouse and with a finger: the brush
// scrubs the screen until the bar is nearly empty, then the cleaning pin is
// dragged up into the charging port. The mouse run leaves a screenshot of
// every stage in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "GameplaySceneFixture.h"
#include "LevelPlayer.h"
#include "game/interaction/CollDetector.h"
#include "game/levels/TabLevelHandler.h"
#include "game/shell/GameManager.h"
#include "platform/paint/CoverageBar.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace spruce::test {
namespace {

class TabletRescueTest : public GameplaySceneTest, public ::testing::WithParamInterface<Pointer> {
 protected:
  void SetUp() override {
    root = open(2);
    ASSERT_TRUE(root && root->activeInHierarchy());
    script = root->getComponent<TabLevelHandler>();
    ASSERT_NE(script, nullptr);
    const CoverageBar* counter = root->getComponent<CoverageBar>();
    ASSERT_TRUE(counter && counter->layer);
    grime = counter->layer.get();
    port = root->getComponentInChildren<CollDetector>();
    ASSERT_NE(port, nullptr);
  }

  bool free(const Ref<GameObject>& tool) {
    const auto* drag = tool ? tool->getComponent<SmoothDrag3DObject>() : nullptr;
    return drag && !drag->ClickBlock;
  }
  Vec2 screenOf(const GameObject& o) const {
    return Vec2(Camera::main()->worldToScreenPoint(o.transform().position()));
  }
  void shot(const std::string& stage) {
    if (GetParam() == Pointer::Mouse) screenshot("level-02-" + stage);
  }
  void send(InputEventType mouse, TouchPhase finger, Vec2 at) {
    queuePointer(GetParam() == Pointer::Touch, mouse, finger, 0.0, at);
  }

  GameObject* root = nullptr;
  TabLevelHandler* script = nullptr;
  PaintLayer* grime = nullptr;
  CollDetector* port = nullptr;
};

TEST_P(TabletRescueTest, APlayerScrubsTheScreenAndPokesThePortClean) {
  run(1.6);
  shot("start");
  run(0.5);
  shot("table-in");
  EXPECT_FALSE(free(script->Burish));
  ASSERT_TRUE(runUntil([&] { return free(script->Burish); }, 4.0)) << "the brush never came free";
  EXPECT_TRUE(script->BarfillingCheck);
  EXPECT_GT(script->FillingBar->fillAmount(), 0.9f);
  shot("brush-ready");

  LevelPlayer player(engine, GetParam());
  ASSERT_TRUE(player.work(*script->Burish, *grime, PaintMode::Erase, [&] { return !script->BarfillingCheck; },
                          60 * 60))
      << "the brush left the bar at " << script->FillingBar->fillAmount();
  EXPECT_TRUE(log->contains("palying LoopCleaning"));
  player.release();
  EXPECT_FALSE(script->MainLayer->activeSelf());
  EXPECT_FALSE(free(script->CleaningPin));
  shot("screen-clean");

  ASSERT_TRUE(runUntil([&] { return free(script->CleaningPin); }, 4.0)) << "the pin never came free";
  shot("pin-ready");
  // The pin is dragged up into the port a little at a time.
  GameObject& pin = *script->CleaningPin;
  Vec2 at = screenOf(pin);
  send(InputEventType::Down, TouchPhase::Began, at);
  run(0.1);
  const Vec2 target = screenOf(port->gameObject());
  for (int i = 0; i < 120 && !port->Detect; ++i) {
    const Vec2 step = target - screenOf(pin);
    at += glm::length(step) > 12.f ? glm::normalize(step) * 12.f : step;
    send(InputEventType::Move, TouchPhase::Moved, at);
    run(1.0 / 60.0);
  }
  ASSERT_TRUE(port->Detect) << "the pin never reached the port";
  run(0.1);
  // Taken from the player mid-drag, the pin is let go: its effect and the floor effect stop.
  EXPECT_FALSE(pin.transform().child(0)->gameObject().activeSelf());
  EXPECT_FALSE(GamePlayHandler::Instance->FloorPartical->activeSelf());
  send(InputEventType::Up, TouchPhase::Ended, at);
  run(3.5);
  shot("poking");
  int falling = 0;
  for (const auto& lint : port->Objects) falling += lint->getComponent<Rigidbody>()->isKinematic() ? 0 : 1;
  EXPECT_EQ(falling, 2) << "one pair of lint has been let go 3.5 s into the poking";

  GameObject* panel = GamePlayHandler::Instance->LevelCompletePanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(runUntil([&] { return GameManager::Instance()->ForUI; }, 7.0)) << "the poking never ended";
  shot("overview");
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }, 6.0)) << "no completion panel";
  shot("complete");
  EXPECT_EQ(store.getInt(prefs::kLevelsCompleted), 1);
}

INSTANTIATE_TEST_SUITE_P(Pointers, TabletRescueTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Finger"; });

}  // namespace
}  // namespace spruce::test
