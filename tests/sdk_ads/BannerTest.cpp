/*
 * Tests banner ads in two parts: the geometry that turns a size, a position and a screen into a
 * pixel rectangle, and the life of a banner view from load through show, hide, tap and destroy. A
 * load answers some frames after the call that starts it, so the view tests run frames until an
 * event arrives. makeBanner connects handlers that write each event as text into the shared events
 * list, which the tests compare with what they expect. The runtime's overlay is checked beside it
 * for what is really on the screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/KorvoAds.h"
#include "sdk_ads/AdsFixture.h"

namespace spruce::test {
namespace {

using namespace spruce::ads;

struct RectCase {
  const char* name;
  ScreenMetrics screen;
  AdSize size;
  AdPosition position;
  // In pixels, with the origin at the bottom left and y growing upwards, so a banner at the top
  // has the larger min.y.
  ScreenRect expected;
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class BannerRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(BannerRectTest, SitsAtItsPositionWithItsSizeInPixels) {
  const RectCase& c = GetParam();
  const ScreenRect r = AdOverlay::bannerRect(c.size, c.position, c.screen);
  EXPECT_EQ(r.min, c.expected.min);
  EXPECT_EQ(r.size, c.expected.size);
}

// A 1080 x 1920 portrait phone at 2 pixels a point: a standard banner is 640 x 100 pixels.
constexpr ScreenMetrics kPhone{1080.f, 1920.f, 2.f};

// A standard banner of 320 x 50 points doubles to 640 x 100 pixels on the phone. Centred, it
// leaves (1080 - 640) / 2 = 220 on the left, and at the top it starts at 1920 - 100 = 1820. The
// smart cases cover three heights: screens of 960, 540 and 300 points give banners of 90, 50 and
// 32 points, which at density 2 are 180, 100 and 64 pixels.
INSTANTIATE_TEST_SUITE_P(
    Positions, BannerRectTest,
    ::testing::Values(
        RectCase{"Top", kPhone, AdSize::banner(), AdPosition::Top, {{220.f, 1820.f}, {640.f, 100.f}}},
        RectCase{"Bottom", kPhone, AdSize::banner(), AdPosition::Bottom, {{220.f, 0.f}, {640.f, 100.f}}},
        RectCase{"TopLeft", kPhone, AdSize::banner(), AdPosition::TopLeft, {{0.f, 1820.f}, {640.f, 100.f}}},
        RectCase{"TopRight", kPhone, AdSize::banner(), AdPosition::TopRight, {{440.f, 1820.f}, {640.f, 100.f}}},
        RectCase{"BottomLeft", kPhone, AdSize::banner(), AdPosition::BottomLeft, {{0.f, 0.f}, {640.f, 100.f}}},
        RectCase{"BottomRight", kPhone, AdSize::banner(), AdPosition::BottomRight, {{440.f, 0.f}, {640.f, 100.f}}},
        RectCase{"Center", kPhone, AdSize::banner(), AdPosition::Center, {{220.f, 910.f}, {640.f, 100.f}}},
        RectCase{"RectangleTop", kPhone, AdSize::mediumRectangle(), AdPosition::Top, {{240.f, 1420.f}, {600.f, 500.f}}},
        RectCase{
            "RectangleCenter", kPhone, AdSize::mediumRectangle(), AdPosition::Center, {{240.f, 710.f}, {600.f, 500.f}}},
        RectCase{"RectangleBottomRight",
                 kPhone,
                 AdSize::mediumRectangle(),
                 AdPosition::BottomRight,
                 {{480.f, 0.f}, {600.f, 500.f}}},
        // Smart banners span the width; their height follows the screen's height in points.
        RectCase{"SmartTallScreen", kPhone, AdSize::smartBanner(), AdPosition::Top, {{0.f, 1740.f}, {1080.f, 180.f}}},
        RectCase{"SmartMidScreen",
                 {1920.f, 1080.f, 2.f},
                 AdSize::smartBanner(),
                 AdPosition::Bottom,
                 {{0.f, 0.f}, {1920.f, 100.f}}},
        RectCase{"SmartShortScreen",
                 {800.f, 600.f, 2.f},
                 AdSize::smartBanner(),
                 AdPosition::Center,
                 {{0.f, 268.f}, {800.f, 64.f}}},
        RectCase{"OnePixelPerPoint",
                 {1920.f, 1080.f, 1.f},
                 AdSize::banner(),
                 AdPosition::TopRight,
                 {{1600.f, 1030.f}, {320.f, 50.f}}}),
    [](const auto& info) { return std::string(info.param.name); });

class BannerViewTest : public AdsTest {
 protected:
  BannerViewTest() {
    // Asks for the handlers to run on the main thread, where they can append to events without a
    // lock.
    KorvoAds::setEventsOnMainThread(true);
    // A fixed screen keeps the expected rectangles independent of the configured one.
    runtime().setScreen(kPhone);
  }

  // The handlers capture the fixture, so a banner made here must not outlive the test.
  std::shared_ptr<BannerView> makeBanner(AdPosition position = AdPosition::Bottom) {
    auto banner = std::make_shared<BannerView>(testUnits::banner, AdSize::banner(), position);
    banner->onBannerAdLoaded.add([this] { events.push_back("loaded"); });
    banner->onBannerAdLoadFailed.add([this](const LoadAdError& e) { events.push_back("failed: " + e.message); });
    banner->onAdClicked.add([this] { events.push_back("clicked"); });
    return banner;
  }
  // creative() is empty once the banner is destroyed, so it is tested before it is dereferenced.
  bool visible(const BannerView& b) const { return b.creative() && b.creative()->visible(); }
};

TEST_F(BannerViewTest, AppearsOnceItsLoadHasFilled) {
  auto banner = makeBanner();
  banner->loadAd(AdRequest{});
  EXPECT_FALSE(visible(*banner));
  // Gives up after the default 1200 frames, so a load that never answers fails the next check and
  // does not hang the test.
  framesUntil([&] { return !events.empty(); });
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(visible(*banner));
  ASSERT_EQ(runtime().overlay().visibleBanners().size(), 1u);
  EXPECT_EQ(runtime().overlay().visibleBanners()[0]->rect,
            AdOverlay::bannerRect(AdSize::banner(), AdPosition::Bottom, kPhone));
}

TEST_F(BannerViewTest, AHideBeforeTheLoadKeepsItHidden) {
  auto banner = makeBanner();
  banner->loadAd(AdRequest{});
  // The wish to stay hidden must be remembered while the load is pending; the fill may not bring
  // the banner up by itself.
  banner->hide();
  framesUntil([&] { return !events.empty(); });
  EXPECT_FALSE(visible(*banner));
  // No second load is needed, as the ad that filled while hidden is still there.
  banner->show();
  EXPECT_TRUE(visible(*banner));
}

TEST_F(BannerViewTest, AFailedLoadReportsTheErrorAndShowsNothing) {
  config().banner.loadError = "Request timed out.";
  auto banner = makeBanner();
  banner->loadAd(AdRequest{});
  framesUntil([&] { return !events.empty(); });
  EXPECT_EQ(events, std::vector<std::string>{"failed: Request timed out."});
  // With no ad loaded there is nothing to reveal, so show() must not put an empty banner on the
  // screen.
  banner->show();
  EXPECT_FALSE(visible(*banner));
}

TEST_F(BannerViewTest, OnlyTheNewestLoadAnswers) {
  auto banner = makeBanner();
  banner->loadAd(AdRequest{});
  frames(5);
  // Replaces the load started five frames earlier. The 120 frames that follow leave time for both
  // answers, so a single "loaded" shows that the first was dropped.
  banner->loadAd(AdRequest{});
  frames(120);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(BannerViewTest, DestroyingTakesItOffTheScreenAndDropsPendingAnswers) {
  auto loaded = makeBanner(AdPosition::Top);
  loaded->loadAd(AdRequest{});
  framesUntil([&] { return !events.empty(); });
  // Leaves one banner loaded and one waiting, so the two destroy() calls cover both states. The
  // list must still hold just the first banner's event afterwards.
  auto pending = makeBanner();
  pending->loadAd(AdRequest{});
  loaded->destroy();
  pending->destroy();
  frames(120);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(runtime().overlay().banners().empty());
  EXPECT_FALSE(loaded->creative());
}

TEST_F(BannerViewTest, ReleasingTheLastHandleTakesItOffTheScreen) {
  // The only handle is a temporary that dies at the end of this statement, with the load still
  // pending. A load that kept the view alive would leave the banner in the overlay.
  makeBanner()->loadAd(AdRequest{});
  EXPECT_TRUE(runtime().overlay().banners().empty());
}

TEST_F(BannerViewTest, TapsOnAVisibleBannerAreClicksUnlessAFullScreenAdCoversIt) {
  auto banner = makeBanner(AdPosition::Center);
  banner->loadAd(AdRequest{});
  framesUntil([&] { return !events.empty(); });
  const Vec2 centre = banner->creative()->rect.center();
  EXPECT_TRUE(runtime().press(centre));
  // The handler runs in a frame after the tap, not inside press().
  frames(1);
  EXPECT_EQ(events.back(), "clicked");

  banner->hide();
  // press() returns false when nothing took the tap, which here leaves it to whatever lies under
  // the hidden banner.
  EXPECT_FALSE(runtime().press(centre));

  banner->show();
  // Held outside the callback so that the ad is still alive when it is shown below.
  std::shared_ptr<InterstitialAd> cover;
  InterstitialAd::load(testUnits::interstitial, AdRequest{},
                       [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) { cover = ad; });
  framesUntil([&] { return cover != nullptr; });
  cover->show();
  events.clear();
  // The result is not checked, because the covering ad may take the tap itself. What counts is
  // that no click reaches the banner beneath it.
  runtime().press(centre);
  frames(1);
  EXPECT_TRUE(events.empty());
}

TEST_F(BannerViewTest, ANewScreenLaysBannersOutAgain) {
  auto banner = makeBanner(AdPosition::TopRight);
  const ScreenMetrics landscape{1920.f, 1080.f, 1.f};
  runtime().setScreen(landscape);
  // No load is needed for this: the creative and its rectangle exist from construction and follow
  // the screen. The result matches the OnePixelPerPoint case above, a 320 x 50 banner at 1600,
  // 1030.
  EXPECT_EQ(banner->creative()->rect, AdOverlay::bannerRect(AdSize::banner(), AdPosition::TopRight, landscape));
}

}  // namespace
}  // namespace spruce::test
