#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/ads/MobAdsNetwork.h"
#include "game_ads/GameAdsFixture.h"

namespace spruce::test {
namespace {

// Gives the ads of both networks a countdown of one second, so that a test can step through a
// whole ad in few frames. A test that needs another length overrides it in its own body.
class AdManagerFullScreenTest : public GameAdsTest {
 protected:
  AdManagerFullScreenTest() {
    config().interstitial.countdown = 1.0;
    config().rewarded.countdown = 1.0;
    config().appOpen.countdown = 1.0;
    // The secondary network keeps its settings per placement. The binding has to be a reference,
    // because a copy would leave the map unchanged.
    for (auto& [name, placement] : config().secondary.placements) placement.behaviour.countdown = 1.0;
  }

  // Runs a rewarded request; what its actions did, in order.
  std::vector<std::string>& requestReward(MobAdsNetwork& m, const std::string& location = "Shop") {
    // The actions may run many frames after this call returns, so they capture the fixture and not
    // a local. The returned reference is to the same list, which goes on filling as later actions
    // run.
    m.ShowRewardedAd([this] { outcomes.push_back("success"); }, [this] { outcomes.push_back("fail"); }, location);
    return outcomes;
  }

  // Shared by all requests of one test, so a test that makes two requests either clears it in
  // between or expects both results.
  std::vector<std::string> outcomes;
};

TEST_F(AdManagerFullScreenTest, APrimaryInterstitialRunsClosesReportsAndIsReplaced) {
  MobAdsNetwork& m = startedManager();
  // Kept so that the ad that was shown can still be examined once the manager's field points to
  // its replacement.
  auto shown = m.interstitial1;
  m.ShowInterstitial("LevelComplete");
  frames(1);
  EXPECT_TRUE(m.isAdRunning);
  untilAdClosed();
  EXPECT_FALSE(m.isAdRunning);
  EXPECT_TRUE(log->contains("Interstitial ad1 full screen content closed.", LogLevel::Info));
  EXPECT_EQ(adReports(), std::vector<std::string>{"Korvo interstitial LevelComplete"});
  EXPECT_TRUE(log->contains("Tessik event : Korvo Interstitial at LevelComplete Displayed ", LogLevel::Info));
  // The field stays empty until the replacement has loaded, and comparing too early would pass on
  // null alone.
  framesUntil([&] { return m.interstitial1 != nullptr; });
  EXPECT_NE(m.interstitial1, shown);
  EXPECT_TRUE(shown->isDestroyed());
}

TEST_F(AdManagerFullScreenTest, WithTheSwitchOffTheLocationIsStoredAndNothingShows) {
  MobAdsNetwork& m = startedManager();
  // The switch is a string, not a bool. The location is still recorded while it is off, and the
  // loaded ad is not used up.
  switches->InterstitialHandler = "false";
  m.ShowInterstitial("Loading");
  EXPECT_EQ(m.AdLocationInterstitial, "Loading");
  frames(5);
  EXPECT_FALSE(runtime().overlay().fullScreen());
  EXPECT_TRUE(m.interstitial1->canShowAd());
}

TEST_F(AdManagerFullScreenTest, WithNothingReadyAnywhereItAsksBothNetworksAndShowsNothing) {
  // Declined consent keeps both networks from starting, so after 300 frames there is still no ad
  // of either kind to show.
  config().consent.answer = ads::ConsentAnswer::Decline;
  MobAdsNetwork& m = makeManager();
  frames(300);
  m.ShowInterstitial("Loading");
  EXPECT_TRUE(log->contains("No Interstital was Loaded", LogLevel::Info));
  // Nothing was loaded before the request, so a count of exactly one for each network shows that
  // both loads came from this single call.
  EXPECT_EQ(countCalls("ads.secondaryLoad"), 1);
  EXPECT_EQ(countCalls("ads.interstitialLoad"), 1);
  frames(60);
  EXPECT_FALSE(runtime().overlay().fullScreen());
  EXPECT_TRUE(adReports().empty());
  EXPECT_TRUE(m.interstitial1) << "ready for next time";
}

TEST_F(AdManagerFullScreenTest, TheSecondaryNetworkStandsInForAMissingPrimaryInterstitial) {
  MobAdsNetwork& m = startedManager();
  // The start-up ad loaded normally. With the fill rate now at zero, the new request drops that ad
  // and gets none back, which leaves the primary slot empty.
  config().interstitial.fillRate = 0.0;
  m.RequestInterstitial1();
  frames(60);
  ASSERT_FALSE(m.interstitial1);
  EXPECT_TRUE(logHas("interstitial ad1 failed to load an ad with error : Code: 3, Message: No fill.", LogLevel::Error));

  m.ShowInterstitial("Loading");
  // Checked before any frame has run, which proves that the flag goes up with the request and not
  // when the ad closes.
  EXPECT_TRUE(m.isAdClosed) << "set before the show";
  frames(1);
  EXPECT_TRUE(m.isAdRunning);
  untilAdClosed();
  EXPECT_FALSE(m.isAdRunning);
  EXPECT_EQ(adReports(), std::vector<std::string>{"Quarn interstitial Loading"});
  // Two placements load at start-up, interstitial and rewarded, and the interstitial loads once
  // more after its show: 2 + 1 = 3.
  EXPECT_EQ(countCalls("ads.secondaryLoad"), 3) << "the shown placement loads again";
}

TEST_F(AdManagerFullScreenTest, AFailedSecondaryShowLeavesTheNextResumeWithoutAnAppOpenAd) {
  MobAdsNetwork& m = startedManager([](MobAdsNetwork& m) { m.AppOpenRequired = true; });
  config().secondary.placements["Interstitial_Android"].behaviour.showError = "Video player error.";
  // An empty primary slot sends the show to the secondary placement, which is set to fail on
  // opening.
  m.interstitial1.reset();
  m.ShowInterstitial("Loading");
  frames(2);
  EXPECT_TRUE(log->contains("QuarnAds OnQuarnAdsShowFailure", LogLevel::Error));
  EXPECT_FALSE(m.isAdRunning);
  // A completed ad clears this flag through its own resume. The failed one leaves it set, so the
  // player's next real resume uses it up and gets no app-open ad.
  EXPECT_TRUE(m.isAdClosed);
  returnToGame();
  EXPECT_FALSE(m.isAdClosed);
  EXPECT_FALSE(runtime().overlay().fullScreen());
}

TEST_F(AdManagerFullScreenTest, AResumeRightAfterAnInterstitialShowsNoAppOpenAdButTheNextOneDoes) {
  MobAdsNetwork& m = startedManager([](MobAdsNetwork& m) { m.AppOpenRequired = true; });
  m.ShowInterstitial("LevelComplete");
  untilAdClosed();  // the ad's own resume consumed the flag
  EXPECT_FALSE(m.isAdClosed);
  EXPECT_FALSE(runtime().overlay().fullScreen());
  // The flag is already down by now, so this second resume is treated as an ordinary return to the
  // game.
  returnToGame();
  ASSERT_TRUE(runtime().overlay().fullScreen());
  EXPECT_EQ(runtime().overlay().fullScreen()->unit, m.KorvoAppOpen);
}

TEST_F(AdManagerFullScreenTest, AResumeWhileAnInterstitialIsOnScreenDoesNothing) {
  MobAdsNetwork& m = startedManager([](MobAdsNetwork& m) { m.AppOpenRequired = true; });
  // With a negative value the ad does not close by itself, so it is still on screen when the
  // resume arrives.
  config().interstitial.autoClose = -1.0;
  m.ShowInterstitial("LevelComplete");
  frames(2);
  ASSERT_TRUE(m.isAdRunning);
  // Set by hand as a marker. A resume that was handled would clear it, so finding it still set
  // shows that the resume was ignored while the ad was running.
  m.isAdClosed = true;
  returnToGame();
  EXPECT_TRUE(m.isAdClosed);
  EXPECT_EQ(runtime().overlay().fullScreen()->unit, m.Korvo_Interstitial1);
  EXPECT_EQ(countCalls("ads.appOpenShow"), 0);
}

TEST_F(AdManagerFullScreenTest, AnInterstitialThatFailsToOpenIsNotRunning) {
  MobAdsNetwork& m = startedManager();
  // Set after loading, so the ad is ready and fails at the moment it opens. The failure must leave
  // neither the running flag nor the application's pause behind.
  config().interstitial.showError = "Activity destroyed.";
  m.ShowInterstitial("Loading");
  frames(2);
  EXPECT_FALSE(m.isAdRunning);
  EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(AdManagerFullScreenTest, PrimaryLoadsThatNeverAnswerLeaveTheSecondaryNetworkToStandIn) {
  config().interstitial.answers = false;
  config().rewarded.answers = false;
  MobAdsNetwork& m = makeManager();
  // Waits for the start-up and the two secondary placements, and not for primary ads, since those
  // loads get no answer, not even an error.
  framesUntil([&] { return m.initialized && runtime().secondary().loaded.size() == 2; });
  // Ten seconds at 60 frames a second, to show that the primary slots stay empty however long the
  // game waits.
  frames(600);
  EXPECT_FALSE(m.interstitial1);
  EXPECT_FALSE(m.isRewardedAdLoaded);
  m.ShowInterstitial("Loading");
  untilAdClosed();
  requestReward(m, "Shop");
  untilAdClosed();
  EXPECT_EQ(adReports(), (std::vector<std::string>{"Quarn interstitial Loading", "Quarn reward Shop"}));
  EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
  EXPECT_FALSE(m.isAdRunning);
}

TEST_F(AdManagerFullScreenTest, AnAdThatClosesAfterASceneChangeLeavesTheFlagsConsistent) {
  engine.scenes().setBuildList({{"Menu", nullptr}, {"Gameplay", nullptr}});
  MobAdsNetwork& m = startedManager([](MobAdsNetwork& m) { m.AppOpenRequired = true; });
  m.ShowInterstitial("LevelComplete");
  frames(1);
  engine.scenes().loadScene(1);
  // The scene change needs a frame to take effect. The ad is still open at that point, so its
  // close is handled in a different scene from its show.
  frames(1);
  ASSERT_EQ(engine.scenes().activeScene().name(), "Gameplay");
  EXPECT_TRUE(m.isAdRunning);
  untilAdClosed();
  EXPECT_FALSE(m.isAdRunning);
  EXPECT_FALSE(m.isAdClosed) << "consumed by the resume after the ad";
  EXPECT_FALSE(m.isAppOpenRunning);
  EXPECT_FALSE(runtime().overlay().fullScreen()) << "no app-open ad right after an interstitial";
  EXPECT_EQ(adReports(), std::vector<std::string>{"Korvo interstitial LevelComplete"});
}

TEST_F(AdManagerFullScreenTest, APrimaryRewardedAdRunsTheSuccessActionAndReportsItsLocation) {
  MobAdsNetwork& m = startedManager();
  requestReward(m, "Shop");
  frames(1);
  EXPECT_TRUE(m.isAdRunning);
  untilAdClosed();
  EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(adReports(), std::vector<std::string>{"Korvo reward Shop"});
  EXPECT_FALSE(m.isAdRunning);
  EXPECT_TRUE(log->contains("Rewarded ad full screen content closed.", LogLevel::Info));
  // The flag outlives the ad it stood for. Until the new ad arrives it reads true while rewardedAd
  // is empty, a state the manager has to tell apart from having no ad at all.
  EXPECT_TRUE(m.isRewardedAdLoaded) << "not cleared on close";
  framesUntil([&] { return m.rewardedAd != nullptr; });
  EXPECT_TRUE(m.rewardedAd->canShowAd());
}

TEST_F(AdManagerFullScreenTest, ARequestWhileTheClosedRewardedAdIsBeingReplacedRunsNeitherAction) {
  MobAdsNetwork& m = startedManager();
  // Stretches the replacement load to two seconds, about 120 frames, so the second request surely
  // falls in the gap between the old ad and the new one.
  config().rewarded.latency = 2.0;
  requestReward(m);
  untilAdClosed();
  ASSERT_FALSE(m.rewardedAd);
  ASSERT_TRUE(m.isRewardedAdLoaded);
  // Drops the "success" of the first ad, so that an empty list speaks for the second request
  // alone.
  outcomes.clear();
  requestReward(m);
  frames(5);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(runtime().overlay().fullScreen());
  EXPECT_TRUE(logHas("Rewarded ad is being replaced", LogLevel::Info));
}

TEST_F(AdManagerFullScreenTest, WithNoRewardedAdAnywhereTheFailActionRunsAndALoadStarts) {
  config().consent.answer = ads::ConsentAnswer::Decline;
  MobAdsNetwork& m = makeManager();
  frames(300);
  requestReward(m);
  // No frame is stepped after the request, so the fail action must run inside the call itself.
  EXPECT_EQ(outcomes, std::vector<std::string>{"fail"});
  EXPECT_EQ(countCalls("ads.rewardedLoad"), 1);
}

TEST_F(AdManagerFullScreenTest, AFailedRewardedLoadClearsTheLoadedFlag) {
  MobAdsNetwork& m = startedManager();
  // Set after start-up, so the flag is true from the first load and has to be taken back when the
  // second one fails.
  config().rewarded.loadError = "Internal error.";
  m.CreateAndLoadRewardedAd();
  frames(60);
  EXPECT_FALSE(m.isRewardedAdLoaded);
  EXPECT_TRUE(
      logHas("Rewarded ad failed to load an ad with error : Code: 0, Message: Internal error.", LogLevel::Error));
}

TEST_F(AdManagerFullScreenTest, ASkippedSecondaryRewardedAdStillRewards) {
  config().secondary.placements["Rewarded_Android"].behaviour.skippable = true;
  // The countdown is ten seconds and the ad does not close by itself. The press comes after 30
  // frames, half a second, so the ad is plainly cut short, and the success action is still
  // expected.
  config().secondary.placements["Rewarded_Android"].behaviour.countdown = 10.0;
  config().secondary.placements["Rewarded_Android"].behaviour.autoClose = -1.0;
  MobAdsNetwork& m = startedManager();
  // The flag decides which network serves the request, so clearing it is enough to reach the
  // secondary one.
  m.isRewardedAdLoaded = false;
  requestReward(m, "Garage");
  frames(30);
  runtime().press(runtime().overlay().fullScreen()->closeButton.center());
  untilAdClosed();
  EXPECT_EQ(outcomes, std::vector<std::string>{"success"});
  EXPECT_EQ(adReports(), std::vector<std::string>{"Quarn reward Garage"});
  EXPECT_TRUE(m.isAdClosed);
}

TEST_F(AdManagerFullScreenTest, ShowQuarnRewardedReusesThePreviousActions) {
  MobAdsNetwork& m = startedManager();
  m.isRewardedAdLoaded = false;
  requestReward(m, "Shop");
  untilAdClosed();
  // Showing an ad uses up its placement, so the second show has to wait for the reload.
  framesUntil([&] { return runtime().secondary().loaded.contains("Rewarded_Android"); });
  m.ShowQuarnRewarded("Bonus");
  untilAdClosed();
  // ShowQuarnRewarded takes a location and no actions. The second "success" comes from the action
  // stored by the earlier request.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"success", "success"}));
  EXPECT_EQ(m.rewardedLocation, "Bonus");
}

// One path through a rewarded request made without actions. The two bools pick the path: no
// started network means no ad anywhere, otherwise primaryReady chooses between primary and
// secondary. The label becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
struct EmptyActionCase {
  const char* label;
  bool primaryReady;
  bool networksStarted;
  std::string warning;
  std::vector<std::string> reports;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would print the raw bytes of the case.
void PrintTo(const EmptyActionCase& c, std::ostream* out) { *out << c.label; }

class EmptyRewardedAction : public AdManagerFullScreenTest, public testing::WithParamInterface<EmptyActionCase> {};

TEST_P(EmptyRewardedAction, IsSkippedWithAWarningWhereItWouldRun) {
  const EmptyActionCase& c = GetParam();
  if (!c.networksStarted) config().consent.answer = ads::ConsentAnswer::Decline;
  MobAdsNetwork& m = c.networksStarted ? startedManager() : makeManager();
  if (!c.networksStarted) frames(300);
  if (!c.primaryReady) m.isRewardedAdLoaded = false;
  m.ShowRewardedAd({}, {}, "Shop");
  // With no network started no ad opens, so there is no closing to wait for.
  if (c.networksStarted) untilAdClosed();
  EXPECT_TRUE(logHas(c.warning, LogLevel::Warning));
  EXPECT_EQ(adReports(), c.reports);
}

// In the last case neither network has an ad, so the fail action is the missing one and no report
// is sent. In the other two the ad runs and is reported although there is nothing to reward.
INSTANTIATE_TEST_SUITE_P(
    Paths, EmptyRewardedAction,
    testing::Values(EmptyActionCase{"PrimaryReward", true, true,
                                    "rewarded request at Shop has no success action; nothing to run",
                                    {"Korvo reward Shop"}},
                    EmptyActionCase{"SecondaryReward", false, true,
                                    "rewarded request at Shop has no success action; nothing to run",
                                    {"Quarn reward Shop"}},
                    EmptyActionCase{"NoAdAnywhere", false, false,
                                    "rewarded request at Shop has no fail action; nothing to run", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdManagerFullScreenTest, AFailureInsideARewardedRequestEndsItWithTheMessageInTheLog) {
  config().consent.answer = ads::ConsentAnswer::Decline;
  MobAdsNetwork& m = makeManager();
  frames(300);
  // The fail action runs before the new load is requested, so its exception keeps that load from
  // happening. The manager catches it and logs the message at Info level.
  m.ShowRewardedAd([] {}, [] { throw std::runtime_error("the shop is closed"); }, "Shop");
  EXPECT_TRUE(log->contains("the shop is closed", LogLevel::Info));
  EXPECT_EQ(countCalls("ads.rewardedLoad"), 0) << "the request ended at the failure";
  frames(5);
  EXPECT_FALSE(m.isDestroyed()) << "the game goes on";
}

TEST_F(AdManagerFullScreenTest, AnAppOpenAdOnResumeFlagsItselfReportsAndReloads) {
  MobAdsNetwork& m = startedManager([](MobAdsNetwork& m) { m.AppOpenRequired = true; });
  returnToGame();
  frames(1);
  EXPECT_TRUE(m.isAppOpenRunning);
  EXPECT_TRUE(log->contains("App open ad full screen content opened.", LogLevel::Info));
  EXPECT_TRUE(logHas("App open ad paid 1500 USD.", LogLevel::Info));
  framesUntil([&] { return !runtime().overlay().fullScreen(); });
  frames(1);
  EXPECT_FALSE(m.isAppOpenRunning);
  EXPECT_EQ(customReports(), std::vector<std::string>{"Korvo_OpenApp_Displayed"});
  framesUntil([&] { return m.appOpenAd != nullptr; });
  EXPECT_TRUE(m.appOpenAd->canShowAd());
}

TEST_F(AdManagerFullScreenTest, ResumesShowNothingWhenAppOpenAdsAreNotWantedOrSwitchedOff) {
  MobAdsNetwork& m = startedManager();
  returnToGame();
  EXPECT_FALSE(runtime().overlay().fullScreen());
  m.AppOpenRequired = true;
  // "True" with a capital T counts as off here. AppOpenRequired is set just above, so the switch
  // alone keeps the second resume from showing an ad.
  switches->OpenAppHandler = "True";
  returnToGame();
  EXPECT_FALSE(runtime().overlay().fullScreen());
  EXPECT_EQ(countCalls("ads.appOpenShow"), 0);
}

TEST_F(AdManagerFullScreenTest, ShowingAnAppOpenAdThatIsNotReadyStartsALoad) {
  MobAdsNetwork& m = startedManager();
  m.appOpenAd.reset();
  // Start-up has already loaded app-open ads, so the test compares against this count and not
  // against zero.
  const long loads = countCalls("ads.appOpenLoad");
  m.ShowAppOpenAd();
  EXPECT_TRUE(log->contains("App open ad is not ready yet.", LogLevel::Info));
  EXPECT_EQ(countCalls("ads.appOpenLoad"), loads + 1);
}

TEST_F(AdManagerFullScreenTest, RateUsReportsAndOpensTheStorePage) {
  MobAdsNetwork& m = startedManager();
  // Clears what start-up recorded, so an openUrl call found below must come from RateUs.
  device.clearCalls();
  m.RateUs();
  EXPECT_EQ(customReports(), std::vector<std::string>{"Rateus_Pressed"});
  const ServiceCall open{"openUrl", {"market://details?id=com.spruce.game"}};
  EXPECT_NE(std::find(device.calls().begin(), device.calls().end(), open), device.calls().end());
}

TEST_F(AdManagerFullScreenTest, LoadSceneWithoutAdsGoesToLevelSelectionAfterOneAndAHalfRealSeconds) {
  engine.scenes().setBuildList({{"Menu", nullptr}, {"Levels", nullptr}});
  MobAdsNetwork& m = startedManager();
  // Scaled time stands still at zero, so the routine can finish only if it waits in real time.
  engine.time().timeScale = 0.0;
  m.startRoutine(m.LoadSceneWithoutAds());
  // At 60 frames a second, 1.5 seconds are 90 frames. After 89 the old scene must still be active,
  // and one more frame brings the change.
  frames(89);
  EXPECT_NE(engine.scenes().activeScene().buildIndex(), 1);
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene().buildIndex(), 1);
}

}  // namespace
}  // namespace spruce::test
