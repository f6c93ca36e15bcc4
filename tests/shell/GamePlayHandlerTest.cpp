/*
 * Plays the gameplay scene from level pick to completion, restart, next level and the ways out,
 * and checks what the player would see, hear and keep. The fixture registers builders for the
 * selection and gameplay scenes; loading a scene runs its builder, which fills a fresh
 * GamePlayHandler and points `gameplay` at it. The picked level travels between scenes in
 * LevelselectioHandlinf::Instance, and progress is kept in stored preferences. Time passes only
 * through frames, so the tests state exact moments.
 */
#include <gtest/gtest.h>

#include <map>

#include "ShellFixture.h"
#include "game/shell/GamePlayHandler.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/TweenSystem.h"

namespace spruce::test {
namespace {

class GamePlayHandlerTest : public ShellTest {
 protected:
  // The builders run when a scene is loaded, not here, so a test can still change levelCount,
  // emptyCameraSlot or testing before it calls playLevel().
  GamePlayHandlerTest() {
    builders[1] = [] { GameObject::create("LevelSelection").addComponent<LevelselectioHandlinf>(); };
    builders[2] = [this] { buildGameplay(); };
  }

  void buildGameplay() {
    sounds = &makeSoundManager();
    Transform& canvas = createCanvas("Canvas").transform();
    // The fields below are filled in after the component is added, so the handler's own set-up has
    // to come after the builder is done.
    GamePlayHandler& h = GameObject::create("GamePlay").addComponent<GamePlayHandler>();
    h.Testing = testing;
    for (int i = 0; i < levelCount; ++i) {
      GameObject& root = GameObject::create("Level" + std::to_string(i + 1));
      root.setActive(false);
      h.Levels.emplace_back(&root);
      GameObject& camera = GameObject::create("Camera", &root.transform());
      // Every camera gets its own x, and a tilt, so that an end position stored under the wrong
      // level or taken along the wrong axis is noticed.
      camera.transform().setLocalPosition(Vec3(float(i), 2.f, -6.f));
      camera.transform().setLocalEulerAngles(Vec3(20.f, 30.f, 0.f));
      camera.addComponent<VirtualCamera>();
      // Only the slot is left empty; the camera object and the other lists are still made, so all
      // lists keep one entry per level.
      h.VarCameras.emplace_back(i == emptyCameraSlot ? nullptr : &camera);
      GameObject& stars = GameObject::create("Stars", &root.transform());
      stars.setActive(false);
      h.StarPartical.emplace_back(&stars);
      h.LevelCompleteSprites.push_back(Sprite::plain(Vec4(float(i) / float(levelCount), 0.f, 0.f, 1.f)));
    }
    h.ProgressBar = &createImage("ProgressBar", canvas);
    h.ConfityPartical = &createUiObject("Confetti", canvas);
    h.LevelCompletePanel = &createUiObject("LevelCompletePanel", canvas);
    h.LoadingAdv = &createUiObject("LoadingAdv", canvas);
    h.BlackScreen = &createImage("BlackScreen", canvas).gameObject();
    // These start hidden, so a test that sees one active knows the handler showed it.
    for (const Ref<GameObject>& o : {h.ConfityPartical, h.LevelCompletePanel, h.LoadingAdv, h.BlackScreen})
      o->setActive(false);
    h.Levelno = &createText("Levelno", canvas, "");
    h.LevelCompleteText = &createText("LevelCompleteText", canvas, "");
    h.Completeimage = &createImage("Completeimage", canvas);
    // Set again each time the scene is built. After a restart `gameplay` is the new handler, and
    // pointers taken from the old scene must not be used.
    gameplay = &h;
  }

