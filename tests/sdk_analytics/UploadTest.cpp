// The analytics service against a real HTTP server on 127.0.0.1: uploads through
// outages, lost acknowledgements and refusals, and remote values reaching the
// game's remote switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/CoreFixture.h"
#include "game/analytics/TessikConnection.h"
#include "platform/sdk/analytics/AnalyticsService.h"
#include "platform/services/RecordingServices.h"
#include "sdk_analytics/CollectorServer.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

// Each test builds the service itself, through makeService() or startService(), so it can script
// or stop the server, or queue events, before the first upload. The directory outlives any one
// service: resetting `service` and making another over the same `dir` plays the part of a second
// run of the game.
class UploadTest : public EngineTest {
 protected:
  // Returned by value so that a test can change one field, such as quitGraceSeconds or
  // remoteConfigUrl, before building its service. Retry delays of 10 to 40 ms keep the outage
  // tests short, and the batch size of 3 is what the batch names in the cutting test rest on.
  AnalyticsService::Settings settings() const {
    AnalyticsService::Settings s;
    s.dataDir = dir.path();
    s.url = server.url("/collect");
    s.batchSize = 3;
    s.retryInitialSeconds = 0.01;
    s.retryMaxSeconds = 0.04;
    s.requestTimeoutSeconds = 5;
    return s;
  }

  // Events sent before start() wait for it, which makes the batches predictable.
  void makeService() { service = std::make_unique<AnalyticsService>(device, settings()); }
  void start() {
    service->initialize();
    ASSERT_TRUE(service->isInitialized());
  }
  void startService() {
    makeService();
    start();
  }

  // Sends `count` events and returns their ids.
  std::vector<std::string> send(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
      // The id is queued on the device just before the event is sent, so the service draws it as
      // that event's id. The counter runs on through the whole test, also over a restarted
      // service: send(4) then send(5) gives event-1 to event-9 with no repeat.
      ids.push_back("event-" + std::to_string(++sent_));
      device.answers.uuids.push_back(ids.back());
      service->customEvent("Tick", {{"n", std::to_string(sent_)}});
    }
    return ids;
  }

  // Runs frames, so that lines and answers posted to the main thread arrive, until
  // `done` holds; gives up after ten seconds.
  bool runUntil(const std::function<bool()>& done) {
    // The limit is wall-clock time, not engine time, because the answers come from a real server
    // that engine frames do not drive. `done` is tested before the limit and before any frame, so
    // a condition that already holds returns at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Searches every line the log holds, so a message from an earlier step of the same test counts
  // too. The level must match exactly: an Info line does not satisfy a search for a Warning.
  bool logged(const std::string& fragment, LogLevel level) const {
    for (const LogLine& l : log->lines())
      if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  // For comparisons where the order of arrival is not part of the promise. Sorting leaves
  // duplicates in, so comparing two sorted lists still catches a lost event as well as a repeated
  // one.
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  // Events the queue's files on disk say are still waiting: the lines after the one
  // the cursor names as the last removed.
  std::size_t queuedLines() const {
    // A live service is flushed first so that the files show its current state. After
    // service.reset() there is nothing to flush, and the files are read as the finished run left
    // them.
    if (service) service->flush();
    std::ifstream in(dir.path() / AnalyticsService::queueFileName);
    std::vector<std::string> ids;
    // parse() throws on text that is not complete JSON, so this count is only for queue files
    // without a torn last line.
    for (std::string line; std::getline(in, line);) ids.push_back(nlohmann::json::parse(line)["event_id"]);
    std::ifstream cursorIn(dir.path() / "analytics_queue.cursor.json");
    if (!cursorIn) return ids.size();
    const std::string through = nlohmann::json::parse(cursorIn)["removed_through"];
    const auto at = std::find(ids.begin(), ids.end(), through);
    // With event-1 to event-9 in the file and the cursor at event-4 (index 3), 9 - 3 - 1 = 5
    // events wait. If the cursor's id is not in the file, every line counts as waiting.
    return at == ids.end() ? ids.size() : static_cast<std::size_t>(ids.end() - at - 1);
  }

  ScratchDir dir;
  RecordingServices device;
  CollectorServer server;
  std::unique_ptr<AnalyticsService> service;  // destroyed first: it uses all of the above
  int sent_ = 0;
};

TEST_F(UploadTest, EveryEventArrivesExactlyOnceAcrossAnOutage) {
  startService();
  std::vector<std::string> ids = send(4);
  // The queue must be empty before the server stops, otherwise the count of 5 below would include
  // events from before the outage.
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));

  // The service got its url, port included, when it was built. The server has to come back on the
  // same port or the retries would never reach it.
  const uint16_t port = server.port();
  server.stop();
  const std::vector<std::string> during = send(5);
  ids.insert(ids.end(), during.begin(), during.end());
  // Waits until an upload has really failed, so the two checks below show that a failed attempt
  // removes nothing from memory or disk.
  ASSERT_TRUE(runUntil([&] { return logged("retrying", LogLevel::Info); }));
  EXPECT_EQ(service->pendingEvents(), 5u);
  EXPECT_EQ(queuedLines(), 5u) << "the queue file holds what the server has not acknowledged";

  server.start(port);
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(sorted(server.delivered()), sorted(ids));
  EXPECT_EQ(queuedLines(), 0u);
}

