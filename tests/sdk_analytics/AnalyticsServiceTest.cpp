/*
 * Checks what the analytics service queues, when it agrees to start, how it refreshes and caches
 * remote values, and what it traces. The queue, the local configuration and the cache lie in one
 * scratch directory, so a second service made over the same directory stands for a restart. A
 * refresh takes its values from the local configuration, applies them when its latency has passed
 * on the engine clock and saves them to the cache, which the next service reads when it is
 * constructed. An unreadable file brings a warning and leaves the current values or the defaults
 * in force.
 */
#include "platform/sdk/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "platform/core/Trace.h"
#include "platform/services/RecordingServices.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

using Json = nlohmann::ordered_json;

// True when `text` has a digit wherever `shape` has a 0 and the same character elsewhere.
bool matchesShape(const std::string& text, const std::string& shape) {
  // Must come first: the loop indexes `shape` with positions of `text`.
  if (text.size() != shape.size()) return false;
  // A '0' in the shape accepts any digit, while a '-' or 'T' must match exactly. The cast is
  // needed because `isdigit` is undefined for negative `char` values.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  return true;
}

class AnalyticsServiceTest : public EngineTest {
 protected:
  // Everything except the directory keeps its default, including the refresh latency that a test
  // below reads from here.
  AnalyticsService::Settings settings() const {
    AnalyticsService::Settings s;
    s.dataDir = dir.path();
    return s;
  }
  std::unique_ptr<AnalyticsService> makeService() { return std::make_unique<AnalyticsService>(device, settings()); }

  std::filesystem::path queueFile() const { return dir.path() / AnalyticsService::queueFileName; }
  std::filesystem::path localConfig() const { return dir.path() / RemoteConfig::localFileName; }
  std::filesystem::path cacheFile() const { return dir.path() / RemoteConfig::cacheFileName; }

  // Reads the file and not the service's memory, so callers flush first. The ordered JSON type
  // keeps the keys as they were written, which the tests compare.
  std::vector<Json> queuedEvents() const {
    std::vector<Json> out;
    std::istringstream lines(readText(queueFile()));
    for (std::string line; std::getline(lines, line);) out.push_back(Json::parse(line));
    return out;
  }

  bool warned(const std::string& fragment) const {
    for (const LogLine& l : log->lines())
      if (l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  // Asks for a refresh and runs frames until it completes or `frameLimit` frames pass;
  // returns the number of frames it took, or -1.
  int refreshFrames(Analytics& service, int frameLimit = 120) {
    bool done = false;
    service.refresh([&done] { done = true; });
    // A completion inside the call gives 0. Callers that require more than 0 therefore reject a
    // refresh that finishes at once as well as one that never does.
    if (done) return 0;
    // The default limit of 120 frames is 2 s, four times the default latency.
    for (int n = 1; n <= frameLimit; ++n) {
      frames(1);
      if (done) return n;
    }
    return -1;
  }

  ScratchDir dir;
  RecordingServices device;
};

TEST_F(AnalyticsServiceTest, EachEventIsQueuedWithItsEnvelope) {
  // The ids are handed out in this order: the session takes the first when the service is made,
  // then each event takes one.
  device.answers.uuids = {"session-1", "event-1", "event-2", "event-3"};
  auto service = makeService();
  // Six frames of 1/60 s put the game time at 0.1, the value checked below.
  frames(6);
  service->customEvent("Level", {{"Mode", "Hard"}, {"Number", "7"}, {"Status", "Started"}});
  service->progressionEvent(ProgressionStatus::Completed, "Level", "7");
  service->adEvent(AdAction::Show, AdType::Rewarded, "Shop", "0", "Korvo");
  service->flush();

  const std::vector<Json> events = queuedEvents();
  ASSERT_EQ(events.size(), 3u);
  const Json& first = events[0];
  // Collected in file order, so the comparison covers the order of the envelope's fields and not
  // just their presence.
  std::vector<std::string> keys;
  for (const auto& [key, value] : first.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"event_id", "session_id", "game_time", "wall_time", "kind", "name",
                                            "params"}));
  EXPECT_EQ(first["event_id"], "event-1");
  EXPECT_EQ(first["session_id"], "session-1");
  EXPECT_NEAR(first["game_time"].get<double>(), 0.1, 1e-9);
  EXPECT_TRUE(matchesShape(first["wall_time"].get<std::string>(), "0000-00-00T00:00:00.000Z")) << first["wall_time"];
  EXPECT_EQ(first["kind"], "custom");
  EXPECT_EQ(first["params"].dump(), R"({"Mode":"Hard","Number":"7","Status":"Started"})") << "order is kept";
  EXPECT_EQ(events[1]["kind"], "progression");
  EXPECT_EQ(events[1]["params"].dump(), R"({"status":"completed","environment":"Level","stage":"7"})");
  EXPECT_EQ(events[2]["event_id"], "event-3");
  EXPECT_EQ(events[2]["params"].dump(),
            R"({"action":"show","ad_type":"reward","placement":"Shop","ad_id":"0","provider":"Korvo"})");
  // Flushing writes the events out but does not take them off the queue, so they still count as
  // pending.
  EXPECT_EQ(service->pendingEvents(), 3u);
}

