// The analytics service against a real HTTP server on 127.0.0.1: uploads through
// outages, lost acknowledgements and refusals, and remote values reaching the
// game's remote switches.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <deque>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/CoreFixture.h"
#include "game/analytics/TessikConnection.h"
#include "platform/sdk/analytics/AnalyticsService.h"
#include "platform/services/RecordingServices.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

// A small HTTP/1.1 collection server, one connection at a time, each closed after
// its answer. POST /collect records the batch and answers with the next scripted
// status (200 once the script is empty); GET /config serves the remote values.
// The server drops a batch id it has already accepted, as a real collector would.
class CollectorServer {
 public:
  // A scripted answer: accept the batch, then hang up without answering.
  static constexpr int kHangUp = -1;

  CollectorServer() { start(0); }
  ~CollectorServer() { stop(); }

  // Listens on `port` (0: any free port), reusing it when it was ours before.
  void start(uint16_t port) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ASSERT_EQ(::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ASSERT_EQ(::listen(listenFd_, 16), 0);
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    stop_ = false;
    thread_ = std::thread([this] { serve(); });
  }

  void stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
  }

  uint16_t port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void script(std::vector<int> statuses) {
    std::lock_guard lock(mutex_);
    script_.assign(statuses.begin(), statuses.end());
  }
  void setConfig(std::string json) {
    std::lock_guard lock(mutex_);
    config_ = std::move(json);
  }
  // Event ids of every accepted batch, in arrival order.
  std::vector<std::string> delivered() const {
    std::lock_guard lock(mutex_);
    return delivered_;
  }
  // The batch id of every upload attempt that reached the server.
  std::vector<std::string> attempts() const {
    std::lock_guard lock(mutex_);
    return attempts_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listenFd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      timeval timeout{2, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      handle(fd);
      ::close(fd);
    }
  }

  void handle(int fd) {
    std::string request;
    char buffer[4096];
    std::size_t headerEnd;
    while ((headerEnd = request.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    std::string head = request.substr(0, headerEnd);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t contentLength = 0;
    if (const auto at = head.find("\r\ncontent-length:"); at != std::string::npos)
      contentLength = std::stoul(head.substr(at + 17));
    std::string body = request.substr(headerEnd + 4);
    while (body.size() < contentLength) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      body.append(buffer, static_cast<std::size_t>(n));
    }
    if (head.rfind("get /config ", 0) == 0) {
      std::lock_guard lock(mutex_);
      respond(fd, 200, config_);
    } else if (head.rfind("post /collect ", 0) == 0) {
      respond(fd, collect(body), "{}");
    } else {
      respond(fd, 404, "{}");
    }
  }

  int collect(const std::string& body) {
    const auto batch = nlohmann::json::parse(body);
    std::lock_guard lock(mutex_);
    const std::string id = batch["batch_id"];
    attempts_.push_back(id);
    int status = 200;
    if (!script_.empty()) {
      status = script_.front();
      script_.pop_front();
    }
    if ((status == 200 || status == kHangUp) && accepted_.insert(id).second)
      for (const auto& event : batch["events"]) delivered_.push_back(event["event_id"]);
    return status;
  }

  static void respond(int fd, int status, const std::string& body) {
    if (status == kHangUp) return;
    const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                              " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::deque<int> script_;
  std::string config_ = "{}";
  std::vector<std::string> delivered_;
  std::vector<std::string> attempts_;
  std::set<std::string> accepted_;
};

class UploadTest : public EngineTest {
 protected:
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
      ids.push_back("event-" + std::to_string(++sent_));
      device.answers.uuids.push_back(ids.back());
      service->customEvent("Tick", {{"n", std::to_string(sent_)}});
    }
    return ids;
  }

  // Runs frames, so that lines and answers posted to the main thread arrive, until
  // `done` holds; gives up after ten seconds.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  bool logged(const std::string& fragment, LogLevel level) const {
    for (const LogLine& l : log->lines())
      if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  std::size_t queuedLines() const {
    std::ifstream in(dir.path() / AnalyticsService::queueFileName);
    return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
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
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));

  const uint16_t port = server.port();
  server.stop();
  const std::vector<std::string> during = send(5);
  ids.insert(ids.end(), during.begin(), during.end());
  ASSERT_TRUE(runUntil([&] { return logged("retrying", LogLevel::Info); }));
  EXPECT_EQ(service->pendingEvents(), 5u);
  EXPECT_EQ(queuedLines(), 5u) << "the queue file holds what the server has not acknowledged";

  server.start(port);
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(sorted(server.delivered()), sorted(ids));
  EXPECT_EQ(queuedLines(), 0u);
}

