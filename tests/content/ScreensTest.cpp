/*
 * Launches the game's content and checks what each screen holds once it is loaded, and how a few
 * of its parts react to taps and state changes. A test calls launch(), asks for a scene by its
 * build index and runs at least one frame before it looks, because the load and the objects' first
 * hooks need the engine to advance. Objects are reached through static instances, through scene
 * paths or through the scene lists. Components in the persistent scene are counted separately,
 * since they have to outlive the loads that replace the active scene.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/levels/LevelRoster.h"
#include "game/ads/CountdownTimer.h"
#include "game/interaction/BlinkEffect.h"
#include "game/interaction/CameraSwap.h"
#include "game/interaction/ClampTransformRotation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace spruce::test {
namespace {

// Counts components on the objects that outlive scene loads. Destroyed objects can still be in the
// list and are skipped, and a component of a class derived from T counts too.
template <class T>
int countInPersistentScene(Engine& engine) {
  int n = 0;
  for (const auto& o : engine.scenes().persistentScene().objects())
    if (!o->isDestroyed()) n += static_cast<int>(o->getComponents<T>().size());
  return n;
}

TEST_F(ContentTest, TheBuildListHoldsTheThreeScreensByIndexAndTheLoadingScreenByName) {
  const auto& list = engine.scenes().buildList();
  // Stops the test on a wrong size, because the lines below index into the list.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, "MainMenu");
  EXPECT_EQ(list[1].name, "LevelSelection");
  EXPECT_EQ(list[2].name, "Gameplay");
  // Only the answer to the request is checked here; no frame runs afterwards.
  EXPECT_TRUE(engine.scenes().loadScene("Loading"));
}

class EveryScreenTest : public ContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryScreenTest, HasAMainCameraAndASoundManagerWithEveryClip) {
  launch();
  // Lets the menu come up first, so each case, including index 0, tests a screen that replaces a
  // running one.
  engine.frame(1.0 / 60.0);
  engine.scenes().loadScene(GetParam());
  engine.frame(1.0 / 60.0);
  ASSERT_NE(Camera::main(), nullptr);
  // Compares scenes to make sure that this is the new screen's own camera and not one left from
  // the scene before.
  EXPECT_EQ(Camera::main()->gameObject().scene(), &engine.scenes().activeScene());
  const std::shared_ptr<SoundManager>& sounds = SoundManager::instance;
  // The shared pointer can still hold a manager whose object was destroyed with its scene, so
  // being non-null is not enough.
  ASSERT_TRUE(sounds && !sounds->isDestroyed());
  EXPECT_EQ(sounds->gameObject().scene(), &engine.scenes().activeScene());
  ASSERT_TRUE(sounds->effectSource && sounds->loopSourc && sounds->loopSource1 && sounds->loopSource2);
  EXPECT_FALSE(sounds->effectSource->loop());
  EXPECT_TRUE(sounds->loopSourc->loop() && sounds->loopSource1->loop() && sounds->loopSource2->loop());
  for (const auto& field : SoundManager::clipFields()) {
    // Each entry pairs a name with a pointer to member, so a clip added to clipFields() is checked
    // here without a change to this test.
    const Clip& clip = (*sounds).*field.field;
    ASSERT_NE(clip, nullptr) << field.name;
    EXPECT_GT(clip->length(), 0.0) << field.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenTest, ::testing::Values(0, 1, 2, 3));

TEST_F(ContentTest, TheObjectsOfTheWholeRunAreMadeOnceAndSurviveEveryLoad) {
  launch();
  engine.frame(1.0 / 60.0);
  // The last two entries load the menu twice in a row, so reloading the scene that is already
  // active is covered as well.
  for (int scene : {1, 2, 0, 0}) {
    engine.scenes().loadScene(scene);
    engine.frame(1.0 / 60.0);
  }
  EXPECT_EQ(countInPersistentScene<MobAdsNetwork>(engine), 1);
  EXPECT_EQ(countInPersistentScene<TessikAnalytics>(engine), 1);
  EXPECT_EQ(countInPersistentScene<TessikConnection>(engine), 1);
  EXPECT_EQ(countInPersistentScene<CountdownTimer>(engine), 1);
  EXPECT_EQ(countInPersistentScene<BgSoundController>(engine), 1);
  EXPECT_EQ(TessikAnalytics::instance->myType, GameType::Game3D);
  EXPECT_TRUE(MobAdsNetwork::instance->_consentController);
  GameObject* music = GameObject::find("BgSound");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->getComponent<AudioSource>()->isPlaying());
}

TEST_F(ContentTest, ButtonsCarryNamesScriptedInputCanAimAt) {
  launch();
  // The same kind of path is what tapAt takes in other tests, so renaming or moving one of these
  // objects breaks the scripted taps too.
  for (const char* at : {"Canvas/PlayBtn", "Canvas/RateNow", "Canvas/PolicyBtn", "Canvas/Settingbtn"}) target(at);
  engine.scenes().loadScene(1);
  engine.frame(1.0 / 60.0);
  for (const char* at : {"Canvas/BackBtn", "Canvas/UnlockBtn", "Canvas/AvatarBtn", "Canvas/Levels/Level15"}) target(at);
  engine.scenes().loadScene(2);
  engine.frame(1.0 / 60.0);
  for (const char* at : {"Canvas/Settingbtn", "Canvas/ProgressBar", "Canvas/Levelno"}) target(at);
}

TEST_F(ContentTest, LevelSelectionShowsAButtonForEachOfTheFifteenLevels) {
  launch();
  engine.scenes().loadScene(1);
  engine.frame(1.0 / 60.0);
  engine.frame(1.0 / 60.0);
  const LevelselectioHandlinf& selection = *LevelselectioHandlinf::Instance;
  // Both sizes are asserted first because the loop indexes the two lists side by side.
  ASSERT_EQ(selection.LevelButtons.size(), 15u);
  ASSERT_EQ(selection.lockBG.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    // List positions count from 0 and names from 1, so button 0 is "Level1".
    EXPECT_EQ(selection.LevelButtons[i]->name(), "Level" + std::to_string(i + 1));
    // The highlight is reached by position, so it has to stay the first child of its button.
    EXPECT_EQ(selection.LevelButtons[i]->transform().child(0)->gameObject().name(), "Highlight");
    EXPECT_EQ(selection.lockBG[i]->activeSelf(), i != 0) << "only level 0 is unlocked on a fresh install";
  }
}

TEST_F(ContentTest, GameplayHoldsEveryLevelOfTheRosterWithItsParts) {
  launch();
  engine.scenes().loadScene(2);
  engine.frame(1.0 / 60.0);
  const GamePlayHandler& gameplay = *GamePlayHandler::Instance;
  // The lists below are parallel and indexed by level, so each must be as long as the roster; a
  // new level needs an entry in all five.
  const std::size_t levels = levelRoster().size();
  EXPECT_EQ(gameplay.Levels.size(), levels);
  EXPECT_EQ(gameplay.VarCameras.size(), levels);
  EXPECT_EQ(gameplay.StarPartical.size(), levels);
  EXPECT_EQ(gameplay.LevelCompleteSprites.size(), levels);
  EXPECT_EQ(gameplay.LevelComp_Cam_pos.size(), levels);
  for (std::size_t i = 0; i < levels; ++i) EXPECT_EQ(gameplay.Levels[i]->activeSelf(), i == 0) << i;
  EXPECT_TRUE(gameplay.Settingbtn);
  EXPECT_TRUE(gameplay.BlackScreen->activeSelf()) << "the cover shows for the first 1.5 s";
}

TEST_F(ContentTest, ThePrivacyPopupLinksThePolicyPageAndTheWebsiteHomePage) {
  launch();
  runUntil(2.0);  // the consent form has been answered
  tapAt("Canvas/PolicyBtn", 2.0);
  // The two page buttons belong to the popup that the first tap opens, so the order of the taps
  // matters.
  tapAt("PolicyPage", 2.5);
  tapAt("WebsitePage", 3.0);
  runUntil(3.5);
  // The device records other service calls as well. Keeping only the opened addresses and
  // comparing whole lists checks their order and that there are no extra ones.
  std::vector<std::string> opened;
  for (const ServiceCall& c : device.calls())
    if (c.name == "openUrl") opened.push_back(c.args.at(0));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://spruce-game.example/privacy-policy",
                                               "https://spruce-game.example/"}));
}

TEST_F(ContentTest, TheMenuBackdropGlidesTiltsAndBlinks) {
  launch();
  frames(2);
  const CameraSwap* swap = target("CameraSwap")->getComponent<CameraSwap>();
  ASSERT_TRUE(swap && swap->leftPosition && swap->rightPosition);
  EXPECT_EQ(swap->targetCamera.get(), Camera::main());
  GameObject* hero = target("HeroStand/Hero");
  ASSERT_TRUE(hero);
  EXPECT_TRUE(hero->getComponent<ClampTransformRotation>());
  const BlinkEffect* blink = hero->getComponent<BlinkEffect>();
  ASSERT_TRUE(blink && blink->eyes.size() == 1 && blink->Backeyes.size() == 1);
  // A press anywhere glides the camera to the right viewpoint.
  runUntil(2.0);
  // The title is only a convenient spot to press; the swap reacts to a press anywhere.
  tapAt("Canvas/Title", 2.0);
  runUntil(2.6);
  EXPECT_FALSE(swap->isLeft);
  // The comparison is exact, so the glide has to end on the viewpoint itself and not merely come
  // close to it.
  EXPECT_EQ(Camera::main()->transform().position(), swap->rightPosition->transform().position());
}

TEST_F(ContentTest, TheBarsTrackFollowsTheBarAndRestartLeavesWhenTheCompletionStarts) {
  launch();
  engine.scenes().loadScene(2);
  frames(2);
  GamePlayHandler& gameplay = *GamePlayHandler::Instance;
  GameObject* track = target("Canvas/ProgressTrack");
  GameObject* restart = target("Canvas/Restart");
  ASSERT_TRUE(track && restart);
  gameplay.ProgressBar->gameObject().setActive(false);
  // The track does not change inside setActive; it follows the bar when a frame runs, so each
  // change is given one before the check.
  frames(1);
  EXPECT_FALSE(track->activeSelf()) << "a hidden bar takes its track and goal along";
  gameplay.ProgressBar->gameObject().setActive(true);
  frames(1);
  EXPECT_TRUE(track->activeSelf());
  EXPECT_TRUE(restart->activeSelf());

  // Starts the completion directly, without playing the level through.
  gameplay.ShowLevelComplete();
  frames(2);
  EXPECT_FALSE(restart->activeSelf()) << "after a completion a restart would start the next level";
  EXPECT_FALSE(track->activeSelf());
}

}  // namespace
}  // namespace spruce::test