TEST_F(AnalyticsServiceTest, EventsOfAnEarlierRunAreStillQueuedAfterARestart) {
  device.answers.uuids = {"session-1", "a", "session-2", "b"};
  // This service is a temporary that is destroyed at the end of the statement. There is no
  // explicit flush, so its event must have reached the file by then.
  makeService()->customEvent("first");
  auto second = makeService();
  second->customEvent("second");
  EXPECT_EQ(second->pendingEvents(), 2u);
  second->flush();
  const std::vector<Json> events = queuedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["session_id"], "session-1");
  EXPECT_EQ(events[1]["session_id"], "session-2");
}

struct ReachabilityCase {
  NetworkReachability network;
  bool starts;
};

std::ostream& operator<<(std::ostream& out, const ReachabilityCase& c) { return out << reachabilityName(c.network); }

class StartUp : public AnalyticsServiceTest, public testing::WithParamInterface<ReachabilityCase> {};

TEST_P(StartUp, StartsOnlyWhileTheNetworkIsReachable) {
  device.answers.reachability = GetParam().network;
  auto service = makeService();
  service->initialize();
  EXPECT_EQ(service->isInitialized(), GetParam().starts);
  // For the two networks that already allowed a start this is a repeated call, which must leave
  // the service initialized.
  device.answers.reachability = NetworkReachability::LocalNetwork;
  service->initialize();
  EXPECT_TRUE(service->isInitialized()) << "a refused start can be asked again once online";
}

INSTANTIATE_TEST_SUITE_P(Networks, StartUp,
                         testing::Values(ReachabilityCase{NetworkReachability::NotReachable, false},
                                         ReachabilityCase{NetworkReachability::CarrierData, true},
                                         ReachabilityCase{NetworkReachability::LocalNetwork, true}));

TEST_F(AnalyticsServiceTest, LocalRefreshCompletesOnALaterFrameOfTheEngineClock) {
  writeText(localConfig(), R"({"interstitialDisplay": "false"})");
  auto service = makeService();
  frames(5);
  bool done = false;
  service->refresh([&done] { done = true; });
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "true") << "values change only on completion";
  // A frame of 1/60 s: the default half second of latency is 30 frames, however fast they run.
  const int latencyFrames = static_cast<int>(std::ceil(settings().localConfigSeconds * 60 - 1e-9));
  frames(latencyFrames - 1);
  EXPECT_FALSE(done);
  frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "false");
}

TEST_F(AnalyticsServiceTest, LocalRefreshLatencyFollowsTheEngineClockNotTheFrameCount) {
  writeText(localConfig(), R"({"a": "b"})");
  auto service = makeService();
  bool done = false;
  service->refresh([&done] { done = true; });
  // Two steps of 0.2 s give 0.4, short of the half second; the third gives 0.6 and passes it. A
  // latency counted in frames would need 30 of them.
  engine.frame(0.2);
  engine.frame(0.2);
  EXPECT_FALSE(done);
  engine.frame(0.2);
  EXPECT_TRUE(done);
}

TEST_F(AnalyticsServiceTest, FetchedValuesAreCachedForTheNextRun) {
  writeText(localConfig(), R"({"openAppDisplay": "false", "bannerRightDisplay": "true"})");
  // The temporary service lives until the refresh has finished and is then gone, so nothing is
  // carried over in memory.
  ASSERT_GT(refreshFrames(*makeService()), 0);
  // With the source removed, the next service can get these values from the cache alone.
  std::filesystem::remove(localConfig());
  auto next = makeService();
  EXPECT_EQ(next->getString("openAppDisplay", "true"), "false") << "read from the cache before any refresh";
  EXPECT_EQ(next->getString("bannerRightDisplay", "x"), "true");
  EXPECT_EQ(refreshFrames(*next), -1) << "no configuration to read, so no completion";
  EXPECT_EQ(next->getString("openAppDisplay", "true"), "false") << "a failed refresh keeps the last values";
}

TEST_F(AnalyticsServiceTest, GetStringFallsBackForMissingKeysAndValuesThatAreNotText) {
  writeText(localConfig(), R"({"a": 1, "b": "yes", "c": null})");
  auto service = makeService();
  ASSERT_GT(refreshFrames(*service), 0);
  EXPECT_EQ(service->getString("a", "dflt"), "dflt");
  EXPECT_EQ(service->getString("b", "dflt"), "yes");
  EXPECT_EQ(service->getString("c", "dflt"), "dflt");
  EXPECT_EQ(service->getString("missing", "dflt"), "dflt");
  EXPECT_TRUE(warned(localConfig().string() + ": the value of \"a\" is not text, ignored"));
  EXPECT_TRUE(warned(localConfig().string() + ": the value of \"c\" is not text, ignored"));
}

