// A first run of the game driven only by scripted pointer events, as a player
// or the autoplay bot would: Play, the loading screen, the first level's
// button, the loading screen again, and the level starts.
#include <gtest/gtest.h>

#include "ContentFixture.h"

namespace spruce::test {
namespace {

// Plays timed taps against the game's real scenes and checks the scene, overlay, stored values and
// analytics that follow. Times count from the start of the engine, not from the previous step, so
// they must rise through a test, and each tap is queued before the runUntil() that passes its
// release 0.1 s later.
TEST_F(ContentTest, FromLaunchToTheFirstLevelThroughTheRealInputPath) {
  // Overrides the fixture's automatic acceptance, so that only the scripted tap can close the
  // form.
  ads::AdsRuntime::current().config().consent.answer = ads::ConsentAnswer::None;
  launch();
  runUntil(2.5);
  ASSERT_TRUE(ads::AdsRuntime::current().overlay().consentForm()) << "the form waits for the player";
  tapAt("Ads/ConsentAccept", 2.5);
  runUntil(2.8);
  EXPECT_FALSE(ads::AdsRuntime::current().overlay().consentForm());
  tapAt("Canvas/PlayBtn", 3.0);
  runUntil(3.2);
  EXPECT_TRUE(GameManager::Instance()->ForUI) << "Play owns the screen during its wait";
  runUntil(4.0);
  EXPECT_EQ(sceneName(), "Loading");

  runUntil(11.5);
  ASSERT_EQ(sceneName(), "LevelSelection") << "a plain pass leaves when its bar is full";
  tapAt("Canvas/Levels/Level1", 12.0);
  runUntil(13.0);
  EXPECT_EQ(sceneName(), "Loading");
  runUntil(19.5);
  ASSERT_EQ(sceneName(), "Gameplay") << "the ad pass leaves after 6.2 s";

  EXPECT_EQ(GamePlayHandler::Instance->CurrentLevel, 0);
  // Analytics numbers levels from 1, while CurrentLevel above counts from 0.
  const AnalyticsEvent started{EventKind::Custom, "Level", {{"Number", "1"}, {"Status", "Started"}}};
  EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), started), analytics.events.end());
  const AnalyticsEvent played{EventKind::Custom, "Play_Pressed", {}};
  EXPECT_NE(std::find(analytics.events.begin(), analytics.events.end(), played), analytics.events.end());
  EXPECT_EQ(store.getInt("lockBG0"), 1);
  EXPECT_FALSE(GameManager::Instance()->ForUI);
}

TEST_F(ContentTest, ALockedLevelTakesTheTapWithoutStartingAnything) {
  launch();
  runUntil(0.5);
  // Goes straight to level selection by build index, skipping the menu and the loading screen.
  engine.scenes().loadScene(1);
  runUntil(1.0);
  tapAt("Canvas/Levels/Level2", 1.5);
  runUntil(3.0);
  EXPECT_EQ(sceneName(), "LevelSelection");
  EXPECT_EQ(LevelselectioHandlinf::Instance->Indexx, 0);

  store.setInt("lockBG1", 1);
  // The stored flag changed while the screen was already up, so the locks are checked again before
  // the second tap.
  LevelselectioHandlinf::Instance->CheckLock();
  tapAt("Canvas/Levels/Level2", 3.5);
  runUntil(4.5);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, 1);
}

}  // namespace
}  // namespace spruce::test
