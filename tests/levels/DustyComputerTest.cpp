// Level 8 of the real gameplay scene, played through the input queue from its
// start to its completion panel, with a mouse and with a finger: the air gun's
// blast is steered over every lump of dust, then each brush scrubs its layer
// until the bar is nearly empty. The mouse run leaves a screenshot of every
// stage in the build folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplaySceneFixture.h"
#include "LevelPlayer.h"
#include "game/levels/CPULevelHandler.h"
#include "platform/paint/CoverageBar.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

namespace spruce::test {
namespace {

class DustyComputerTest : public GameplaySceneTest, public ::testing::WithParamInterface<Pointer> {
 protected:
  void SetUp() override {
    root = open(8);
    ASSERT_TRUE(root && root->activeInHierarchy());
    script = CPULevel_Handler::Instance.get();
    // The singleton must sit on the root just opened, or the test would steer another level's
    // script.
    ASSERT_TRUE(script && &script->gameObject() == root);
  }

  PaintLayer& layerOf(const Ref<GameObject>& layer) { return *layer->getComponentInChildren<PaintLayer>(); }
  // The fill image is on the bar object's first child; 1 is a full bar.
  float bar() const { return script->Notuse->transform().child(0)->gameObject().getComponent<Image>()->fillAmount(); }
  bool free(const Ref<GameObject>& tool) const { return !tool->getComponent<SmoothDrag3DObject>()->ClickBlock; }
  Vec2 screenOf(const GameObject& o) const {
    return Vec2(Camera::main()->worldToScreenPoint(o.transform().position()));
  }
  // Collects the lumps still standing: children of Cpu named "1" that have a box collider. The
  // list is rebuilt on each call because broken lumps drop out of it, so its pointers should not
  // be kept across frames.
  std::vector<GameObject*> lumps() {
    std::vector<GameObject*> out;
    for (Transform* child : script->Cpu->transform().children())
      if (child->gameObject().name() == "1" && child->gameObject().getComponent<BoxCollider>())
        out.push_back(&child->gameObject());
    return out;
  }
  void shot(const std::string& stage) {
    if (GetParam() == Pointer::Mouse) screenshot("level-08-" + stage);
  }
  void send(InputEventType mouse, TouchPhase finger, Vec2 at) {
    queuePointer(GetParam() == Pointer::Touch, mouse, finger, 0.0, at);
  }

  GameObject* root = nullptr;
  CPULevel_Handler* script = nullptr;
};

TEST_P(DustyComputerTest, APlayerBlastsTheDustAndScrubsBothLayers) {
  run(1.6);
  shot("start");
  EXPECT_FALSE(script->Notuse->activeSelf()) << "the bar waits for the brushes";
  EXPECT_EQ(lumps().size(), static_cast<std::size_t>(script->CompleteValue));

  // The blast, the air gun's origin, is steered onto each lump in turn.
  GameObject& gun = *script->AirGun;
  // The pointer starts on the gun's own screen position so that the press picks it up.
  Vec2 at = screenOf(gun);
  send(InputEventType::Down, TouchPhase::Began, at);
  run(0.6);
  // At 60 frames a second this allows 30 seconds; running out is reported by the assertion after
  // the loop.
  for (int frame = 0; frame < 60 * 30 && script->Counter < script->CompleteValue; ++frame) {
    const std::vector<GameObject*> left = lumps();
    if (left.empty()) break;
    // The step runs to the lump from the gun, not from the pointer, so a gun that trails the
    // pointer keeps being steered in. It is capped at 15 pixels a frame: a lump 200 pixels away
    // gives a step of 15, one 6 away gives 6. The short branch also keeps a zero step from being
    // normalised.
    const Vec2 step = screenOf(*left.front()) - screenOf(gun);
    at += glm::length(step) > 15.f ? glm::normalize(step) * 15.f : step;
    send(InputEventType::Move, TouchPhase::Moved, at);
    run(1.0 / 60.0);
    if (frame == 20) shot("blasting");
  }
  ASSERT_EQ(script->Counter, script->CompleteValue) << "lumps left: " << lumps().size();
  send(InputEventType::Up, TouchPhase::Ended, at);
  EXPECT_TRUE(script->Notuse->activeSelf());
  EXPECT_TRUE(free(script->BurishGun)) << "the first brush is free as soon as the last lump breaks";
  // The brush is free at once, but scrubbing has to wait until the layer is armed, which
  // Part1Layer tells.
  ASSERT_TRUE(runUntil([&] { return script->Part1Layer; }, 3.0));
  run(1.1);
  shot("first-brush-ready");
  EXPECT_GT(bar(), 0.9f);

  LevelPlayer player(engine, GetParam());
  ASSERT_TRUE(player.work(*script->BurishGun, layerOf(script->MainLayer), PaintMode::Erase,
                          [&] { return !script->Part1Layer; }, 60 * 60))
      << "the first brush left the bar at " << bar();
  EXPECT_TRUE(log->contains("palying LoopCleaning"));
  // The first brush is let go before the same player picks up the second.
  player.release();
  EXPECT_TRUE(free(script->BurishGun2));
  EXPECT_FALSE(script->MainLayer->activeSelf());
  ASSERT_TRUE(runUntil([&] { return script->Part2Layer; }, 4.0));
  EXPECT_GT(bar(), 0.9f) << "the second layer shows in the bar before it is armed";
  run(1.1);
  shot("second-brush-ready");

  // Part2Layer plays the part Part1Layer had before: true while the second layer is being
  // scrubbed, false once that stage is over.
  ASSERT_TRUE(player.work(*script->BurishGun2, layerOf(script->MainLayer2), PaintMode::Erase,
                          [&] { return !script->Part2Layer; }, 60 * 60))
      << "the second brush left the bar at " << bar();
  player.release();
  shot("cleaned");
  GameObject* panel = GamePlayHandler::Instance->LevelCompletePanel.get();
  ASSERT_NE(panel, nullptr);
  // Up to 8 simulated seconds pass here; the wait ends on the first frame that shows the panel.
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }, 8.0)) << "no completion panel";
  shot("complete");
  EXPECT_TRUE(script->BurishGun->getComponent<SmoothDrag3DObject>()->ClickBlock);
  EXPECT_TRUE(script->BurishGun2->getComponent<SmoothDrag3DObject>()->ClickBlock);
  EXPECT_FALSE(GamePlayHandler::Instance->FloorPartical->activeSelf()) << "a brush held into the end is quiet";
  // The store lives in a scratch folder made for this test, so 1 means the level was counted once.
  EXPECT_EQ(store.getInt(prefs::kLevelsCompleted), 1);
}

INSTANTIATE_TEST_SUITE_P(Pointers, DustyComputerTest, ::testing::Values(Pointer::Mouse, Pointer::Touch),
                         [](const auto& info) { return info.param == Pointer::Mouse ? "Mouse" : "Finger"; });

}  // namespace
}  // namespace spruce::test