TEST_F(UploadTest, LostAcknowledgementIsRetriedUnderTheSameBatchId) {
  // Scripted before the service starts, so the very first request is the one whose answer is lost.
  server.script({CollectorServer::kHangUp});
  makeService();
  const std::vector<std::string> ids = send(2);
  start();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  const std::vector<std::string> attempts = server.attempts();
  // attempts() lists the batch id of each request: one that got no answer and one that was
  // acknowledged. Both events fit in one batch, since 2 is below the batch size of 3.
  ASSERT_EQ(attempts.size(), 2u);
  EXPECT_EQ(attempts[0], attempts[1]);
  EXPECT_EQ(server.delivered(), ids) << "the server dropped the repeat by its batch id";
}

TEST_F(UploadTest, EventsLeftByAnEarlierRunAreSentByTheNextOne) {
  const uint16_t port = server.port();
  server.stop();
  startService();
  const std::vector<std::string> ids = send(4);
  ASSERT_TRUE(runUntil([&] { return logged("retrying", LogLevel::Info); }));
  // Destroying the service ends the first run with its four events still on disk.
  service.reset();
  // The earlier run also died in the middle of writing an event.
  std::ofstream(dir.path() / AnalyticsService::queueFileName, std::ios::app) << R"({"event_id":"torn","kin)";

  server.start(port);
  startService();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(sorted(server.delivered()), sorted(ids));
  // The four whole events fill the first four lines of the queue file, so the torn text is the
  // fifth. It is reported and skipped, and the events before it are still delivered.
  EXPECT_TRUE(logged(":5: incomplete last line", LogLevel::Warning));
}

TEST_F(UploadTest, NothingIsSentBeforeTheServiceStarts) {
  makeService();
  const std::vector<std::string> ids = send(2);
  // Gives a premature upload thirty frames in which to show itself as an additional attempt.
  frames(30);
  start();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(server.delivered(), ids);
  EXPECT_EQ(server.attempts().size(), 1u) << "both events waited for the start and went out together";
}

// `script` holds the server's answers in order, one per request; once they are used up it accepts
// batches again. `delivered` tells whether the events are expected to arrive in the end.
struct AnswerCase {
  const char* name;
  std::vector<int> script;
  bool delivered;
};

// GoogleTest prints a failing parameter through this operator instead of dumping the struct's
// bytes.
std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.name; }

class ServerAnswers : public UploadTest, public testing::WithParamInterface<AnswerCase> {};

