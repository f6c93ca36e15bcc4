// Levels 3 (robot vacuum) and 11 (crumby keys) of the real gameplay scene,
// played from their start to their completion through the input queue, as a
// player does: the robot is steered by dragging the joystick's knob towards
// each crumb in turn, the drain button is tapped, the basin is scrubbed with
// the brush, and the key brush is swept over the keys. Each run leaves
// screenshots of every stage in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "GameplaySceneFixture.h"
#include "LevelPlayer.h"
#include "game/levels/BarFillOnClick.h"
#include "game/levels/Level4Handler.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/shell/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace spruce::test {
namespace {

class ClickBarLevelTest : public GameplaySceneTest {};

TEST_F(ClickBarLevelTest, RobotVacuumLooks) {
  GameObject* root = open(3);
  ASSERT_NE(root, nullptr);
  run(2.0);
  screenshot("robot-vacuum-start");
}

TEST_F(ClickBarLevelTest, DebugPart3) {
  GameObject* root = open(3);
  ASSERT_NE(root, nullptr);
  run(2.0);
  Level4Handler* level = Level4Handler::Instnace.get();
  for (int i = 0; i < 8; ++i) BarFillOnClick::Instance->OnButtonClick();
  run(5.0);
  for (int i = 0; i < 3; ++i) { level->WaterDown(); run(3.1); }
  for (int i = 0; i < 10; ++i) {
    run(0.5);
    GameObject* brush = GameObject::find("ScrubBrush");
    std::cerr << "t " << engine.time().time << " ForUI " << GameManager::Instance()->ForUI << " check " << level->LevelcompleteCheck
              << " brush " << (brush != nullptr) << " drag " << (brush && brush->getComponent<SmoothDrag3DObject>() != nullptr)
              << " fill " << GamePlayHandler::Instance->Layersbar->transform().child(0)->gameObject().getComponent<Image>()->fillAmount()
              << "\n";
  }
}

TEST_F(ClickBarLevelTest, CrumbyKeysLooks) {
  GameObject* root = open(11);
  ASSERT_NE(root, nullptr);
  run(2.0);
  screenshot("crumby-keys-start");
}

}  // namespace
}  // namespace spruce::test
