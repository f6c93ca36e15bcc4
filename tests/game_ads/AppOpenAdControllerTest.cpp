/*
 * Tests AppOpenAdController, a component that starts the ad network itself and keeps one app-open
 * ad loaded. Each test creates the component, then steps frames until the ad or load it needs is
 * there. A closed ad is dropped and replaced without being asked, while a failed load waits for an
 * explicit call to LoadAppOpenAd.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AppOpenAdController.h"
#include "game_ads/GameAdsFixture.h"

namespace spruce::test {
namespace {

class AppOpenAdControllerTest : public GameAdsTest {
 protected:
  AppOpenAdControllerTest() {
    config().appOpen.countdown = 1.0;
    // A positive value lets the ad close by itself, so the tests need no press on its close
    // button.
    config().appOpen.autoClose = 0.5;
  }
  AppOpenAdController& makeController() { return GameObject::create("AppOpen").addComponent<AppOpenAdController>(); }
};

TEST_F(AppOpenAdControllerTest, StartsTheNetworkThenKeepsAnAdOfItsOwnUnitLoaded) {
  AppOpenAdController& c = makeController();
  framesUntil([&] { return c.IsAdAvailable(); });
  ASSERT_TRUE(c.IsAdAvailable());
  EXPECT_EQ(c.appOpenAd->unitId(), ads::testUnits::appOpenAlternate);
  EXPECT_NE(c._adUnitId, std::string(ads::testUnits::appOpen)) << "not the ad manager's unit";
  EXPECT_EQ(countCalls("ads.initialize"), 1);
  EXPECT_TRUE(log->contains("Loading the app open ad.", LogLevel::Info));
  EXPECT_TRUE(
      log->contains("App open ad loaded with response : " + c.appOpenAd->responseInfo()->toString(), LogLevel::Info));
}

TEST_F(AppOpenAdControllerTest, AShowBeforeTheFirstLoadLogsAndLoadsNothing) {
  AppOpenAdController& c = makeController();
  // One frame is too short for the network to start and request an ad. Unlike MobAdsNetwork, this
  // controller logs an error for the early show and requests no load.
  frames(1);
  c.ShowAppOpenAd();
  EXPECT_TRUE(log->contains("App open ad is not ready yet.", LogLevel::Error));
  EXPECT_FALSE(runtime().overlay().fullScreen());
  EXPECT_EQ(countCalls("ads.appOpenLoad"), 0);
}

TEST_F(AppOpenAdControllerTest, AFailedLoadLeavesNoAdUntilALoadSucceeds) {
  config().appOpen.loadError = "Request timed out.";
  AppOpenAdController& c = makeController();
  frames(60);
  EXPECT_FALSE(c.IsAdAvailable());
  EXPECT_TRUE(
      logHas("app open ad failed to load an ad with error : Code: 0, Message: Request timed out.", LogLevel::Error));
  // Ten seconds at 60 frames a second, so a delayed retry would show up in the count.
  frames(600);
  EXPECT_EQ(countCalls("ads.appOpenLoad"), 1) << "nothing retries by itself";
  config().appOpen.loadError.clear();
  c.LoadAppOpenAd();
  framesUntil([&] { return c.IsAdAvailable(); });
  EXPECT_TRUE(c.IsAdAvailable());
}

TEST_F(AppOpenAdControllerTest, AClosedAdIsForgottenAtOnceAndReplaced) {
  AppOpenAdController& c = makeController();
  framesUntil([&] { return c.IsAdAvailable(); });
  auto shown = c.appOpenAd;
  c.ShowAppOpenAd();
  EXPECT_TRUE(log->contains("Showing app open ad.", LogLevel::Info));
  framesUntil([&] { return log->contains("App open ad full screen content closed.", LogLevel::Info); });
  // Checked in the same frame as the closing message, before a replacement can arrive.
  EXPECT_FALSE(c.IsAdAvailable());
  EXPECT_TRUE(shown->isDestroyed());
  framesUntil([&] { return c.IsAdAvailable(); });
  EXPECT_NE(c.appOpenAd, shown);
}

TEST_F(AppOpenAdControllerTest, ALoadThatAnswersAfterItsSceneIsGoneChangesNothing) {
  AppOpenAdController& c = makeController();
  // Stops once the load has been requested but not yet answered, so the object is destroyed with
  // its callback still outstanding. The frames that follow give the answer time to arrive.
  framesUntil([&] { return countCalls("ads.appOpenLoad") == 1; });
  GameObject::destroy(c.gameObject());
  frames(120);
  EXPECT_FALSE(logHas("App open ad loaded", LogLevel::Info));
}

}  // namespace
}  // namespace spruce::test
