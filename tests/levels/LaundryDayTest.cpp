// Level 0 of the real gameplay scene, played from its start to its completion
// panel through the input queue, with a mouse and with a finger: taps on the
// door aim at it by its object path, laundry drags move the pointer in small
// steps from the piece to the porthole or the basket. The mouse run leaves
// screenshots of the level in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "GameplaySceneFixture.h"
#include "game/levels/ClickOpenDoor.h"
#include "game/levels/Drag3DXY.h"
#include "game/levels/WashingMachineLevel.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace spruce::test {
namespace {

class LaundryDayTest : public GameplaySceneTest, public ::testing::WithParamInterface<HandCase> {
 protected:
  void SetUp() override {
    root = open(0);
    ASSERT_NE(root, nullptr);
    level = WashingMachineLevel::Insrtance.get();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(&level->gameObject(), root);
  }

  // A press and a release on the object at `path` (below the level's root).
  void tap(const std::string& path) {
    const std::string at = root->name() + "/" + path;
    queue(InputEventType::Down, TouchPhase::Began, 0.0, Vec2(0.f), at);
    queue(InputEventType::Up, TouchPhase::Ended, 0.1, Vec2(0.f), at);
    run(0.3);
  }
  // Presses on `from` and moves the pointer to `to` a step at a time.
  void hold(Vec2 from, Vec2 to) {
    constexpr int kSteps = 24;
    constexpr double kStep = 1.0 / 40.0;
    queue(InputEventType::Down, TouchPhase::Began, 0.0, from);
    for (int i = 1; i <= kSteps; ++i)
      queue(InputEventType::Move, TouchPhase::Moved, kStep * i, glm::mix(from, to, static_cast<float>(i) / kSteps));
    run(kStep * (kSteps + 4));
  }
  void release(Vec2 at) {
    queue(InputEventType::Up, TouchPhase::Ended, 0.0, at);
    run(0.05);
  }
  void drag(Vec2 from, Vec2 to) {
    hold(from, to);
    release(to);
  }
  Vec2 screenOf(const Transform& t) const { return screenOf(t.gameObject()); }
  Vec2 screenOf(const GameObject& o) const {
    return Vec2(Camera::main()->worldToScreenPoint(o.transform().position()));
  }

  void queue(InputEventType mouse, TouchPhase finger, double after, Vec2 at, const std::string& target = "") {
    queuePointer(GetParam().hand == Hand::Finger, mouse, finger, after, at, target);
  }

  GameObject* root = nullptr;
  WashingMachineLevel* level = nullptr;
};

TEST_P(LaundryDayTest, APlayerWashesTheLaundryToTheCompletionPanel) {
  const bool shots = GetParam().hand == Hand::Mouse;
  GameObject* door = level->MachineDoor.get();
  GameObject* drum = level->Collider.get();
  GameObject* basket = level->FinalColider.get();
  ASSERT_TRUE(door && drum && basket && level->Clothes.size() == 5u);
  Transform& porthole = *root->transform().find("Machine/Porthole");
  Transform& rim = *root->transform().find("Basket/Rim");
  run(1.6);
  if (shots) screenshot("level-00-start");

  // The detergent by the machine lifts, follows the pointer and springs back home.
  Transform& bottle = *root->transform().find("Props/Detergent");
  const Vec3 home = bottle.position();
  const Vec2 grab = screenOf(*root->transform().find("Props/Detergent/Body"));
  hold(grab, grab + Vec2(90.f, 120.f));
  EXPECT_GT(bottle.position().y, home.y + 0.3f) << "the detergent was not lifted";
  release(grab + Vec2(90.f, 120.f));
  run(0.8);
  EXPECT_LT(glm::distance(bottle.position(), home), 1e-3f) << "the detergent did not spring back";

  tap("Machine/Door/Glass");
  ASSERT_TRUE(door->getComponent<ClickOpenDoor>()->hasClicked) << "the first tap missed the door";
  ASSERT_TRUE(drum->activeSelf());
  run(1.0);
  for (int i = 0; i < 4; ++i) {
    GameObject& piece = *level->Clothes[i];
    drag(screenOf(piece), screenOf(porthole.gameObject()));
    ASSERT_EQ(piece.transform().parent()->parent(), &drum->transform()) << piece.name() << " did not go into the drum";
    run(1.2);
    if (shots && i == 1) screenshot("level-00-loading");
  }

  tap("Machine/Door/Glass");
  EXPECT_TRUE(door->getComponent<ClickOpenDoor>()->secondClick) << "the second tap missed the door";
  run(4.0);
  if (shots) screenshot("level-00-washing");
  ASSERT_TRUE(runUntil([&] { return level->counter == 0 && basket->activeSelf(); }, 8.0)) << "the wash never ended";
  run(1.3);

  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(level->counter, i);
    GameObject& piece = *level->Clothes[i];
    ASSERT_TRUE(piece.getComponent<BoxCollider>()->enabled()) << piece.name() << " is not out to be taken";
    if (shots && i == 0) screenshot("level-00-unloading");
    drag(screenOf(piece), screenOf(rim.gameObject()));
    ASSERT_EQ(piece.transform().parent()->parent(), &basket->transform()) << piece.name() << " missed the basket";
    run(2.3);
  }
  if (shots) screenshot("level-00-basket");

  GameObject* panel = GamePlayHandler::Instance->LevelCompletePanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }, 6.0)) << "no completion panel";
  if (shots) screenshot("level-00-complete");
  EXPECT_EQ(store.getInt(prefs::kLevelsCompleted), 1);
  EXPECT_EQ(store.getInt(prefs::unlockKey(1)), 1);
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, 1);
}

TEST_P(LaundryDayTest, APieceSunkUnderTheFloorCannotBePickedUpBlind) {
  run(1.6);
  GameObject& piece = *level->Clothes[0];
  piece.getComponent<BoxCollider>()->setEnabled(true);
  // Dragged down past the bottom of the screen, as a washed piece can be.
  piece.transform().setPosition(piece.transform().position() + Vec3(0.f, -0.6f, 0.f));
  frames(1);
  drag(screenOf(piece), screenOf(piece) + Vec2(0.f, 200.f));
  EXPECT_FALSE(piece.getComponent<Drag3DXY>()->isDragging);
  EXPECT_LT(piece.transform().position().y, -0.5f) << "the sunk piece moved with the pointer";
}

INSTANTIATE_TEST_SUITE_P(Hands, LaundryDayTest,
                         ::testing::Values(HandCase{"mouse", Hand::Mouse}, HandCase{"finger", Hand::Finger}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace spruce::test
