/*
 * Checks how the remote switches are fetched and read. The component asks the analytics service to
 * start, requests a refresh on a fixed rhythm until an answer arrives, and turns each remote text
 * into an on or off state. The service double finishes a refresh only when a test tells it to, so
 * unanswered, late and repeated answers can be played out exactly. Most timings are game time,
 * advanced one frame at a time.
 */
#include "game/analytics/TessikConnection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "game_analytics/RecordingAnalytics.h"
#include "platform/services/RecordingServices.h"

namespace spruce::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class TessikConnectionTest : public EngineTest {
 protected:
  // Opens no build scope of its own, so a test that must set fields before the component wakes has
  // to open one around this call.
  TessikConnection& makeConnection() {
    return GameObject::create("RemoteSwitches").addComponent<TessikConnection>();
  }

  // Runs frames until `seconds` of game time have passed since the test began,
  // calling `each` before every frame.
  void runUntil(double seconds, const std::function<void()>& each = [] {}) {
    // The target is an absolute time, so runUntil(60) after runUntil(3) adds 57 s. The half frame
    // of slack absorbs rounding in the summed frame times, which could otherwise cost one frame
    // too many.
    while (engine.time().time + kFrame / 2 < seconds) {
      each();
      frames(1);
    }
  }

  // The five queries, in table order.
  static std::vector<bool> switches(const TessikConnection& c) {
    // This is also the order in which the remote keys are read, so {true, true, true, false,
    // false} means that interstitial and open-app ads are off.
    return {c.returnBannerRightState(), c.returnBannerLeftState(), c.returnCustomBannerState(),
            c.returnInterstitial(), c.returnOpenApp()};
  }

  RecordingServices device;
  RecordingAnalytics sdk{device};
};

const std::vector<bool> kAllOn(5, true);

TEST_F(TessikConnectionTest, SceneValuesAreReplacedBeforeTheFirstFrame) {
  TessikConnection* connection;
  {
    Engine::BuildScope scope;
    connection = &makeConnection();
    connection->InterstitialHandler = "false";
    connection->OpenAppHandler = "no";
  }
  // The scene's value still holds after waking; it is the first frame that puts the defaults in
  // its place, without waiting for an answer.
  EXPECT_FALSE(connection->returnInterstitial());
  frames(1);
  EXPECT_EQ(switches(*connection), kAllOn);
  EXPECT_FALSE(connection->connectionBuild);
}

struct TimelineCase {
  const char* name;
  double readyAt;  // seconds after which the service finishes starting when asked
  NetworkReachability network;
  std::vector<double> requests;  // seconds after the first frame
};

std::ostream& operator<<(std::ostream& out, const TimelineCase& c) { return out << c.name; }

// Each row fixes when the service becomes able to start and the network state, and lists the
// refresh requests that must follow.
class RetryTimeline : public TessikConnectionTest, public testing::WithParamInterface<TimelineCase> {};

// The first request goes out 2 s after the first frame and then every 17 s, each
// only if the service has started by then.
TEST_P(RetryTimeline, RequestsFollowTheTwoAndSeventeenSecondRhythm) {
  const TimelineCase& c = GetParam();
  device.answers.reachability = c.network;
  sdk.startsWhenAsked = false;
  makeConnection();
  frames(1);
  const double firstFrame = engine.time().time;
  // The flag is renewed before every frame, so the service can start in the first frame at or
  // after readyAt, counted from the first frame like the requests.
  runUntil(40.0, [&] { sdk.startsWhenAsked = engine.time().time - firstFrame >= c.readyAt; });
  // Stops the test on a wrong count, since the loop below indexes both lists.
  ASSERT_EQ(sdk.refreshTimes.size(), c.requests.size());
  for (std::size_t i = 0; i < c.requests.size(); ++i)
    EXPECT_NEAR(sdk.refreshTimes[i] - firstFrame, c.requests[i], kFrame * 1.01) << "request " << i;
  EXPECT_TRUE(TessikConnection::instance);
  EXPECT_EQ(switches(*TessikConnection::instance), kAllOn) << "no answer came, so every format stays on";
}

// No elapsed time reaches infinity, so the service never starts.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Attempts fall at 2, 19 and 36 s; the next, at 53 s, lies beyond the 40 s run. A service ready
// after 20 s misses the first two and gets only the one at 36 s. An attempt that finds it not
// started is skipped, not made up later.
INSTANTIATE_TEST_SUITE_P(
    Cases, RetryTimeline,
    testing::Values(TimelineCase{"ReadyFromTheStart", 0, NetworkReachability::LocalNetwork, {2, 19, 36}},
                    TimelineCase{"ReadyOnCarrierData", 0, NetworkReachability::CarrierData, {2, 19, 36}},
                    TimelineCase{"ReadyAfterTwentySeconds", 20, NetworkReachability::LocalNetwork, {36}},
                    TimelineCase{"NeverReady", kNever, NetworkReachability::LocalNetwork, {}},
                    TimelineCase{"OfflineTheWholeRun", 0, NetworkReachability::NotReachable, {}}),
    [](const testing::TestParamInfo<TimelineCase>& info) { return std::string(info.param.name); });

struct NetworkCase {
  NetworkReachability network;
  bool startsWhenAsked;
  int expectedCalls;  // over ten frames
};

std::ostream& operator<<(std::ostream& out, const NetworkCase& c) {
  return out << reachabilityName(c.network) << (c.startsWhenAsked ? ", starts when asked" : ", never starts");
}

class StartRequests : public TessikConnectionTest, public testing::WithParamInterface<NetworkCase> {};