  // Plays level `index` as the level-selection screen hands it over.
  void playLevel(int index) {
    // The selection scene has to run first because it creates the Instance that carries the pick
    // into the gameplay scene.
    open(1);
    frames(1);
    LevelselectioHandlinf::Instance->Levelselectvalue = index;
    engine.scenes().loadScene(2);
    frames(1);
  }
  // After Restrt or HomeBtn: through the loading screen to wherever it goes.
  void throughTheLoadingScreen() {
    // Waits for the loading screen to appear before waiting for it to go. With the second wait
    // alone, a scene change that has not happened yet would look finished.
    framesUntil([&] { return sceneName() == "Loading"; });
    framesUntil([&] { return sceneName() != "Loading"; });
    frames(1);
  }
  std::vector<int> shownLevels() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < gameplay->Levels.size(); ++i)
      if (gameplay->Levels[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  Transform& cameraOf(int level) { return gameplay->VarCameras[level]->transform(); }

  int levelCount = 15;
  // -1 matches no level, so by default every camera slot is filled.
  int emptyCameraSlot = -1;
  bool testing = false;
  GamePlayHandler* gameplay = nullptr;
  SoundManager* sounds = nullptr;
};

TEST_F(GamePlayHandlerTest, WakingShowsThePickedLevelWithItsTextsPictureAndReport) {
  playLevel(2);
  EXPECT_EQ(GamePlayHandler::Instance.get(), gameplay);
  EXPECT_EQ(gameplay->CurrentLevel, 2);
  EXPECT_EQ(shownLevels(), std::vector<int>{2});
  EXPECT_EQ(gameplay->Levelno->text, "Level : 3");
  EXPECT_EQ(gameplay->LevelCompleteText->text, "LEVEL 3 COMPLETED");
  EXPECT_EQ(gameplay->Completeimage->sprite, gameplay->LevelCompleteSprites[2]);
  // The number is one more than the stored count "L", not the level: level index 2 with nothing
  // completed yet reports 1. The texts on screen do follow the level, counted from 1, hence "Level
  // : 3".
  EXPECT_EQ(reports(), std::vector<std::string>{"Level Started 1"});
  EXPECT_EQ(ads->statusOfBannerRight, BannerStatus::Show);
  EXPECT_EQ(ads->statusOfCustomBanner, BannerStatus::Hide);
}

TEST_F(GamePlayHandlerTest, TheBlackCoverShowsForTheFirstSecondAndAHalf) {
  playLevel(0);
  EXPECT_TRUE(gameplay->BlackScreen->activeSelf());
  // 1.45 s and then 0.1 s more bracket the moment at 1.5 s without depending on the exact frame.
  run(1.45);
  EXPECT_TRUE(gameplay->BlackScreen->activeSelf());
  run(0.1);
  EXPECT_FALSE(gameplay->BlackScreen->activeSelf());
}

TEST_F(GamePlayHandlerTest, TestingSkipsTheLevelSetUp) {
  testing = true;
  playLevel(2);
  // Level 2 was picked, so 0 shows that the pick was not read at all.
  EXPECT_EQ(gameplay->CurrentLevel, 0);
  EXPECT_TRUE(shownLevels().empty());
  EXPECT_EQ(gameplay->Levelno->text, "");
  EXPECT_TRUE(gameplay->LevelComp_Cam_pos.empty());
  EXPECT_TRUE(reports().empty());
}

TEST_F(GamePlayHandlerTest, EachCameraEndsOneUnitBehindWhereItStarts) {
  playLevel(0);
  ASSERT_EQ(gameplay->LevelComp_Cam_pos.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    const Transform& t = cameraOf(i);
    // back() has length one, so the stored end is one unit behind the camera along its own tilted
    // axis. No camera has moved yet, and its current position is still the start.
    EXPECT_NEAR(glm::distance(gameplay->LevelComp_Cam_pos[i], t.localPosition() + t.back()), 0.f, 1e-5f) << i;
  }
}

TEST_F(GamePlayHandlerTest, AnEmptyCameraSlotIsLoggedAndLaterLevelsKeepTheirOwnEndPositions) {
  emptyCameraSlot = 1;
  playLevel(0);
  EXPECT_TRUE(log->contains("VarCameras[1] is null!", LogLevel::Error));
  // The empty slot keeps its place in the list. If it were skipped, level 2's end position would
  // land at index 1 and every later level would use its neighbour's.
  ASSERT_EQ(gameplay->LevelComp_Cam_pos.size(), 15u);
  const Transform& third = cameraOf(2);
  EXPECT_NEAR(glm::distance(gameplay->LevelComp_Cam_pos[2], third.localPosition() + third.back()), 0.f, 1e-5f);
}

// `hasRecord` tells whether the selection scene ran first and left a pick; without it `picked` is
// not used.
struct OutOfRangeCase {
  const char* name;
  int levelCount;
  bool hasRecord;
  int picked;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* out) { *out << c.name; }

class GamePlayOutOfRangeTest : public GamePlayHandlerTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(GamePlayOutOfRangeTest, StartsLevelZeroWithAWarningAndStillCompletes) {
  const OutOfRangeCase& c = GetParam();
  // Must be set before the scene is loaded, since the builder reads it.
  levelCount = c.levelCount;
  if (c.hasRecord) {
    playLevel(c.picked);
    // The pick itself is put back to 0, not just the handler's copy. Completion and restart go on
    // from this value.
    EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, 0);
  } else {
    frames(1);  // the reporter's first frame names its level events
    // Opens the gameplay scene directly, so no selection screen has left a pick.
    open(2);
    frames(1);
  }
  EXPECT_EQ(gameplay->CurrentLevel, 0);
  EXPECT_EQ(shownLevels(), levelCount ? std::vector<int>{0} : std::vector<int>{});
  EXPECT_EQ(gameplay->Levelno->text, "Level : 1");
  EXPECT_EQ(reports(), std::vector<std::string>{"Level Started 1"});

  gameplay->ShowLevelComplete();
  // 4.5 s runs past the last step of the completion sequence, at 4.2 s, so each step is carried
  // out, even with no levels at all.
  run(4.5);
  EXPECT_TRUE(gameplay->LevelCompletePanel->activeSelf());
  EXPECT_EQ(pref("L"), 1);
}

// With 15 levels the valid picks are 0 to 14, so 15 is the first one past the end.
INSTANTIATE_TEST_SUITE_P(Levels, GamePlayOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{"PastTheEnd", 15, true, 15},
                                           OutOfRangeCase{"FarOut", 15, true, 400},
                                           OutOfRangeCase{"Negative", 15, true, -3},
                                           OutOfRangeCase{"NoLevels", 0, true, 4},
                                           OutOfRangeCase{"NoRecord", 15, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayHandlerTest, CompletionStoresProgressUnlocksAndSelectsTheNextLevel) {
  // The state set up here is what completion must act on: the vibration setting is on, three loops
  // are playing, and time runs at half speed so that its return to 1.0 can be seen.
  store->setInt("Vibration", 1);
  playLevel(3);
  sounds->PlayLoop(sounds->Cleaning);
  sounds->PlayLoop2(sounds->WaterDropps);
  sounds->PlayLoop3(sounds->Waterbubbles);
  engine.time().timeScale = 0.5;

  gameplay->ShowLevelComplete();

  EXPECT_EQ(pref("L"), 1);
  // Finishing index 3 unlocks and selects index 4.
  EXPECT_EQ(pref("lockBG4"), 1);
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, 4);
  EXPECT_TRUE(forUI());
  EXPECT_EQ(engine.time().timeScale, 1.0);
  EXPECT_EQ(deviceCalls("vibrate"), 1);
  for (const Ref<AudioSource>& loop : {sounds->loopSourc, sounds->loopSource1, sounds->loopSource2}) {
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(loop->clip(), nullptr);
  }
  EXPECT_EQ(reports(), (std::vector<std::string>{"Level Started 1", "Level Completed 2"}));
}

TEST_F(GamePlayHandlerTest, CompletingTheLastLevelSelectsLevelZeroAndUnlocksItAgain) {
  playLevel(14);
  // After index 14 the next level wraps round to 0. The 7 is planted so that writing 1 over it can
  // be seen, and lockBG15 must stay unset because there is no such level.
  store->setInt("lockBG0", 7);
  gameplay->ShowLevelComplete();
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, 0);
  EXPECT_EQ(pref("lockBG0"), 1);
  EXPECT_EQ(pref("lockBG15"), 0);
}

TEST_F(GamePlayHandlerTest, TheEditorLogsWhichLevelWasUnlocked) {
  device.answers.editor = true;
  playLevel(5);
  gameplay->ShowLevelComplete();
  EXPECT_TRUE(log->contains("__LevelsLoad_6__Key_lockBG6", LogLevel::Info));
}

TEST_F(GamePlayHandlerTest, CompletionSequenceFollowsItsTimeline) {
  playLevel(1);
  VirtualCamera& shot = *gameplay->VarCameras[1]->getComponent<VirtualCamera>();
  // A target is set so that its removal can be seen. It is gone as soon as ShowLevelComplete
  // returns, before any frame has run.
  shot.setFollowTarget(&GameObject::create("Car"));
  gameplay->ShowLevelComplete();
  EXPECT_EQ(shot.followTarget(), nullptr);

  const double start = engine.time().time;
  std::map<std::string, double> firstSeen;
  // Keeps only the first moment at which something holds, as seconds since completion.
  auto note = [&](const std::string& what, bool now) {
    if (now && !firstSeen.count(what)) firstSeen[what] = engine.time().time - start;
  };
  while (engine.time().time - start < 4.5) {
    frames(1);
    const auto played = effects();
    note("sound", std::find(played.begin(), played.end(), "LevelCmplete") != played.end());
    note("confetti", gameplay->ConfityPartical->activeSelf());
    note("progress bar hidden", !gameplay->ProgressBar->gameObject().activeSelf());
    note("stars", gameplay->StarPartical[1]->activeSelf());
    note("ad notice shown", gameplay->LoadingAdv->activeSelf());
    note("panel", gameplay->LevelCompletePanel->activeSelf());
    note("interstitial", ads->AdLocationInterstitial == "LevelComplete");
    // The notice is hidden at the start as well, so hiding counts only once it has been shown;
    // otherwise it would be noted on the first frame.
    if (firstSeen.count("ad notice shown")) note("ad notice hidden", !gameplay->LoadingAdv->activeSelf());
  }

  const std::map<std::string, double> timeline = {
      {"sound", 0.01}, {"confetti", 0.01},       {"progress bar hidden", 0.01}, {"stars", 1.31},
      {"panel", 3.81}, {"ad notice shown", 1.5}, {"interstitial", 4.0},         {"ad notice hidden", 4.2}};
  for (const auto& [what, at] : timeline) {
    ASSERT_TRUE(firstSeen.count(what)) << what << " never happened";
    // Each step must fall on the first frame at or after its time: stars, due at 1.31, may be seen
    // from 1.31 up to one frame later. The 1e-6 allows for rounding in the summed frame times.
    EXPECT_GE(firstSeen[what], at - 1e-6) << what;
    EXPECT_LT(firstSeen[what], at + kFrame + 1e-6) << what << " is not on the first frame at or after " << at;
  }
}

TEST_F(GamePlayHandlerTest, CompletionWaitsStandStillWhileTheGameIsPaused) {
  playLevel(0);
  gameplay->ShowLevelComplete();
  // One frame lets the sequence begin before time stops. The ten seconds that follow are far
  // beyond the stars at 1.31 s and the ad notice at 1.5 s, yet neither may appear.
  frames(1);
  engine.time().timeScale = 0.0;
  run(10.0);
  EXPECT_FALSE(gameplay->StarPartical[0]->activeSelf());
  EXPECT_FALSE(gameplay->LoadingAdv->activeSelf());
}

class CompletionCameraTest : public GamePlayHandlerTest, public ::testing::WithParamInterface<int> {};

TEST_P(CompletionCameraTest, MovesBackOnlyOutsideLevelsThreeToElevenAndFourteen) {
  const int level = GetParam();
  playLevel(level);
  const Vec3 start = cameraOf(level).localPosition();
  // Both positions are read before completion, because the camera starts to move afterwards.
  const Vec3 end = gameplay->LevelComp_Cam_pos[level];
  gameplay->ShowLevelComplete();
  run(1.2);
  // Level 12 moves (above 11 and not 14), level 7 does not (within 3 to 11), and neither does 14.
  // The values below take both sides of each limit: 2 and 3, 11 and 12, 13 and 14.
  const bool moves = (level < 3 || level > 11) && level != 14;
  EXPECT_NEAR(glm::distance(cameraOf(level).localPosition(), moves ? end : start), 0.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompletionCameraTest, ::testing::Values(0, 1, 2, 3, 7, 11, 12, 13, 14));

TEST_F(GamePlayHandlerTest, RestartDuringALevelReplaysItWithoutCountingACompletion) {
  playLevel(4);
  gameplay->Restrt();
  EXPECT_EQ(reports().back(), "Level Restarted 1");
  EXPECT_EQ(effects(), std::vector<std::string>{"NormalClick"});
  throughTheLoadingScreen();
  ASSERT_EQ(sceneName(), "Gameplay");
  EXPECT_EQ(gameplay->CurrentLevel, 4);
  // Nothing was completed, so the count stays 0 and the replay is again reported with number 1.
  EXPECT_EQ(pref("L"), 0);
  EXPECT_EQ(reports().back(), "Level Started 1");
}

TEST_F(GamePlayHandlerTest, RestartAfterCompletionStartsTheNextLevel) {
  playLevel(4);
  gameplay->ShowLevelComplete();
  run(4.0);
  gameplay->Restrt();
  // Completion has already raised the count to 1 and moved the pick from 4 to 5. So the restart
  // reports 2, and the reloaded scene plays level 5, not the one just finished.
  EXPECT_EQ(reports().back(), "Level Restarted 2");
  throughTheLoadingScreen();
  EXPECT_EQ(gameplay->CurrentLevel, 5);
  EXPECT_EQ(reports().back(), "Level Started 2");
  EXPECT_FALSE(forUI()) << "the loading screen lifted the block";
}

TEST_F(GamePlayHandlerTest, NextReloadsTheSceneDirectlyAndKeepsTheInputBlock) {
  playLevel(4);
  gameplay->ShowLevelComplete();
  run(4.0);
  // The loading screen's counter is compared before and after: no change means that Next did not
  // pass through it. That is also why the input block set by completion is still on.
  const float passes = Loading::Iscounter;
  gameplay->Next();
  frames(1);
  EXPECT_EQ(sceneName(), "Gameplay");
  EXPECT_EQ(gameplay->CurrentLevel, 5);
  EXPECT_EQ(shownLevels(), std::vector<int>{5});
  EXPECT_TRUE(forUI());
  EXPECT_EQ(Loading::Iscounter, passes);
  EXPECT_EQ(reports(), (std::vector<std::string>{"Level Started 1", "Level Completed 2", "Level Started 2"}));
}

TEST_F(GamePlayHandlerTest, HomeAndLevelSelectGoThroughTheLoadingScreen) {
  playLevel(0);
  gameplay->HomeBtn();
  frames(1);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(Loading::SceneToLoad, 0);

  // Loads a fresh gameplay scene for the second way out, so `gameplay` is a new handler from here
  // on.
  engine.scenes().loadScene(2);
  frames(1);
  // Drops the click made by HomeBtn; the two expected at the end both belong to Selection_fun.
  mixer().clearCalls();
  gameplay->Selection_fun();
  // HomeBtn switches within one frame, but Selection_fun waits: still in the level after 0.55 s,
  // on the loading screen by 0.65 s.
  run(0.55);
  EXPECT_EQ(sceneName(), "Gameplay");
  run(0.1);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(Loading::SceneToLoad, 1);
  EXPECT_EQ(effects(), (std::vector<std::string>{"NormalClick", "NormalClick"}));
}

}  // namespace
}  // namespace spruce::test