// Busy and failing servers get the same batch again; a refusal drops it for good.
TEST_P(ServerAnswers, DecideBetweenRetryAndDrop) {
  const AnswerCase& c = GetParam();
  server.script(c.script);
  makeService();
  const std::vector<std::string> ids = send(2);
  start();
  // A refusal's warning reaches the log on the frame after the queue lets go of the batch.
  ASSERT_TRUE(runUntil([&] {
    return service->pendingEvents() == 0 && (c.delivered || logged("analytics server refused", LogLevel::Warning));
  }));
  const std::vector<std::string> attempts = server.attempts();
  // Each retried answer costs one attempt and the success after the script one more: {500, 502,
  // 503} makes 4 attempts. A refusal is final, so {400} makes exactly 1.
  ASSERT_EQ(attempts.size(), c.delivered ? c.script.size() + 1 : c.script.size());
  EXPECT_TRUE(std::all_of(attempts.begin(), attempts.end(), [&](const auto& a) { return a == attempts[0]; }));
  EXPECT_EQ(server.delivered(), c.delivered ? ids : std::vector<std::string>{});
  // Comparing the two truth values checks both directions: a refusal must be logged with its batch
  // id, and a delivered batch must not be.
  EXPECT_EQ(logged("analytics server refused batch " + attempts[0], LogLevel::Warning), !c.delivered);
  // The refused file is read straight from disk, so pending writes have to be out first. It holds
  // one line per event, hence two newlines for the two refused events.
  service->flush();
  const std::string refused = readText(dir.path() / "analytics_queue.refused.jsonl");
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), c.delivered ? 0 : 2)
      << "refused events are kept beside the queue, not thrown away";

  const std::vector<std::string> later = send(1);
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(server.delivered().back(), later[0]) << "uploads go on after either outcome";
}

