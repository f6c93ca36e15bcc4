/*
 * Checks how MobAdsNetwork starts up behind the consent gate and how it handles its two banners.
 * The start-up tests vary the consent answer, stored consent and network delays, then count the
 * initialize calls. The banner tests refuse consent, so the networks stay off and the banners on
 * screen come from the test's own calls. For a banner, the remembered status, the remote switch
 * and the moment its load finishes together decide whether it is visible.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/ads/MobAdsNetwork.h"
#include "game_ads/GameAdsFixture.h"
#include "platform/sdk/ads/Consent.h"
#include "platform/sdk/ads/KorvoAds.h"
#include "platform/sdk/ads/QuarnAds.h"

namespace spruce::test {
namespace {

using ads::AdPosition;
using ads::AdSize;

class AdManagerStartupTest : public GameAdsTest {};

TEST_F(AdManagerStartupTest, AFirstRunStartsNoNetworkUntilThePlayerHasConsented) {
  // The answer comes after two seconds and the first check after 60 frames, one second, so the
  // form is still open and neither network may have started.
  config().consent.answerDelay = 2.0;
  MobAdsNetwork& m = makeManager();
  frames(60);
  EXPECT_TRUE(runtime().overlay().consentForm()) << "the consent form is up";
  EXPECT_EQ(countCalls("ads.initialize"), 0);
  EXPECT_EQ(countCalls("ads.secondaryInitialize"), 0);

  framesUntil([&] { return m.initialized; });
  EXPECT_TRUE(log->contains("Selmar Mobile Ads consent updated.", LogLevel::Info));
  EXPECT_EQ(countCalls("ads.initialize"), 1);
  EXPECT_TRUE(runtime().eventsOnMainThread());
  EXPECT_EQ(m._gameId, "5512345");
  EXPECT_EQ(MobAdsNetwork::instance.get(), &m);
}

TEST_F(AdManagerStartupTest, StartUpRequestsBothBannersAndEveryFullScreenFormat) {
  MobAdsNetwork& m = startedManager();
  // The banners are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(m.bannerViewRight);
  ASSERT_TRUE(m.customBannerView);
  EXPECT_EQ(m.bannerViewRight->unitId(), m.Korvo_BannerRight);
  EXPECT_EQ(m.bannerViewRight->position(), AdPosition::TopRight);
  EXPECT_EQ(m.customBannerView->size(), AdSize::mediumRectangle());
  EXPECT_EQ(m.customBannerView->position(), AdPosition::Top);
  EXPECT_TRUE(m.isRewardedAdLoaded);
  EXPECT_TRUE(ads::QuarnAds::isInitialized());
  EXPECT_TRUE(log->contains("QuarnAds OnInitializationComplete", LogLevel::Info));
  // One line each for the interstitial and the rewarded placement.
  EXPECT_EQ(countLines("QuarnAds OnQuarnAdsAdLoaded"), 2);
  // Both banners were asked to show, so both are up.
  EXPECT_EQ(runtime().overlay().visibleBanners().size(), 2u);
}

// How long the secondary network takes to start, and how many starts that leads to when consent is
// already stored.
struct StoredConsentCase {
  double secondaryStartUp;  // seconds the secondary network takes to start
  long secondaryStarts;
};
void PrintTo(const StoredConsentCase& c, std::ostream* os) {
  *os << "secondary start-up " << c.secondaryStartUp << " s";
}

class StoredConsentTest : public AdManagerStartupTest, public ::testing::WithParamInterface<StoredConsentCase> {};

TEST_P(StoredConsentTest, StartsTheNetworksBeforeGatheringAndAgainAfter) {
  // Holds the consent callback back for 0.2 seconds, which separates the start from stored consent
  // from the one that follows the gathering.
  config().consent.latency = 0.2;
  config().secondary.initLatency = GetParam().secondaryStartUp;
  runtime().consentStore().save({ads::ConsentStatus::Obtained, true});

  MobAdsNetwork& m = makeManager();
  frames(1);
  // One frame is about 0.017 seconds, well short of the 0.2 the gathering takes, so this start can
  // rest only on the stored consent.
  EXPECT_EQ(countCalls("ads.initialize"), 1) << "started before the consent callback";
  framesUntil([&] { return m.initialized; });
  // Another 1.5 seconds, enough for the slower start-up of one second to finish and for repeated
  // calls to show in the counts.
  frames(90);
  EXPECT_EQ(countCalls("ads.initialize"), 2);
  // Started again only when it had not finished starting by the second call.
  EXPECT_EQ(countCalls("ads.secondaryInitialize"), GetParam().secondaryStarts);
  // Every request of the second round replaced the first round's, so one of each remains.
  EXPECT_EQ(runtime().overlay().banners().size(), 2u);
}

// A start-up of 0.1 seconds is over before the second round at about 0.2, so it counts once. One
// of 1.0 is still under way then and is started again, which makes two.
INSTANTIATE_TEST_SUITE_P(SecondaryStartUp, StoredConsentTest,
                         ::testing::Values(StoredConsentCase{0.1, 1}, StoredConsentCase{1.0, 2}));

TEST_F(AdManagerStartupTest, DeclinedConsentStartsNothingButAShowStillMakesABanner) {
  config().consent.answer = ads::ConsentAnswer::Decline;
  MobAdsNetwork& m = makeManager();
  frames(300);
  EXPECT_EQ(countCalls("ads.initialize"), 0);
  EXPECT_FALSE(m.initialized);
  EXPECT_FALSE(m.bannerViewRight);
  // Showing a banner that does not exist requests it first, and this path does not wait for
  // consent or for initialization.
  m.ShowBannerRight();
  ASSERT_TRUE(m.bannerViewRight);
  framesUntil([&] { return !runtime().overlay().visibleBanners().empty(); });
  EXPECT_EQ(runtime().overlay().visibleBanners().size(), 1u);
}

TEST_F(AdManagerStartupTest, AFailedGatherIsLoggedAndTheGateStillAsks) {
  config().consent.updateError = "Consent service unavailable.";
  MobAdsNetwork& m = makeManager();
  framesUntil([&] { return logHas("Failed to gather consent", LogLevel::Error); });
  EXPECT_TRUE(log->contains("Failed to gather consent with error: Consent service unavailable.", LogLevel::Error));
  frames(60);
  EXPECT_FALSE(m.initialized);
}

TEST_F(AdManagerStartupTest, ASecondManagerDestroysItselfAndStartUpRunsOnce) {
  MobAdsNetwork& first = makeManager();
  frames(1);
  Ref<GameObject> copy;
  {
    Engine::BuildScope scope;
    copy = &GameObject::create("Ads");
    // The copy gets the same controller as the first manager, so if its start-up ran it would
    // gather consent too and raise the count below to two.
    copy->addComponent<MobAdsNetwork>()._consentController = controller;
  }
  frames(2);
  // The reference reads as empty once its object has been destroyed.
  EXPECT_FALSE(copy) << "destroyed";
  EXPECT_EQ(MobAdsNetwork::instance.get(), &first);
  EXPECT_EQ(countCalls("consent.gather"), 1);
}

TEST_F(AdManagerStartupTest, TheManagerSurvivesSceneLoads) {
  engine.scenes().setBuildList({{"Menu", nullptr}, {"Levels", nullptr}});
  MobAdsNetwork& m = startedManager();
  engine.scenes().loadScene(1);
  frames(2);
  EXPECT_FALSE(m.isDestroyed());
  // Living in the persistent scene is what keeps the object when the active scene is replaced.
  EXPECT_EQ(m.gameObject().scene(), &engine.scenes().persistentScene());
}

TEST_F(AdManagerStartupTest, WithoutAConsentControllerAdsStayOff) {
  // Takes the controller away before start-up, so the manager has no one to ask. It must report
  // this and leave the networks off.
  MobAdsNetwork& m = makeManager([](MobAdsNetwork& m) { m._consentController = nullptr; });
  frames(120);
  EXPECT_TRUE(logHas("no consent controller", LogLevel::Error));
  EXPECT_FALSE(m.initialized);
}

class AdManagerBannerTest : public GameAdsTest {
 protected:
  // A manager with consent refused, so that only the banner calls of the test make banners.
  MobAdsNetwork& manager() {
    config().consent.answer = ads::ConsentAnswer::Decline;
    MobAdsNetwork& m = makeManager();
    frames(1);
    return m;
  }
  // A missing banner, or one without a creative yet, counts as not visible. A false result
  // therefore does not prove that a banner exists, so check for one separately where that matters.
  bool visible(const std::shared_ptr<ads::BannerView>& b) const {
    return b && b->creative() && b->creative()->visible();
  }
};

TEST_F(AdManagerBannerTest, AHideBeforeTheCustomBannerHasLoadedKeepsItHidden) {
  MobAdsNetwork& m = manager();
  m.ShowCustomBanner();
  // Comes while the load is still pending. The wish has to be remembered in the status and applied
  // when the banner arrives, or the load would bring it up.
  m.HideCustomBanner();
  frames(60);
  ASSERT_TRUE(m.customBannerView->creative()->loaded);
  EXPECT_FALSE(visible(m.customBannerView));
  EXPECT_EQ(m.statusOfCustomBanner, BannerStatus::Hide);
  m.ShowCustomBanner();
  // No frame is stepped in between: the banner is already loaded, so showing it takes effect at
  // once.
  EXPECT_TRUE(visible(m.customBannerView));
}

TEST_F(AdManagerBannerTest, AShowAfterTheRequestShowsTheBannerWhenItLoads) {
  MobAdsNetwork& m = manager();
  // Starts from a remembered Hide, so the test proves that the later show overrides it before the
  // load finishes.
  m.HideBannerRight();
  m.RequestBannerRight();
  m.ShowBannerRight();
  frames(60);
  EXPECT_TRUE(visible(m.bannerViewRight));
}

TEST_F(AdManagerBannerTest, WithItsSwitchOffShowBannerRightChangesNothing) {
  MobAdsNetwork& m = manager();
  m.HideBannerRight();
  switches->BannerHandlerRight = "false";
  m.ShowBannerRight();
  EXPECT_EQ(m.statusOfBannerRight, BannerStatus::Hide);
  EXPECT_FALSE(m.bannerViewRight);
  // This switch is off at "True", as the other is at "false". Neither show may create a banner.
  switches->CustomBannerHandler = "True";
  m.ShowCustomBanner();
  EXPECT_FALSE(m.customBannerView);
}

TEST_F(AdManagerBannerTest, ABannerLoadedWhileItsSwitchIsOffIsNeitherShownNorHidden) {
  MobAdsNetwork& m = manager();
  m.RequestBannerRight();
  // Hides the banner itself and bypasses the manager, whose status stays at Show. If the load
  // handler acted on that status despite the switch, the banner would become visible.
  m.bannerViewRight->hide();
  switches->BannerHandlerRight = "false";
  frames(60);
  EXPECT_FALSE(visible(m.bannerViewRight));
  EXPECT_EQ(m.statusOfBannerRight, BannerStatus::Show);
}

TEST_F(AdManagerBannerTest, HidingIsNotGatedByTheSwitch) {
  MobAdsNetwork& m = manager();
  m.ShowBannerRight();
  frames(60);
  switches->BannerHandlerRight = "false";
  m.HideBannerRight();
  EXPECT_FALSE(visible(m.bannerViewRight));
}

TEST_F(AdManagerBannerTest, ARequestReplacesThePreviousBanner) {
  MobAdsNetwork& m = manager();
  m.RequestBannerRight();
  m.RequestBannerRight();
  m.RequestCustomBanner();
  // Three requests leave two banners, because the second right-hand one replaced the first.
  EXPECT_EQ(runtime().overlay().banners().size(), 2u);
  m.RemoveBannerRight();
  EXPECT_FALSE(m.bannerViewRight);
  EXPECT_EQ(runtime().overlay().banners().size(), 1u);
  // Removing a banner that is already gone must do nothing. The test passes here by getting
  // through the call.
  m.RemoveBannerRight();
}

struct BannerTypeCase {
  AdSizes type;
  AdSize::Kind expected;
};
// Prints the number, because one of the cases has no enumerator name.
void PrintTo(const BannerTypeCase& c, std::ostream* os) { *os << "type " << static_cast<int>(c.type); }

class AdManagerBannerTypeTest : public AdManagerBannerTest, public ::testing::WithParamInterface<BannerTypeCase> {};

TEST_P(AdManagerBannerTypeTest, PicksTheRightBannersSize) {
  MobAdsNetwork& m = manager();
  // The type is read when the banner is requested, so it has to be set before that call.
  m._bannerType = GetParam().type;
  m.RequestBannerRight();
  EXPECT_EQ(m.bannerViewRight->size().kind, GetParam().expected);
}

// The value 7 stands for a type the manager does not single out, and it falls back to the smart
// size.
INSTANTIATE_TEST_SUITE_P(Types, AdManagerBannerTypeTest,
                         ::testing::Values(BannerTypeCase{AdSizes::Banner, AdSize::Kind::Standard},
                                           BannerTypeCase{AdSizes::SmartBanner, AdSize::Kind::Smart},
                                           BannerTypeCase{static_cast<AdSizes>(7), AdSize::Kind::Smart}));

}  // namespace
}  // namespace spruce::test
