// The two peeling levels of the real gameplay scene, played from their start
// to their completion panel with touches through the input queue: swipes,
// held touches and key drags on the slimy keyboard, held touches on the
// sticker laptop's stickers, and the brush on both. Each run leaves a
// screenshot of every stage in the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameplaySceneFixture.h"
#include "LevelPlayer.h"
#include "game/levels/SwipeDetector.h"
#include "game/levels/CollitionDetection.h"
#include "game/levels/DragSystem.h"
#include "game/levels/Level6Handler.h"
#include "game/levels/Level7Handler.h"
#include "platform/render/Camera.h"

namespace spruce::test {
namespace {

// Every touch here is followed by a frame, so a gesture takes as many frames as it has phases. The
// two tests share only these gestures; each opens its own level.
class PeelingLevels : public GameplaySceneTest {
 protected:
  Vec2 screenOf(const Vec3& world) const { return Vec2(Camera::main()->worldToScreenPoint(world)); }
  // The first finger's `phase` at `p`, and the frame it lands in.
  void touch(TouchPhase phase, Vec2 p) {
    queuePointer(true, InputEventType::Move, phase, 0.0, p);
    frames(1);
  }
  // A finger put down at `from`, moved to `to` in `steps` frames, and lifted there.
  void swipe(Vec2 from, Vec2 to, int steps = 12) {
    touch(TouchPhase::Began, from);
    // Counting starts at 1 because the Began touch already stands at `from`, and the last step
    // lands exactly on `to`. With the default 12 steps the gesture takes 14 frames: one down,
    // twelve moving, one up.
    for (int i = 1; i <= steps; ++i) touch(TouchPhase::Moved, glm::mix(from, to, static_cast<float>(i) / steps));
    touch(TouchPhase::Ended, to);
  }
  // Drags `key` towards `to` until `taken` or the finger gets there, and lifts it.
  void dragKey(GameObject& key, const Vec3& to, const std::function<bool()>& taken) {
    const Vec2 from = screenOf(key.transform().position()), end = screenOf(to);
    touch(TouchPhase::Began, from);
    // The finger covers the way in 30 steps (step 15 is halfway) and then rests on `end` for up to
    // 10 more, which gives the target time to notice the key. `taken` is asked before each move,
    // so a key that is already taken gets none. The lift is sent at `end` even when the loop
    // stopped early.
    for (int i = 1; i <= 40 && !taken(); ++i) touch(TouchPhase::Moved, glm::mix(from, end, std::min(1.f, i / 30.f)));
    touch(TouchPhase::Ended, end);
  }
  std::string shot(int index, const char* stage) {
    char name[64];
    // Index 5 with "start" gives "level-05-start". A name longer than 63 characters would be cut,
    // not overflow the buffer.
    std::snprintf(name, sizeof name, "level-%02d-%s", index, stage);
    return name;
  }
  bool panelUp() {
    GameObject* panel = GamePlayHandler::Instance->LevelCompletePanel.get();
    return panel && panel->activeSelf();
  }
};

TEST_F(PeelingLevels, SlimyKeyboardIsSmearedPeeledEmptiedScrubbedAndRefilled) {
  // The index passed to open is one below the number in the handler's name, and the screenshots
  // are named by the index.
  GameObject* root = open(5);
  ASSERT_TRUE(root && root->activeInHierarchy());
  Level6Handler* level = root->getComponent<Level6Handler>();
  ASSERT_NE(level, nullptr);
  run(1.6);
  screenshot(shot(5, "start"));
  EXPECT_TRUE(GameManager::Instance()->ForUI) << "the keys and the brush wait for the slime";

  for (int band = 1; band <= 4; ++band) {
    // The object is looked up anew for each band, after the band before it has had 1.1 s to finish
    // (0.3 s and 0.8 s below).
    GameObject* swipeObject = GameObject::find("Swipe" + std::to_string(band));
    ASSERT_NE(swipeObject, nullptr) << "swipe object " << band << " is not out";
    const Vec3 at = swipeObject->transform().position();
    // The swipe runs two world units along x with the object in its middle.
    swipe(screenOf(at - Vec3(1.f, 0.f, 0.f)), screenOf(at + Vec3(1.f, 0.f, 0.f)));
    run(0.3);
    if (band == 2) screenshot(shot(5, "slime-half"));
    run(0.8);
  }
  EXPECT_TRUE(log->contains("palying effectSlimeApplying"));
  ASSERT_TRUE(runUntil([&] { return level->Part1Complete; }, 1.0)) << "the slime never spread over all four bands";
  screenshot(shot(5, "slime-spread"));

  GameObject* grip = GameObject::find("SlimeGrip");
  ASSERT_NE(grip, nullptr);
  // The finger goes down once and stays still until the lift below. The peeling has to come from
  // the held touch and the passing time alone.
  touch(TouchPhase::Began, screenOf(grip->transform().position()));
  EXPECT_TRUE(log->contains("palying effectSlimeRemoving"));
  run(0.4);
  screenshot(shot(5, "slime-rolling"));
  ASSERT_TRUE(runUntil([&] { return level->MainKeyBoard->activeSelf(); }, 2.0)) << "the held touch peeled nothing";
  run(0.2);
  screenshot(shot(5, "slime-pulled-away"));
  touch(TouchPhase::Ended, screenOf(grip->transform().position()));
  // The stage's collider object goes 1.5 s after the peel, so the 2 s limit leaves some room.
  ASSERT_TRUE(runUntil([&] { return !level->Part2Collider->activeSelf(); }, 2.0));
  screenshot(shot(5, "keys-ready"));

  const Vec3 tray = GameObject::find("TrayZone")->transform().position();
  for (const Ref<DragSystem>& key : level->IntractableObjects) {
    // ClickBlocker is the sign that the tray took the key, and it also ends the drag early.
    dragKey(key->gameObject(), tray, [&] { return key->ClickBlocker; });
    EXPECT_TRUE(key->ClickBlocker) << key->gameObject().name() << " was not taken by the tray";
    run(0.6);
  }
  EXPECT_TRUE(log->contains("palying effectKeyboardKeysPullingOut"));
  EXPECT_TRUE(level->BarfillingCheck);
  screenshot(shot(5, "keys-in-tray"));
  GameObject& brush = *level->Burish.get();
  // The brush must accept drags before the player presses on it, since that press is made only
  // once and then held.
  ASSERT_TRUE(runUntil([&] { return !brush.getComponent<SmoothDrag3DObject>()->ClickBlock; }, 2.0));
  screenshot(shot(5, "brush-in"));

  LevelPlayer player(engine, Pointer::Touch);
  const PaintLayer& dirt = *level->MainLayer->getComponent<PaintLayer>();
  // The scrubbing is split in two calls only to get a picture halfway. The pointer stays down
  // between them, so the second call carries on the same drag. The limit of 60 * 60 frames is one
  // minute of play.
  ASSERT_TRUE(player.work(brush, dirt, PaintMode::Erase, [&] { return dirt.coverage() < 0.3f; }, 60 * 60));
  screenshot(shot(5, "scrubbing"));
  ASSERT_TRUE(player.work(brush, dirt, PaintMode::Erase, [&] { return !level->BarfillingCheck; }, 60 * 60))
      << "the brush left the bar at " << level->FillingBar->fillAmount();
  // The player never lifts the pointer by itself. Without this the first finger would still be
  // down when dragKey starts a new touch with it.
  player.release();
  run(1.2);
  EXPECT_TRUE(level->Finaltetorial->activeSelf());
  screenshot(shot(5, "keys-free"));

  const Vec3 board = level->FinalBoxCollider->transform().position();
  for (const Ref<DragSystem>& key : level->IntractableObjects) {
    // This round relies on ClickBlocker being false again after the scrubbing. dragKey asks it
    // before the first move, so a key still marked from the tray would not be moved at all.
    dragKey(key->gameObject(), board, [&] { return key->ClickBlocker; });
    EXPECT_TRUE(key->ClickBlocker) << key->gameObject().name() << " was not taken by the keyboard";
    run(1.1);
  }
  EXPECT_TRUE(log->contains("palying effectKeyboardKeysFixingBack"));
  screenshot(shot(5, "keys-back"));
  ASSERT_TRUE(runUntil([&] { return panelUp(); }, 9.0)) << "no completion panel";
  // Each key belongs under a parent that carries the key's own name, so two swapped keys would be
  // found here.
  for (const Ref<DragSystem>& key : level->IntractableObjects)
    EXPECT_EQ(key->transform().parent()->gameObject().name(), key->gameObject().name()) << "a key is out of place";
  screenshot(shot(5, "complete"));
  EXPECT_EQ(store.getInt(prefs::kLevelsCompleted), 1);
}

TEST_F(PeelingLevels, StickerLaptopIsPeeledStickerByStickerThenBrushedClean) {
  GameObject* root = open(6);
  ASSERT_TRUE(root && root->activeInHierarchy());
  Level7Handler* level = root->getComponent<Level7Handler>();
  ASSERT_NE(level, nullptr);
  run(1.6);
  EXPECT_FALSE(level->FillingBarPar->activeSelf()) << "the bar shows before there is anything to clean";
  screenshot(shot(6, "start"));

  for (int i = 1; i <= 8; ++i) {
    GameObject* sticker = GameObject::find("Sticker" + std::to_string(i));
    ASSERT_NE(sticker, nullptr);
    SwipeDetector* peel = sticker->getComponent<SwipeDetector>();
    const Vec2 at = screenOf(sticker->transform().position());
    touch(TouchPhase::Began, at);
    if (i == 1) {
      // 0.3 s into the hold the sticker is caught half peeled; one such picture is enough for all
      // eight.
      run(0.3);
      screenshot(shot(6, "sticker-peeling"));
    }
    ASSERT_TRUE(runUntil([&] { return peel->Complete; }, 1.5)) << sticker->name() << " did not come off";
    touch(TouchPhase::Ended, at);
    // The count is read after the lift, so it shows both that the sticker counted once and that
    // lifting the finger added nothing.
    EXPECT_EQ(level->StikerCounter, i);
    if (i == 7) screenshot(shot(6, "one-left"));
  }
  EXPECT_TRUE(log->contains("palying effectStickerUnpasting"));
  EXPECT_FALSE(level->Part1->activeSelf());
  GameObject& brush = *level->Burish.get();
  // LevelComplete marks the cleaning stage, not the end of the level: it turns true when the brush
  // has arrived and false again when the glue is gone. That is why the scrubbing below runs until
  // it is false.
  ASSERT_TRUE(runUntil([&] { return level->LevelComplete; }, 2.0)) << "the brush never came in";
  EXPECT_TRUE(level->FillingBarPar->activeSelf());
  EXPECT_FALSE(brush.getComponent<SmoothDrag3DObject>()->ClickBlock);
  screenshot(shot(6, "brush-in"));

  LevelPlayer player(engine, Pointer::Touch);
  const PaintLayer& glue = *level->MainLayer->getComponent<PaintLayer>();
  ASSERT_TRUE(player.work(brush, glue, PaintMode::Erase, [&] { return glue.coverage() < 0.3f; }, 60 * 60));
  screenshot(shot(6, "scrubbing"));
  ASSERT_TRUE(player.work(brush, glue, PaintMode::Erase, [&] { return !level->LevelComplete; }, 60 * 60))
      << "the brush left the bar at " << level->FillingBar->fillAmount();
  player.release();
  run(1.2);
  screenshot(shot(6, "brush-gone"));
  ASSERT_TRUE(runUntil([&] { return panelUp(); }, 9.0)) << "no completion panel";
  screenshot(shot(6, "complete"));
  EXPECT_EQ(store.getInt(prefs::kLevelsCompleted), 1);
}

}  // namespace
}  // namespace spruce::test