// Server errors, 408, 429 and an answer that is not HTTP are retried; 400, 404 and 410 are
// refusals. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ServerAnswers,
    testing::Values(AnswerCase{"ServerError", {503}, true}, AnswerCase{"RepeatedServerErrors", {500, 502, 503}, true},
                    AnswerCase{"RequestTimeout", {408}, true}, AnswerCase{"TooManyRequests", {429}, true},
                    AnswerCase{"NotHttp", {CollectorServer::kGarbage}, true},
                    AnswerCase{"BadRequest", {400}, false}, AnswerCase{"NotFound", {404}, false},
                    AnswerCase{"Gone", {410}, false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(UploadTest, LongBodyOfASuccessIsStillASuccess) {
  server.script({CollectorServer::kHugeOk});
  makeService();
  const std::vector<std::string> ids = send(2);
  start();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(server.attempts().size(), 1u) << "the answer's body is not needed, whatever its length";
  EXPECT_EQ(server.delivered(), ids);
}

TEST_F(UploadTest, QuitWaitsForTheAnswerToTheBatchInFlight) {
  server.setStallMillis(300);
  server.script({CollectorServer::kStall});
  makeService();
  const std::vector<std::string> ids = send(2);
  start();
  // The request must have reached the server before the service is destroyed; otherwise the quit
  // would find no batch in flight and the test would prove nothing.
  ASSERT_TRUE(runUntil([&] { return server.attempts().size() == 1; }));
  service.reset();  // the quit comes while the server is still thinking
  EXPECT_EQ(server.delivered(), ids);

  // A new service over the same directory shows what the quit left on disk.
  startService();
  EXPECT_EQ(service->pendingEvents(), 0u) << "the accepted batch was removed before the quit finished";
  frames(30);
  EXPECT_EQ(server.attempts().size(), 1u) << "and is not sent again";
}

TEST_F(UploadTest, QuitCutShortResendsTheBatchUnderTheSameEventIds) {
  server.setStallMillis(1500);
  server.script({CollectorServer::kStall});
  AnalyticsService::Settings s = settings();
  // A grace of 0.05 s is far below the 1.5 s stall, so the quit gives up before the answer comes
  // and cannot know that the batch was taken.
  s.quitGraceSeconds = 0.05;
  service = std::make_unique<AnalyticsService>(device, s);
  const std::vector<std::string> ids = send(2);
  start();
  ASSERT_TRUE(runUntil([&] { return server.attempts().size() == 1; }));
  service.reset();
  EXPECT_EQ(queuedLines(), 2u);

  startService();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  // received() keeps repeats, which is what has to be seen here: the same two ids, in the same
  // order, once from each run.
  std::vector<std::string> received;
  for (const auto& [id, event] : server.received()) received.push_back(id);
  EXPECT_EQ(received, (std::vector<std::string>{ids[0], ids[1], ids[0], ids[1]}))
      << "delivered at least once, and a repeat carries the ids a server drops it by";
}

TEST_F(UploadTest, BatchesAreCutToTheConfiguredSizeAndNamedByTheirEvents) {
  makeService();
  const std::vector<std::string> ids = send(7);
  start();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(server.delivered(), ids) << "in order";
  // A batch is named by its first event's id and its number of events. Seven events cut at 3 give
  // 3, 3 and 1, starting at event-1, event-4 and event-7. Sending them before the start keeps
  // timing from changing the cut.
  EXPECT_EQ(server.attempts(), (std::vector<std::string>{"event-1+3", "event-4+3", "event-7+1"}));
}

TEST_F(UploadTest, RemoteValueSwitchesInterstitialsOff) {
  server.setConfig(R"({"interstitialDisplay": "false", "bannerRightDisplay": "true"})");
  AnalyticsService::Settings s = settings();
  s.remoteConfigUrl = server.url("/config");
  service = std::make_unique<AnalyticsService>(device, s);
  // No start() here: adding this component is what gets the service initialized, as the check
  // further down confirms.
  TessikConnection& connection = GameObject::create("RemoteSwitches").addComponent<TessikConnection>();
  ASSERT_TRUE(runUntil([&] { return connection.connectionBuild; }));
  EXPECT_TRUE(service->isInitialized()) << "the remote switches started the service";
  EXPECT_FALSE(connection.returnInterstitial());
  EXPECT_TRUE(connection.returnBannerRightState());
  EXPECT_TRUE(connection.returnOpenApp()) << "a key the server does not send stays on";
  service->flush();
  EXPECT_NE(readText(dir.path() / RemoteConfig::cacheFileName).find("\"interstitialDisplay\": \"false\""),
            std::string::npos);
}

TEST_F(UploadTest, FailedFetchKeepsTheCurrentValues) {
  AnalyticsService::Settings s = settings();
  s.remoteConfigUrl = server.url("/missing");
  service = std::make_unique<AnalyticsService>(device, s);
  bool updated = false;
  service->refresh([&updated] { updated = true; });
  // The warning marks the end of the fetch. Checking `updated` any earlier would pass simply
  // because no answer had come yet.
  ASSERT_TRUE(runUntil([&] { return logged("failed (HTTP 404)", LogLevel::Warning); }));
  EXPECT_FALSE(updated);
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "true");
}

TEST_F(UploadTest, AFetchedNumberBeyondADoubleIsReportedNotFatal) {
  // The largest double is about 1.8e308. nlohmann::json throws out_of_range for 1e999, not
  // parse_error, so a handler that catches parse_error alone would let it through.
  server.setConfig("{\"interstitialDisplay\": \"false\", \"x\": 1e999}");
  AnalyticsService::Settings s = settings();
  s.remoteConfigUrl = server.url("/config");
  service = std::make_unique<AnalyticsService>(device, s);
  bool updated = false;
  service->refresh([&updated] { updated = true; });
  ASSERT_TRUE(runUntil([&] { return logged("not valid JSON (number overflow parsing '1e999')", LogLevel::Warning); }));
  EXPECT_FALSE(updated);
  // The answer is rejected as a whole: its well-formed "false" for this key is not applied either,
  // and the caller's default comes back.
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "true");
}

}  // namespace
}  // namespace spruce::test