struct MalformedConfigCase {
  const char* name;
  std::string text;
  std::string problem;
};

std::ostream& operator<<(std::ostream& out, const MalformedConfigCase& c) { return out << c.name; }

class MalformedConfig : public AnalyticsServiceTest, public testing::WithParamInterface<MalformedConfigCase> {};

TEST_P(MalformedConfig, LocalFileKeepsTheCurrentValues) {
  // The valid cache holds "false" while the caller's default is "true", so reading "false" proves
  // that the values were kept and not reset.
  writeText(cacheFile(), R"({"interstitialDisplay": "false"})");
  writeText(localConfig(), GetParam().text);
  auto service = makeService();
  EXPECT_EQ(refreshFrames(*service), -1) << "a bad file brings no update";
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "false");
  EXPECT_TRUE(warned("remote configuration " + localConfig().string() + ": " + GetParam().problem));
}

TEST_P(MalformedConfig, CacheFallsBackToDefaults) {
  // Here the bad text is in the cache itself, with no earlier values behind it, so the caller's
  // default is what comes back.
  writeText(cacheFile(), GetParam().text);
  auto service = makeService();
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "true");
  EXPECT_TRUE(warned("remote configuration cache " + cacheFile().string() + ": " + GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedConfig,
    testing::Values(MalformedConfigCase{"SyntaxOnLineThree", "{\n  \"a\": \"x\",\n  oops\n}", "line 3: not valid JSON"},
                    MalformedConfigCase{"Truncated", "{\"a\": \"x\",", "line 1: not valid JSON"},
                    MalformedConfigCase{"Empty", "", "line 1: not valid JSON"},
                    MalformedConfigCase{"NotAnObject", "[\"a\", \"b\"]", "line 1: not a JSON object"},
                    MalformedConfigCase{"NumberBeyondADouble", "{\"a\": \"x\",\n \"b\": -1e999}",
                                        "line 2: not valid JSON (number overflow parsing '-1e999')"}),
    [](const testing::TestParamInfo<MalformedConfigCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsServiceTest, AFolderInPlaceOfAConfigurationFileIsReportedAndSkipped) {
  // Both paths exist, so a test for existence would accept them; the failure shows only when they
  // are read as files.
  std::filesystem::create_directory(cacheFile());
  std::filesystem::create_directory(localConfig());
  auto service = makeService();
  EXPECT_TRUE(warned("remote configuration cache " + cacheFile().string() +
                     " cannot be read (is a directory); using defaults"));
  EXPECT_EQ(refreshFrames(*service), -1);
  EXPECT_TRUE(warned("remote configuration " + localConfig().string() +
                     " cannot be read (is a directory); keeping the current values"));
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "true");
}

TEST_F(AnalyticsServiceTest, EveryCallIsRecordedInTheTrace) {
  const std::filesystem::path trace = dir.path() / "trace.jsonl";
  ASSERT_TRUE(Trace::open(trace.string()));
  {
    // The block destroys the service while the trace is still open, so a call recorded during
    // destruction would turn up in the list below.
    auto service = makeService();
    service->initialize();
    service->customEvent("Level", {{"Number", "2"}, {"Status", "Started"}});
    service->progressionEvent(ProgressionStatus::Started, "Level", "2", "v");
    service->adEvent(AdAction::Show, AdType::Interstitial, "Loading", "0", "Quarn");
    service->refresh({});
    service->getString("interstitialDisplay", "true");
  }
  Trace::close();
  std::vector<std::string> methods;
  nlohmann::json custom;
  std::istringstream lines(readText(trace));
  for (std::string line; std::getline(lines, line);) {
    const auto record = nlohmann::json::parse(line);
    // Records of other kinds may appear in the trace and are not counted as calls.
    if (record["kind"] != "call") continue;
    EXPECT_EQ(record["service"], "analytics");
    methods.push_back(record["method"]);
    if (record["method"] == "customEvent") custom = record["args"];
  }
  EXPECT_EQ(methods, (std::vector<std::string>{"initialize", "customEvent", "progressionEvent", "adEvent", "refresh",
                                               "getString"}));
  // The parameters are an array of pairs, which keeps their order even in the plain JSON type,
  // where the keys of an object are sorted.
  EXPECT_EQ(custom.dump(), R"({"name":"Level","params":[["Number","2"],["Status","Started"]]})");
}

}  // namespace
}  // namespace spruce::test