TEST_F(UploadTest, LostAcknowledgementIsRetriedUnderTheSameBatchId) {
  server.script({CollectorServer::kHangUp});
  makeService();
  const std::vector<std::string> ids = send(2);
  start();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  const std::vector<std::string> attempts = server.attempts();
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
  service.reset();
  // The earlier run also died in the middle of writing an event.
  std::ofstream(dir.path() / AnalyticsService::queueFileName, std::ios::app) << R"({"event_id":"torn","kin)";

  server.start(port);
  startService();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(sorted(server.delivered()), sorted(ids));
  EXPECT_TRUE(logged(":5: incomplete last line", LogLevel::Warning));
}

TEST_F(UploadTest, NothingIsSentBeforeTheServiceStarts) {
  makeService();
  const std::vector<std::string> ids = send(2);
  frames(30);
  start();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(server.delivered(), ids);
  EXPECT_EQ(server.attempts().size(), 1u) << "both events waited for the start and went out together";
}

struct AnswerCase {
  const char* name;
  std::vector<int> script;
  bool delivered;
};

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
  ASSERT_EQ(attempts.size(), c.delivered ? c.script.size() + 1 : c.script.size());
  EXPECT_TRUE(std::all_of(attempts.begin(), attempts.end(), [&](const auto& a) { return a == attempts[0]; }));
  EXPECT_EQ(server.delivered(), c.delivered ? ids : std::vector<std::string>{});
  EXPECT_EQ(logged("analytics server refused batch " + attempts[0], LogLevel::Warning), !c.delivered);

  const std::vector<std::string> later = send(1);
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(server.delivered().back(), later[0]) << "uploads go on after either outcome";
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ServerAnswers,
    testing::Values(AnswerCase{"ServerError", {503}, true}, AnswerCase{"RepeatedServerErrors", {500, 502, 503}, true},
                    AnswerCase{"RequestTimeout", {408}, true}, AnswerCase{"TooManyRequests", {429}, true},
                    AnswerCase{"BadRequest", {400}, false}, AnswerCase{"NotFound", {404}, false},
                    AnswerCase{"Gone", {410}, false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(UploadTest, BatchesAreCutToTheConfiguredSizeAndNamedByTheirEvents) {
  makeService();
  const std::vector<std::string> ids = send(7);
  start();
  ASSERT_TRUE(runUntil([&] { return service->pendingEvents() == 0; }));
  EXPECT_EQ(server.delivered(), ids) << "in order";
  EXPECT_EQ(server.attempts(), (std::vector<std::string>{"event-1+3", "event-4+3", "event-7+1"}));
}

TEST_F(UploadTest, RemoteValueSwitchesInterstitialsOff) {
  server.setConfig(R"({"interstitialDisplay": "false", "bannerRightDisplay": "true"})");
  AnalyticsService::Settings s = settings();
  s.remoteConfigUrl = server.url("/config");
  service = std::make_unique<AnalyticsService>(device, s);
  TessikConnection& connection = GameObject::create("RemoteSwitches").addComponent<TessikConnection>();
  ASSERT_TRUE(runUntil([&] { return connection.connectionBuild; }));
  EXPECT_TRUE(service->isInitialized()) << "the remote switches started the service";
  EXPECT_FALSE(connection.returnInterstitial());
  EXPECT_TRUE(connection.returnBannerRightState());
  EXPECT_TRUE(connection.returnOpenApp()) << "a key the server does not send stays on";
  EXPECT_NE(readText(dir.path() / RemoteConfig::cacheFileName).find("\"interstitialDisplay\": \"false\""),
            std::string::npos);
}

TEST_F(UploadTest, FailedFetchKeepsTheCurrentValues) {
  AnalyticsService::Settings s = settings();
  s.remoteConfigUrl = server.url("/missing");
  service = std::make_unique<AnalyticsService>(device, s);
  bool updated = false;
  service->refresh([&updated] { updated = true; });
  ASSERT_TRUE(runUntil([&] { return logged("failed (HTTP 404)", LogLevel::Warning); }));
  EXPECT_FALSE(updated);
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "true");
}

TEST_F(UploadTest, AFetchedNumberBeyondADoubleIsReportedNotFatal) {
  server.setConfig("{\"interstitialDisplay\": \"false\", \"x\": 1e999}");
  AnalyticsService::Settings s = settings();
  s.remoteConfigUrl = server.url("/config");
  service = std::make_unique<AnalyticsService>(device, s);
  bool updated = false;
  service->refresh([&updated] { updated = true; });
  ASSERT_TRUE(runUntil([&] { return logged("not valid JSON (number overflow parsing '1e999')", LogLevel::Warning); }));
  EXPECT_FALSE(updated);
  EXPECT_EQ(service->getString("interstitialDisplay", "true"), "true");
}

}  // namespace
}  // namespace spruce::test
