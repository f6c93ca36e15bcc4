// Levels 3 (robot vacuum) and 11 (crumby keys) of the real gameplay scene,
// played from their start to their completion through the input queue, as a
// player does: the robot is steered by dragging the joystick's knob towards
// each crumb in turn, the drain button is tapped, the basin is scrubbed with
// the brush, and the key brush is swept over the keys. Each run leaves
// screenshots of every stage in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameplaySceneFixture.h"
#include "LevelPlayer.h"
#include "game/levels/BarFillOnClick.h"
#include "game/levels/Level4Handler.h"
#include "game/shell/PreferenceKeys.h"
#include "platform/paint/PaintLayer.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/shell/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace spruce::test {
namespace {

class ClickBarLevelTest : public GameplaySceneTest, public ::testing::WithParamInterface<HandCase> {
 protected:
  void send(InputEventType mouse, TouchPhase finger, Vec2 at, const std::string& target = "") {
    queuePointer(GetParam().hand == Hand::Finger, mouse, finger, 0.0, at, target);
  }
  void tap(const std::string& target) {
    send(InputEventType::Down, TouchPhase::Began, Vec2(0.f), target);
    frames(6);
    send(InputEventType::Up, TouchPhase::Ended, Vec2(0.f), target);
    frames(1);
  }
  static Vec2 screenOf(const Vec3& world) { return Vec2(Camera::main()->worldToScreenPoint(world)); }
  int completions() { return store.getInt(prefs::kLevelsCompleted); }
  // The completion panel comes up within a few seconds of the completion.
  bool panelComesUp() {
    GameObject* panel = GamePlayHandler::Instance->LevelCompletePanel.get();
    return panel && runUntil([&] { return panel->activeSelf(); }, 8.0);
  }
};

// The items tagged "Item" still lying on the floor.
std::vector<GameObject*> crumbsLeft(GameObject& root) {
  std::vector<GameObject*> out;
  for (Transform* c : root.transform().children())
    if (c->gameObject().name() == "Crumbs")
      for (Transform* crumb : c->children())
        if (crumb->gameObject().getComponent<BoxCollider>() && crumb->parent() == c) out.push_back(&crumb->gameObject());
  return out;
}

TEST_P(ClickBarLevelTest, RobotVacuumFromCrumbsToACleanSink) {
  GameObject* root = open(3);
  ASSERT_NE(root, nullptr);
  run(2.0);
  Level4Handler* level = Level4Handler::Instnace.get();
  ASSERT_NE(level, nullptr);
  GameObject* robot = level->Player.get();
  GameObject* stickObject = level->Joystick.get();
  ASSERT_TRUE(robot && stickObject && stickObject->activeInHierarchy()) << "the level shows its joystick";
  EXPECT_TRUE(GamePlayHandler::Instance->CustomBar->activeSelf());
  if (GetParam().hand == Hand::Mouse) screenshot("robot-vacuum-start");

  // Steer: hold the knob and push it towards the nearest crumb, as seen on screen.
  const Rect stick = stickObject->getComponent<RectTransform>()->screenRect();
  send(InputEventType::Down, TouchPhase::Began, stick.center());
  frames(1);
  bool halfway = false;
  for (int frame = 0; frame < 60 * 60 && !crumbsLeft(*root).empty(); ++frame) {
    const Vec2 at = screenOf(robot->transform().position());
    GameObject* nearest = nullptr;
    for (GameObject* c : crumbsLeft(*root))
      if (!nearest || glm::distance(screenOf(c->transform().position()), at) <
                          glm::distance(screenOf(nearest->transform().position()), at))
        nearest = c;
    const Vec2 towards = screenOf(nearest->transform().position()) - at;
    const Vec2 knob = stick.center() + (glm::length(towards) > 0.f ? glm::normalize(towards) : Vec2(0.f)) * stick.size.x * 0.45f;
    send(InputEventType::Move, TouchPhase::Moved, knob);
    frames(1);
    if (!halfway && crumbsLeft(*root).size() <= 4) {
      halfway = true;
      if (GetParam().hand == Hand::Mouse) screenshot("robot-vacuum-collecting");
    }
  }
  ASSERT_TRUE(crumbsLeft(*root).empty()) << "the robot did not reach every crumb";
  send(InputEventType::Up, TouchPhase::Ended, stick.center());
  EXPECT_EQ(BarFillOnClick::Instance->clickCount, level->LevelCompleteValue);

  // The bar fills, the robot docks and the lever lands.
  ASSERT_TRUE(runUntil([&] { return level->pointer && level->pointer->activeInHierarchy(); }, 6.0));
  EXPECT_FALSE(stickObject->activeSelf());
  EXPECT_TRUE(level->Levelbutton->activeInHierarchy());
  if (GetParam().hand == Hand::Mouse) screenshot("robot-vacuum-sink");
  for (std::size_t step = 0; step < level->Layer_pos.size(); ++step) {
    tap("Levelbutton");
    tap("Levelbutton");  // during the step: ignored
    run(3.2);
    EXPECT_EQ(level->Counter, static_cast<int>(step));
    EXPECT_NEAR(level->Waterlayer->transform().localPosition().y, level->Layer_pos[step], 1e-4f);
  }
  EXPECT_FALSE(level->Levelbutton->activeSelf());
  ASSERT_TRUE(runUntil([] { return !GameManager::Instance()->ForUI; }, 2.0));
  if (GetParam().hand == Hand::Mouse) screenshot("robot-vacuum-scrub");

  // Scrub the basin until the exit sequence takes the brush away.
  GameObject* brush = level->MainPlayer.get();
  ASSERT_NE(brush, nullptr);
  const PaintLayer* grime = level->Mainlayer->getComponentInChildren<PaintLayer>();
  ASSERT_NE(grime, nullptr);
  LevelPlayer player(engine, GetParam().hand == Hand::Mouse ? Pointer::Mouse : Pointer::Touch);
  EXPECT_TRUE(player.work(*brush, *grime, PaintMode::Erase,
                          [&] { return brush->getComponent<SmoothDrag3DObject>() == nullptr; }, 60 * 60));
  player.release();
  ASSERT_TRUE(runUntil([&] { return completions() == 1; }, 4.0));
  if (GetParam().hand == Hand::Mouse) screenshot("robot-vacuum-exit");
  EXPECT_TRUE(panelComesUp());
  if (GetParam().hand == Hand::Mouse) screenshot("robot-vacuum-complete");
}

TEST_P(ClickBarLevelTest, RobotVacuumToysArePickedUpAndDropped) {
  GameObject* root = open(3);
  ASSERT_NE(root, nullptr);
  run(2.0);
  GameObject* ball = nullptr;
  for (Transform* c : root->transform().children())
    if (c->gameObject().name() == "Ball") ball = &c->gameObject();
  ASSERT_NE(ball, nullptr);
  const Vec3 start = ball->transform().position();
  run(2.0);
  EXPECT_NEAR(glm::distance(ball->transform().position(), start), 0.f, 1e-3f) << "left alone, a toy stays put";
  const Vec2 at = screenOf(start);
  send(InputEventType::Down, TouchPhase::Began, at);
  frames(1);
  for (int i = 1; i <= 20; ++i) {
    send(InputEventType::Move, TouchPhase::Moved, at + Vec2(0.f, 6.f * static_cast<float>(i)));
    frames(1);
  }
  run(0.5);
  EXPECT_GT(ball->transform().position().y, start.y + 0.1f) << "the ball follows the pointer up, though tools are blocked";
  send(InputEventType::Up, TouchPhase::Ended, at + Vec2(0.f, 120.f));
  run(1.5);
  EXPECT_NEAR(ball->transform().position().y, ball->getComponent<SphereCollider>()->radius(), 0.02f)
      << "let go, it falls to the floor";
}

// The keys whose collider is still there, that the brush has not popped.
std::vector<GameObject*> keysLeft(GameObject& root) {
  std::vector<GameObject*> out;
  for (Transform* c : root.transform().children())
    if (c->gameObject().name() == "Keyboard")
      for (Transform* key : c->children())
        if (key->gameObject().getComponent<Animator>() && key->gameObject().getComponent<BoxCollider>())
          out.push_back(&key->gameObject());
  return out;
}

TEST_P(ClickBarLevelTest, CrumbyKeysSweptKeyByKey) {
  GameObject* root = open(11);
  ASSERT_NE(root, nullptr);
  run(2.0);
  EXPECT_TRUE(GamePlayHandler::Instance->CustomBar->activeSelf());
  EXPECT_FALSE(GameManager::Instance()->ForUI);
  const std::size_t keys = keysLeft(*root).size();
  EXPECT_EQ(BarFillOnClick::Instance->maxClicks, static_cast<int>(keys));
  if (GetParam().hand == Hand::Mouse) screenshot("crumby-keys-start");
  GameObject* brush = GameObject::find("KeyBrush");
  ASSERT_NE(brush, nullptr);
  Vec2 pointer = screenOf(brush->transform().position());
  send(InputEventType::Down, TouchPhase::Began, pointer);
  frames(1);
  bool halfway = false;
  // Lead the brush over each key in turn; a key met while the last was being counted is come back to.
  for (int round = 0; round < 4 && !keysLeft(*root).empty(); ++round) {
    for (GameObject* key : keysLeft(*root)) {
      const BoxCollider* box = key->getComponent<BoxCollider>();
      if (!box) continue;  // popped on the brush's way to another key
      const Vec3 aim = key->transform().transformPoint(box->center());
      for (int frame = 0; frame < 40 && key->getComponent<BoxCollider>(); ++frame) {
        const Vec2 gap = screenOf(aim) - screenOf(brush->transform().position());
        pointer += glm::length(gap) > 30.f ? glm::normalize(gap) * 30.f : gap;
        send(InputEventType::Move, TouchPhase::Moved, pointer);
        frames(1);
      }
      if (!halfway && keysLeft(*root).size() * 2 <= keys) {
        halfway = true;
        if (GetParam().hand == Hand::Mouse) screenshot("crumby-keys-sweeping");
      }
    }
  }
  EXPECT_TRUE(keysLeft(*root).empty());
  send(InputEventType::Up, TouchPhase::Ended, pointer);
  EXPECT_EQ(BarFillOnClick::Instance->clickCount, static_cast<int>(keys));
  ASSERT_TRUE(runUntil([&] { return completions() == 1; }, 3.0)) << "the full bar completes the level";
  EXPECT_TRUE(panelComesUp());
  if (GetParam().hand == Hand::Mouse) screenshot("crumby-keys-complete");
}

INSTANTIATE_TEST_SUITE_P(Hands, ClickBarLevelTest,
                         ::testing::Values(HandCase{"Mouse", Hand::Mouse}, HandCase{"Finger", Hand::Finger}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace spruce::test
