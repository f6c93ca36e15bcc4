/*
 * Exercises the ad network that reports through listener objects instead of a callback per ad. One
 * listener implements the initialization, load and show interfaces and writes its lines into the
 * `events` journal that the application recorder also uses, so the order of ad events against
 * pause and resume can be compared. The normal path is to initialize, load a placement and show
 * it, with frames run after each step because outcomes arrive later than the call. A shown
 * placement has to be loaded again before its next show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdk/ads/QuarnAds.h"
#include "sdk_ads/AdsFixture.h"

namespace spruce::test {
namespace {

using namespace spruce::ads;

// Journals every listener event as one line.
class JournalListener : public QuarnInitializationListener, public QuarnLoadListener, public QuarnShowListener {
 public:
  // The journal is held by reference, so the vector must outlive the listener. Several listeners
  // can write to the same one.
  explicit JournalListener(std::vector<std::string>& journal) : journal_(journal) {}
  void onInitializationComplete() override { journal_.push_back("initialized"); }
  // The error code is dropped here and in the other failure handlers, so the tests tell failures
  // apart by their message.
  void onInitializationFailed(QuarnInitializationError, const std::string& m) override {
    journal_.push_back("initialization failed: " + m);
  }
  void onQuarnAdsAdLoaded(const std::string& p) override { journal_.push_back("loaded " + p); }
  void onQuarnAdsFailedToLoad(const std::string& p, QuarnLoadError, const std::string& m) override {
    journal_.push_back("load failed " + p + ": " + m);
  }
  void onQuarnAdsShowFailure(const std::string& p, QuarnShowError, const std::string& m) override {
    journal_.push_back("show failed " + p + ": " + m);
  }
  void onQuarnAdsShowStart(const std::string& p) override { journal_.push_back("start " + p); }
  void onQuarnAdsShowClick(const std::string& p) override { journal_.push_back("click " + p); }
  void onQuarnAdsShowComplete(const std::string& p, QuarnShowCompletionState s) override {
    // Any state other than `Completed` is journaled as skipped.
    journal_.push_back(std::string(s == QuarnShowCompletionState::Completed ? "completed " : "skipped ") + p);
  }

 private:
  std::vector<std::string>& journal_;
};

class SecondaryAdsTest : public AdsTest {
 protected:
  SecondaryAdsTest() { GameObject::create("App").addComponent<Recorder>(events); }

  // The journal without the recorder's lines other than pause and resume.
  std::vector<std::string> heard() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.rfind("App:", 0) != 0 || e == "App:pause" || e == "App:resume") out.push_back(e);
    return out;
  }
  // Runs frames until a line from the listener or the recorder arrives after the current ones.
  void untilHeard() {
    // Call this straight after the call that triggers the event, and only when the outcome comes
    // in a later frame: a line journaled during the call would already be part of `before`. The
    // filtered journal is counted because the recorder's per-frame lines would end the wait at
    // once.
    const std::size_t before = heard().size();
    framesUntil([&] { return heard().size() > before; });
  }
  void initialize(const std::string& gameId = "5512345") {
    QuarnAds::initialize(gameId, true, listener);
    untilHeard();
  }
  void loadAndWait(const std::string& placement) {
    QuarnAds::load(placement, listener);
    untilHeard();
  }

  // Keeps the listener alive for the whole test, which the network does not do by itself. `events`
  // belongs to the base class and so exists before this initializer runs.
  std::shared_ptr<JournalListener> listener = std::make_shared<JournalListener>(events);
};

TEST_F(SecondaryAdsTest, NothingLoadsOrShowsBeforeInitialization) {
  QuarnAds::load("Interstitial_Android", listener);
  untilHeard();
  QuarnAds::show("Interstitial_Android", listener);
  untilHeard();
  EXPECT_EQ(heard(), (std::vector<std::string>{"load failed Interstitial_Android: QuarnAds is not initialized.",
                                               "show failed Interstitial_Android: QuarnAds is not initialized."}));
}

TEST_F(SecondaryAdsTest, InitializationCompletesAfterItsLatency) {
  config().secondary.initLatency = 0.5;
  QuarnAds::initialize("5512345", true, listener);
  // Half a second is 30 frames. The state changes in the 30th and the listener hears of it in the
  // 31st.
  frames(30);
  EXPECT_TRUE(QuarnAds::isInitialized());
  EXPECT_TRUE(heard().empty());
  frames(1);
  EXPECT_EQ(heard(), std::vector<std::string>{"initialized"});
}

// Each case has a single cause of failure: the unsupported device gets a game id of digits, and
// the bad ids are tried on a supported device. That way the message shows which check refused.
struct InitFailureCase {
  const char* name;
  bool supported;
  std::string gameId;
  std::string initError;
  std::string message;
};
void PrintTo(const InitFailureCase& c, std::ostream* os) { *os << c.name; }

class SecondaryInitFailureTest : public SecondaryAdsTest, public ::testing::WithParamInterface<InitFailureCase> {};

TEST_P(SecondaryInitFailureTest, ReportsTheFailureAndStaysUninitialized) {
  config().secondary.supported = GetParam().supported;
  config().secondary.initError = GetParam().initError;
  initialize(GetParam().gameId);
  EXPECT_FALSE(QuarnAds::isInitialized());
  EXPECT_EQ(heard(), std::vector<std::string>{"initialization failed: " + GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondaryInitFailureTest,
    ::testing::Values(InitFailureCase{"Unsupported", false, "5512345", "", "QuarnAds is not supported on this device."},
                      InitFailureCase{"EmptyGameId", true, "", "", "Invalid game id ''."},
                      InitFailureCase{"GameIdNotDigits", true, "my-game", "", "Invalid game id 'my-game'."},
                      InitFailureCase{"ServiceError", true, "5512345", "Dashboard unreachable.",
                                      "Dashboard unreachable."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondaryAdsTest, LoadsKnownPlacementsAndFailsOthers) {
  initialize();
  events.clear();
  loadAndWait("Interstitial_Android");
  loadAndWait("Banner_Android");
  // Changed after initialization, and it still applies to the load that follows.
  config().secondary.placements["Rewarded_Android"].behaviour.fillRate = 0.0;
  loadAndWait("Rewarded_Android");
  EXPECT_EQ(heard(), (std::vector<std::string>{"loaded Interstitial_Android",
                                               "load failed Banner_Android: Placement 'Banner_Android' does not exist.",
                                               "load failed Rewarded_Android: No fill."}));
}

TEST_F(SecondaryAdsTest, AShowCoversTheGameAndCompletesOnceItsCountdownHasRun) {
  config().secondary.placements["Rewarded_Android"].behaviour.countdown = 2.0;
  config().secondary.placements["Rewarded_Android"].behaviour.autoClose = 0.0;
  initialize();
  loadAndWait("Rewarded_Android");
  events.clear();
  QuarnAds::show("Rewarded_Android", listener);
  // Checked before any frame has run: the ad covers the screen as soon as `show` returns, while
  // the pause and the start event arrive with the frames.
  ASSERT_TRUE(runtime().overlay().fullScreen());
  EXPECT_TRUE(runtime().overlay().fullScreen()->rewarded);
  // The countdown of 2 s takes 120 frames and a zero `autoClose` adds none, which leaves 5 frames
  // for the closing events and the resume.
  frames(125);
  EXPECT_EQ(heard(), (std::vector<std::string>{"App:pause", "start Rewarded_Android", "completed Rewarded_Android",
                                               "App:resume"}));
  // A shown placement has to load again.
  QuarnAds::show("Rewarded_Android", listener);
  untilHeard();
  EXPECT_EQ(heard().back(), "show failed Rewarded_Android: Placement 'Rewarded_Android' is not ready.");
}

TEST_F(SecondaryAdsTest, ClosingBeforeTheCountdownEndsIsASkip) {
  config().secondary.placements["Interstitial_Android"].behaviour.autoClose = -1.0;
  initialize();
  loadAndWait("Interstitial_Android");
  QuarnAds::show("Interstitial_Android", listener);
  frames(30);
  // A press away from the close button counts as a click on the ad. The tap on the button then
  // comes half a second into the show, before the countdown is over, so the listener gets a skip.
  runtime().press({100.f, 100.f});
  tapCloseButton();
  frames(2);
  const auto h = heard();
  EXPECT_EQ(std::vector<std::string>(h.end() - 3, h.end()),
            (std::vector<std::string>{"click Interstitial_Android", "skipped Interstitial_Android", "App:resume"}));
}

TEST_F(SecondaryAdsTest, AShowErrorLeavesTheGameRunning) {
  config().secondary.placements["Interstitial_Android"].behaviour.showError = "Video player error.";
  initialize();
  loadAndWait("Interstitial_Android");
  // Removes the earlier lines, so that the one expected line also proves that no start and no
  // pause was journaled.
  events.clear();
  QuarnAds::show("Interstitial_Android", listener);
  frames(3);
  EXPECT_EQ(heard(), std::vector<std::string>{"show failed Interstitial_Android: Video player error."});
  EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(SecondaryAdsTest, AListenerThatIsGoneMissesItsEvents) {
  initialize();
  events.clear();
  auto shortLived = std::make_shared<JournalListener>(events);
  QuarnAds::load("Interstitial_Android", shortLived);
  // The vector behind the listener lives on, so if the network held a strong reference, "loaded"
  // would still be written and the test would fail.
  shortLived.reset();
  frames(120);
  EXPECT_TRUE(heard().empty());
}

}  // namespace
}  // namespace spruce::test
