/*
 * Drives simulated full-screen ads frame by frame and checks when answers, events and rewards
 * reach the game. A typical test changes `config()`, loads an ad with a fixture helper, shows it,
 * and runs frames while the outcome arrives. Ad handlers and the application recorder write into
 * the same `events` vector, so one comparison covers the order of ad events against pause and
 * resume. Expected frame numbers rest on a step of 1/60 s and on delivery at the start of the
 * frame after the due one, except where a test turns the main-thread option off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/KorvoAds.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/Services.h"
#include "sdk_ads/AdsFixture.h"

namespace spruce::test {
namespace {

using namespace spruce::ads;

// The outcome of one load, and the frame it arrived in.
template <class Ad>
struct LoadResult {
  std::shared_ptr<Ad> ad;
  std::optional<LoadAdError> error;
  // Stays -1 until the callback runs. This tells a pending request from a failed one: both have a
  // null `ad`, but a failure has recorded its frame.
  long frame = -1;
  bool answered() const { return frame >= 0; }
};

class PrimaryAdsTest : public AdsTest {
 protected:
  // The expected frames in this suite depend on this option: an answer due in frame 30 is
  // delivered in frame 31 with it, and in frame 30 without it.
  PrimaryAdsTest() {
    KorvoAds::setEventsOnMainThread(true);
    GameObject::create("App").addComponent<Recorder>(events);
  }

  std::shared_ptr<LoadResult<InterstitialAd>> loadInterstitial(const std::string& unit = testUnits::interstitial) {
    // The callback shares ownership of the result, so an answer has somewhere to go even when the
    // caller has let go of its copy. No frames run here; the caller has to run them before
    // `answered()` can turn true.
    auto result = std::make_shared<LoadResult<InterstitialAd>>();
    InterstitialAd::load(unit, AdRequest{},
                         [this, result](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
                           result->ad = std::move(ad);
                           result->error = std::move(e);
                           result->frame = engine.time().frameCount;
                         });
    return result;
  }

  std::shared_ptr<RewardedAd> loadedRewarded() {
    std::shared_ptr<RewardedAd> out;
    RewardedAd::load(testUnits::rewarded, AdRequest{},
                     [&out](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>) { out = std::move(ad); });
    // Waits for an ad, not for an answer. The callback ignores the error, so a failed load looks
    // the same here as one that is still pending.
    framesUntil([&] { return out != nullptr; });
    return out;
  }

  // Gives null when the load fails, because the wait ends on an answer of either kind.
  std::shared_ptr<InterstitialAd> loadedInterstitial() {
    auto r = loadInterstitial();
    framesUntil([&] { return r->answered(); });
    return r->ad;
  }

  // Journals every event of the ad (the recorder adds the application's pause and resume).
  void watch(FullScreenAd& ad) {
    ad.onAdFullScreenContentOpened.add([this] { events.push_back("opened"); });
    ad.onAdImpressionRecorded.add([this] { events.push_back("impression"); });
    ad.onAdPaid.add(
        [this](const AdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); });
    ad.onAdClicked.add([this] { events.push_back("clicked"); });
    ad.onAdFullScreenContentClosed.add([this] { events.push_back("closed"); });
    ad.onAdFullScreenContentFailed.add([this](const AdError& e) { events.push_back("failed: " + e.message); });
  }
  // The journal without the recorder's per-frame lines.
  std::vector<std::string> adEvents() const {
    std::vector<std::string> out;
    // `rfind` with position 0 can match only at the start of the line, so this is a test for the
    // prefix "App:". Of the prefixed lines just pause and resume pass, which keeps the expected
    // lists independent of how many frames ran.
    for (const auto& e : events)
      if (e.rfind("App:", 0) != 0 || e == "App:pause" || e == "App:resume") out.push_back(e);
    return out;
  }
};

struct LatencyCase {
  double latency;
  long arrivalFrame;  // requested before frame 1
};
void PrintTo(const LatencyCase& c, std::ostream* os) { *os << "latency " << c.latency; }

class LoadLatencyTest : public PrimaryAdsTest, public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(LoadLatencyTest, AnswersArriveAtTheStartOfTheFrameAfterTheLatencyHasPassed) {
  config().interstitial.latency = GetParam().latency;
  auto result = loadInterstitial();
  // Stops one frame short to show that the answer is not early, then runs the arrival frame
  // itself. For a latency of 0.1 that is 6 frames, then the 7th.
  frames(static_cast<int>(GetParam().arrivalFrame) - 1);
  EXPECT_FALSE(result->answered()) << "early";
  frames(1);
  ASSERT_TRUE(result->answered());
  EXPECT_EQ(result->frame, GetParam().arrivalFrame);
  EXPECT_TRUE(result->ad);
}

// The arrival frame is the latency in frames plus one: 0.5 s is 30 frames, so 31. A latency of
// zero still falls due in frame 1 and therefore arrives in frame 2.
INSTANTIATE_TEST_SUITE_P(Latencies, LoadLatencyTest,
                         ::testing::Values(LatencyCase{0.0, 2}, LatencyCase{0.1, 7}, LatencyCase{0.5, 31},
                                           LatencyCase{2.0, 121}));

TEST_F(PrimaryAdsTest, WithoutTheMainThreadOptionAnswersArriveWithinTheFrameTheyAreDue) {
  KorvoAds::setEventsOnMainThread(false);
  config().interstitial.latency = 0.5;
  auto result = loadInterstitial();
  // Half a second is 30 frames, and without the option the answer comes in that same frame instead
  // of the 31st.
  frames(30);
  EXPECT_EQ(result->frame, 30);
}

TEST_F(PrimaryAdsTest, LatencyRunsOnRealTimeNotOnTheScaledClock) {
  // The scaled clock stands still at zero, so an answer can come only if the latency counts
  // unscaled time. The 31 frames below are 30 of latency and one for delivery.
  engine.time().timeScale = 0.0;
  config().interstitial.latency = 0.5;
  auto result = loadInterstitial();
  frames(31);
  EXPECT_TRUE(result->answered());
}

TEST_F(PrimaryAdsTest, ARequestThatNeverAnswersStaysOpen) {
  config().interstitial.answers = false;
  auto result = loadInterstitial();
  // Ten seconds of frames, five times the longest of the latency cases above.
  frames(600);
  EXPECT_FALSE(result->answered());
}

// A case fails either through `setUp`, which changes the configuration before the load, or through
// `unit`, with a `setUp` that does nothing. `name` becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct FailureCase {
  const char* name;
  std::function<void(AdsConfig&)> setUp;
  std::string unit;
  int code;
  std::string message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LoadFailureTest : public PrimaryAdsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailureTest, FailsWithTheNetworksErrorAndNoAd) {
  GetParam().setUp(config());
  auto result = loadInterstitial(GetParam().unit);
  framesUntil([&] { return result->answered(); });
  ASSERT_TRUE(result->answered());
  EXPECT_FALSE(result->ad);
  // Has to stop the test, since the checks below dereference the optional.
  ASSERT_TRUE(result->error);
  EXPECT_EQ(result->error->code, GetParam().code);
  EXPECT_EQ(result->error->message, GetParam().message);
}

const auto kNothing = [](AdsConfig&) {};

// The last two cases separate form from meaning: "my-interstitial" is not a publisher/unit id at
// all, while the banner unit is well formed but belongs to another format, so it gets
// `formatMismatch` and not `invalidRequest`.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailureTest,
    ::testing::Values(FailureCase{"NoFill", [](AdsConfig& c) { c.interstitial.fillRate = 0.0; },
                                  testUnits::interstitial, errorCode::noFill, "No fill."},
                      FailureCase{"ConfiguredError", [](AdsConfig& c) { c.interstitial.loadError = "Internal error."; },
                                  testUnits::interstitial, errorCode::internal, "Internal error."},
                      FailureCase{"Offline", [](AdsConfig& c) { c.offline = true; }, testUnits::interstitial,
                                  errorCode::network, "Network error."},
                      FailureCase{"MalformedUnit", kNothing, "my-interstitial", errorCode::invalidRequest,
                                  "Invalid ad unit id 'my-interstitial': expected publisher/unit digits."},
                      FailureCase{
                          "BannerTestUnit", kNothing, testUnits::banner, errorCode::formatMismatch,
                          std::string("Ad unit '") + testUnits::banner + "' serves banner ads, not interstitial ads."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrimaryAdsTest, AnUnreachableDeviceFailsLoadsWithANetworkError) {
  RecordingServices offline;
  offline.answers.reachability = NetworkReachability::NotReachable;
  RecordingServices online;
  // True just for a network error; a filled ad and a failure with another code both give false.
  const auto loadFails = [&] {
    auto result = loadInterstitial();
    framesUntil([&] { return result->answered(); });
    return result->error && result->error->code == errorCode::network;
  };
  setAppServices(&offline);
  EXPECT_TRUE(loadFails()) << "the process-wide device";
  // The process-wide device still reports no network at this point, so the change in outcome can
  // come only from the device passed here.
  runtime().open({"", "", &online});
  EXPECT_FALSE(loadFails()) << "the device given to the runtime comes first";
  // `offline` is a local of this test, so the process-wide pointer to it must be cleared before it
  // goes out of scope.
  setAppServices(nullptr);
}

TEST_F(PrimaryAdsTest, FillEveryNthFillsExactlyThoseRequests) {
  // Requests are counted from one, so with a period of 3 the third and sixth of the seven are
  // filled.
  config().interstitial.fillEvery = 3;
  config().interstitial.latency = 0.0;
  std::vector<bool> filled;
  for (int i = 0; i < 7; ++i) {
    auto r = loadInterstitial();
    framesUntil([&] { return r->answered(); });
    filled.push_back(r->ad != nullptr);
  }
  EXPECT_EQ(filled, (std::vector<bool>{false, false, true, false, false, true, false}));
}

// The fill decisions of `count` interstitial requests under the runtime's current settings.
std::vector<bool> fillSequence(AdsRuntime& rt, int count) {
  // Asks for the decisions directly instead of loading ads, so no frames are needed. Callers run
  // `configure` first to begin from a known point in the sequence.
  std::vector<bool> out;
  for (int i = 0; i < count; ++i) out.push_back(rt.fills("interstitial", rt.config().interstitial));
  return out;
}

TEST_F(PrimaryAdsTest, AFillRateDrawsTheSameSequenceForTheSameSeed) {
  AdsConfig c;
  c.seed = 42;
  c.interstitial.fillRate = 0.5;
  runtime().configure(c);
  const auto first = fillSequence(runtime(), 200);
  // Configuring again, even with the same values, starts the sequence over; that is what makes the
  // two runs comparable.
  runtime().configure(c);
  EXPECT_EQ(fillSequence(runtime(), 200), first);
  // 200 draws at a rate of one half give 100 fills on average, with a standard deviation of about
  // 7. The bounds lie some four deviations out, so they catch a wrong rate without demanding an
  // exact count.
  const auto fills = std::count(first.begin(), first.end(), true);
  EXPECT_GT(fills, 70);
  EXPECT_LT(fills, 130);
  c.seed = 43;
  runtime().configure(c);
  EXPECT_NE(fillSequence(runtime(), 200), first);
}

TEST_F(PrimaryAdsTest, FormatsDrawFromSeparateSequences) {
  AdsConfig c;
  c.interstitial.fillRate = 0.5;
  runtime().configure(c);
  const auto alone = fillSequence(runtime(), 50);
  runtime().configure(c);
  std::vector<bool> interleaved;
  for (int i = 0; i < 50; ++i) {
    // This decision is thrown away. If both formats drew from one sequence, the interstitial would
    // get every second value and the result would differ from `alone`.
    runtime().fills("rewarded", runtime().config().rewarded);
    interleaved.push_back(runtime().fills("interstitial", runtime().config().interstitial));
  }
  EXPECT_EQ(interleaved, alone);
}

TEST_F(PrimaryAdsTest, AShownAdPausesTheGameCountsDownAndResumesAfterItsClosedEvent) {
  config().interstitial.countdown = 2.0;
  // A negative `autoClose` leaves the ad up until the close button is tapped, so the test decides
  // when it ends.
  config().interstitial.autoClose = -1.0;
  config().interstitial.paidMicros = 2500;
  auto ad = loadedInterstitial();
  ASSERT_TRUE(ad);
  watch(*ad);
  frames(1);
  ASSERT_TRUE(ad->canShowAd());
  ad->show();
  // The ad is used up by the call to `show` itself, before a frame has delivered any of its
  // events.
  EXPECT_FALSE(ad->canShowAd());
  frames(1);
  EXPECT_TRUE(engine.applicationPaused());
  EXPECT_EQ(adEvents(), (std::vector<std::string>{"App:pause", "opened", "impression", "paid 2500 USD"}));

  const auto& creative = runtime().overlay().fullScreen();
  ASSERT_TRUE(creative);
  EXPECT_EQ(creative->unit, testUnits::interstitial);
  // One frame has run since `show`, so one sixtieth of a second is gone from the two.
  EXPECT_NEAR(creative->remaining(runtime().now()), 2.0 - 1.0 / 60.0, 1e-9);
  // Before the countdown ends the close button does not work; the tap lands on the ad.
  tapCloseButton();
  frames(1);
  EXPECT_TRUE(runtime().overlay().fullScreen());
  EXPECT_EQ(adEvents().back(), "clicked");

  // Together with the two frames already run this makes 122, just past the 120 frames of the
  // countdown.
  frames(120);
  EXPECT_TRUE(creative->closeEnabled(runtime().now()));
  tapCloseButton();
  // The overlay is empty right after the tap, while the closed event and the resume wait for the
  // next frame.
  EXPECT_FALSE(runtime().overlay().fullScreen());
  frames(1);
  EXPECT_FALSE(engine.applicationPaused());
  const auto all = adEvents();
  EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()), (std::vector<std::string>{"closed", "App:resume"}));
}

TEST_F(PrimaryAdsTest, TheSimulatedPlayerClosesTheAdAfterTheCountdown) {
  config().interstitial.countdown = 1.0;
  config().interstitial.autoClose = 0.5;
  auto ad = loadedInterstitial();
  watch(*ad);
  ad->show();
  // The countdown and the auto-close delay add up: 1.0 + 0.5 s is 90 frames. The closed event and
  // the resume need the one frame run afterwards.
  const int shownFor = framesUntil([&] { return !runtime().overlay().fullScreen(); });
  EXPECT_EQ(shownFor, 90);
  frames(1);
  EXPECT_EQ(adEvents().back(), "App:resume");
}

TEST_F(PrimaryAdsTest, ARewardedAdGrantsItsRewardWhenTheCountdownEndsBeforeItCloses) {
  config().rewarded.countdown = 1.0;
  config().rewarded.autoClose = 0.0;
  config().rewarded.rewardType = "coins";
  config().rewarded.rewardAmount = 5;
  auto ad = loadedRewarded();
  watch(*ad);
  long rewardFrame = -1;
  ad->show([&](const Reward& r) {
    // Written to the same journal as the ad's own events, so that the reward's place before
    // "closed" can be checked.
    events.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    rewardFrame = engine.time().frameCount;
  });
  const long shownAt = engine.time().frameCount;
  // The countdown of 1 s ends in the 60th frame after `show` and the reward is delivered in the
  // 61st. With `autoClose` at zero the ad closes as soon as the countdown is over.
  frames(62);
  EXPECT_EQ(rewardFrame, shownAt + 61);
  const auto all = adEvents();
  EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()),
            (std::vector<std::string>{"reward coins 5", "closed", "App:resume"}));
}

TEST_F(PrimaryAdsTest, ClosingARewardedAdEarlyEarnsNothing) {
  config().rewarded.countdown = 5.0;
  // Lets the close button work while the countdown is still running, here after 1 of its 5
  // seconds.
  config().rewarded.skippable = true;
  auto ad = loadedRewarded();
  watch(*ad);
  bool rewarded = false;
  ad->show([&](const Reward&) { rewarded = true; });
  frames(60);
  tapCloseButton();
  // Runs on to about 7.7 s after `show`, beyond the end of the 5 s countdown, so a reward that
  // still came late would be caught.
  frames(400);
  EXPECT_FALSE(rewarded);
  EXPECT_EQ(adEvents().back(), "App:resume");
}

TEST_F(PrimaryAdsTest, ShowsThatCannotHappenRaiseFailedToOpenAndNeverPause) {
  config().interstitial.countdown = 0.0;
  config().interstitial.autoClose = -1.0;
  auto first = loadedInterstitial();
  auto second = loadedInterstitial();
  watch(*second);
  std::string firstFailure;
  first->onAdFullScreenContentFailed.add([&](const AdError& e) { firstFailure = e.message; });
  first->show();
  // Refused although no frame has run since the first `show`: that ad holds the screen from the
  // call on, not from its opened event.
  second->show();
  frames(1);
  EXPECT_EQ(adEvents().back(), "failed: Another full-screen ad is showing.");
  tapCloseButton();
  frames(2);
  EXPECT_FALSE(runtime().overlay().fullScreen());
  EXPECT_FALSE(engine.applicationPaused());

  // Drops the pause and resume caused by `first`, so the next comparison shows that a failed show
  // brings neither.
  events.clear();
  config().interstitial.showError = "Activity destroyed.";
  second->show();
  frames(2);
  EXPECT_EQ(adEvents(), std::vector<std::string>{"failed: Activity destroyed."});
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_FALSE(runtime().overlay().fullScreen());

  // Cleared so that the failure of `first` comes from its own state and not from the
  // configuration.
  config().interstitial.showError.clear();
  first->show();
  frames(1);
  EXPECT_EQ(firstFailure, "The ad has already been shown.");
}

TEST_F(PrimaryAdsTest, ADestroyedAdCannotShow) {
  auto ad = loadedInterstitial();
  watch(*ad);
  ad->destroy();
  EXPECT_FALSE(ad->canShowAd());
  ad->show();
  frames(1);
  EXPECT_EQ(adEvents(), std::vector<std::string>{"failed: The ad has been destroyed."});
}

TEST_F(PrimaryAdsTest, AnAdStaysOnScreenAfterTheGameDropsItsHandle) {
  config().interstitial.autoClose = -1.0;
  auto ad = loadedInterstitial();
  bool closed = false;
  ad->onAdFullScreenContentClosed.add([&] { closed = true; });
  ad->show();
  // The test has no other handle, so something on the showing side must keep the ad and its
  // handlers alive, or `closed` would stay false.
  ad.reset();
  frames(400);
  tapCloseButton();
  frames(1);
  EXPECT_TRUE(closed);
}

TEST_F(PrimaryAdsTest, LoadedAdsCarryResponseInformationUnlessTheNetworkGivesNone) {
  auto withInfo = loadedInterstitial();
  ASSERT_TRUE(withInfo->responseInfo());
  EXPECT_NE(withInfo->responseInfo()->toString().find("KorvoTestAdapter"), std::string::npos);
  config().interstitial.responseInfo = false;
  EXPECT_FALSE(loadedInterstitial()->responseInfo());
}

TEST_F(PrimaryAdsTest, InitializationCompletesAfterItsLatencyForEveryCaller) {
  config().initLatency = 0.25;
  int completions = 0;
  // `ready` counts as one when true, so an adapter that is not ready leaves the total below 2.
  KorvoAds::initialize([&](const InitializationStatus& s) { completions += s.adapters.at("korvo").ready; });
  KorvoAds::initialize([&](const InitializationStatus&) { ++completions; });
  EXPECT_FALSE(KorvoAds::isInitialized());
  // 0.25 s is 15 frames. The state changes in the 15th, but the callbacks run in the 16th, so code
  // that polls `isInitialized` can see it before its callback has run.
  frames(15);
  EXPECT_TRUE(KorvoAds::isInitialized());
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_EQ(completions, 2);
}

TEST_F(PrimaryAdsTest, TheCloseButtonWorksThroughTheGamesInput) {
  config().interstitial.countdown = 0.0;
  config().interstitial.autoClose = -1.0;
  auto ad = loadedInterstitial();
  bool closed = false;
  ad->onAdFullScreenContentClosed.add([&] { closed = true; });
  ad->show();
  frames(1);
  const Vec2 close = runtime().overlay().fullScreen()->closeButton.center();
  Input& input = engine.system<Input>();
  // Queued events are stamped on the unscaled clock. The release comes 0.05 s, or 3 frames, after
  // the press and so falls within the 5 frames run below.
  const double t = engine.time().unscaledTime;
  input.queue(InputEvent{t, InputEventType::Down, close.x, close.y});
  input.queue(InputEvent{t + 0.05, InputEventType::Up, close.x, close.y});
  frames(5);
  EXPECT_TRUE(closed);
}

TEST_F(PrimaryAdsTest, APressThatSlidesOffTheCloseButtonDoesNotClose) {
  config().interstitial.countdown = 0.0;
  config().interstitial.autoClose = -1.0;
  auto ad = loadedInterstitial();
  ad->show();
  frames(1);
  const Vec2 close = runtime().overlay().fullScreen()->closeButton.center();
  Input& input = engine.system<Input>();
  const double t = engine.time().unscaledTime;
  input.queue(InputEvent{t, InputEventType::Down, close.x, close.y});
  // The release lands away from the button. Closing takes a press and a release that are both on
  // it.
  input.queue(InputEvent{t + 0.05, InputEventType::Up, 10.0, 10.0});
  frames(5);
  EXPECT_TRUE(runtime().overlay().fullScreen());
}

}  // namespace
}  // namespace spruce::test