// The service is asked to start on every frame it has not, while there is a network.
TEST_P(StartRequests, AskEveryFrameWhileOnlineAndNotStarted) {
  const NetworkCase& c = GetParam();
  device.answers.reachability = c.network;
  sdk.startsWhenAsked = c.startsWhenAsked;
  makeConnection();
  // Ten frames give ten calls while the service refuses to start, one call if the first succeeds,
  // and none without a network.
  frames(10);
  EXPECT_EQ(sdk.initializeCalls, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartRequests,
                         testing::Values(NetworkCase{NetworkReachability::NotReachable, false, 0},
                                         NetworkCase{NetworkReachability::CarrierData, false, 10},
                                         NetworkCase{NetworkReachability::LocalNetwork, false, 10},
                                         NetworkCase{NetworkReachability::LocalNetwork, true, 1}));

TEST_F(TessikConnectionTest, StartRequestsStopWhenTheNetworkGoesAndResumeWhenItComesBack) {
  sdk.startsWhenAsked = false;
  makeConnection();
  frames(3);
  device.answers.reachability = NetworkReachability::NotReachable;
  frames(5);
  EXPECT_EQ(sdk.initializeCalls, 3);
  device.answers.reachability = NetworkReachability::CarrierData;
  sdk.startsWhenAsked = true;
  frames(5);
  // Three calls before the outage, none during it and one after. That one succeeds, so the last
  // four frames add nothing.
  EXPECT_EQ(sdk.initializeCalls, 4);
}

TEST_F(TessikConnectionTest, AnswerSetsTheSwitchesReadsKeysInOrderAndEndsTheRetries) {
  sdk.remoteValues = {{"interstitialDisplay", "false"}, {"openAppDisplay", "True"}};
  TessikConnection& connection = makeConnection();
  // Three seconds is past the first request at 2 s and well before the second at 19 s.
  runUntil(3);
  ASSERT_EQ(sdk.refreshTimes.size(), 1u);
  sdk.completeOldestRefresh();
  EXPECT_TRUE(connection.connectionBuild);
  EXPECT_EQ(switches(connection), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(sdk.reads, (std::vector<std::string>{"bannerRightDisplay=true", "bannerLeftDisplay=true",
                                                 "customBannerDisplay=true", "interstitialDisplay=true",
                                                 "openAppDisplay=true"}));
  // The next attempts would have come at 19, 36 and 53 s. The empty routine count shows that the
  // loop has ended and is not merely waiting.
  runUntil(60);
  EXPECT_EQ(sdk.refreshTimes.size(), 1u) << "the answer ends the retry loop";
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(TessikConnectionTest, LaterAnswerChangesTheSwitchesAgain) {
  sdk.remoteValues = {{"interstitialDisplay", "false"}};
  TessikConnection& connection = makeConnection();
  // Leaves the requests from 2 s and 19 s both open. The first answer ends the retries, yet the
  // second must still be applied when it arrives.
  runUntil(20);
  ASSERT_EQ(sdk.refreshTimes.size(), 2u) << "the first request went unanswered, so a second was made";
  sdk.completeOldestRefresh();
  EXPECT_FALSE(connection.returnInterstitial());
  sdk.remoteValues["interstitialDisplay"] = "true";
  sdk.remoteValues["bannerRightDisplay"] = "off";
  sdk.completeOldestRefresh();
  EXPECT_EQ(switches(connection), (std::vector<bool>{false, true, true, true, true}));
}

struct SwitchTextCase {
  std::optional<std::string> remote;  // none: the key is missing
  bool on;
};

std::ostream& operator<<(std::ostream& out, const SwitchTextCase& c) {
  return out << (c.remote ? "\"" + *c.remote + "\"" : std::string("missing"));
}

class SwitchText : public TessikConnectionTest, public testing::WithParamInterface<SwitchTextCase> {};

// Only the exact text "true" means on; a missing key means the default "true".
TEST_P(SwitchText, OnlyExactTrueIsOn) {
  const SwitchTextCase& c = GetParam();
  // A missing key is left out of the map, so the double returns the default that the component
  // passed in.
  if (c.remote) sdk.remoteValues["interstitialDisplay"] = *c.remote;
  TessikConnection& connection = makeConnection();
  runUntil(3);
  sdk.completeOldestRefresh();
  EXPECT_EQ(connection.returnInterstitial(), c.on);
  // The text is stored as received and judged only when queried: "yes" stays "yes" and reads as
  // off.
  EXPECT_EQ(connection.InterstitialHandler, c.remote.value_or("true"));
}

INSTANTIATE_TEST_SUITE_P(Texts, SwitchText,
                         testing::Values(SwitchTextCase{"true", true}, SwitchTextCase{std::nullopt, true},
                                         SwitchTextCase{"True", false}, SwitchTextCase{"TRUE", false},
                                         SwitchTextCase{"1", false}, SwitchTextCase{"yes", false},
                                         SwitchTextCase{"", false}, SwitchTextCase{"true ", false},
                                         SwitchTextCase{"false", false}));

TEST_F(TessikConnectionTest, LaterCopyDestroysItselfAndKeepsTheFirst) {
  engine.scenes().setBuildList(
      {{"Menu", [](Scene&) {}},
       {"Gameplay", [](Scene&) { GameObject::create("RemoteSwitches").addComponent<TessikConnection>(); }}});
  TessikConnection& first = makeConnection();
  engine.scenes().loadScene(1);
  frames(3);
  EXPECT_EQ(TessikConnection::instance.get(), &first);
  EXPECT_FALSE(first.isDestroyed()) << "the first copy survives the scene load";
  // One object in the persistent scene means that the first copy moved there and the new scene's
  // copy did not join it.
  EXPECT_EQ(engine.scenes().persistentScene().objects().size(), 1u) << "the copy from the new scene is gone";
}

}  // namespace
}  // namespace spruce::test
