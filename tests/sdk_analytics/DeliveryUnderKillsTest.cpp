// A game killed at random moments while it uploads, against a collector that fails in
// every way it can (server errors, hang-ups, stalls, answers that are not HTTP, no
// server at all): every event that reached the disk arrives, and a collector that
// drops repeated event ids keeps each event exactly once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/sdk/analytics/AnalyticsService.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/UuidGenerator.h"
#include "sdk_analytics/CollectorServer.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

namespace fs = std::filesystem;

AnalyticsService::Settings settingsFor(const fs::path& dir, const std::string& url) {
  AnalyticsService::Settings s;
  s.dataDir = dir;
  s.url = url;
  s.batchSize = 5;
  s.retryInitialSeconds = 0.005;
  s.retryMaxSeconds = 0.02;
  s.requestTimeoutSeconds = 1;
  s.quitGraceSeconds = 0.5;
  s.newId = [ids = std::make_shared<UuidGenerator>(std::nullopt)] { return ids->next(); };
  return s;
}

// The game's side runs in a fresh process image of this test program: a fork alone of
// a process whose collector thread may hold the allocator's lock can hang in the child.
constexpr const char* kGameDirVariable = "SPRUCE_KILL_TEST_DATA_DIR";
constexpr const char* kGameUrlVariable = "SPRUCE_KILL_TEST_URL";
constexpr int kReadyFd = 3;

// A game that reports an event every frame until it is killed.
[[noreturn]] void runGame(const fs::path& dir, const std::string& url, int readyFd) {
  alarm(20);  // stops by itself should the parent fail before killing it
  Engine engine;
  RecordingServices device;
  AnalyticsService service(device, settingsFor(dir, url));
  service.initialize();
  for (int frame = 0;; ++frame) {
    service.customEvent("Tick", {{"frame", std::to_string(frame)}});
    engine.frame(1.0 / 60.0);
    ::usleep(300);
    if (frame == 10 && ::write(readyFd, "x", 1) != 1) _exit(1);
  }
}

// Started by the kill test below with the game's folder and collector in its environment.
TEST(DeliveryUnderKillsGame, ReportsEventsUntilKilled) {
  const char* dir = std::getenv(kGameDirVariable);
  const char* url = std::getenv(kGameUrlVariable);
  if (!dir || !url) GTEST_SKIP() << "the game side of the kill test, started by it alone";
  runGame(dir, url, kReadyFd);
}

// Starts the game side in a new process whose descriptor 3 is `readyFd`.
pid_t startGame(const fs::path& dir, const std::string& url, int readyFd) {
  // Everything the child needs is made before the fork: after it, only exec.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string filter = "--gtest_filter=DeliveryUnderKillsGame.*";
  const std::string dirSetting = std::string(kGameDirVariable) + "=" + dir.string();
  const std::string urlSetting = std::string(kGameUrlVariable) + "=" + url;
  std::vector<std::string> environment = {dirSetting, urlSetting};
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  const pid_t child = ::fork();
  if (child == 0) {
    if (readyFd == kReadyFd ? ::fcntl(readyFd, F_SETFD, 0) < 0 : ::dup2(readyFd, kReadyFd) < 0) _exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return child;
}

// The event ids of every whole line of the queue file.
std::set<std::string> idsOnDisk(const fs::path& file) {
  std::set<std::string> ids;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.contains("event_id")) ids.insert(event["event_id"].get<std::string>());
  }
  return ids;
}

TEST(DeliveryUnderKillsTest, EveryEventOnDiskArrivesAndDropsToExactlyOnceByEventId) {
  constexpr int kRounds = 30;
  ScratchDir dir;
  CollectorServer server;
  const uint16_t port = server.port();
  const std::string url = server.url("/collect");
  const fs::path queueFile = dir.path() / AnalyticsService::queueFileName;
  std::mt19937 rng(20261230);  // fixed, so a failing run can be replayed
  std::uniform_int_distribution<int> killAfterMicros(0, 120000);
  server.setStallMillis(40);
  const std::vector<std::vector<int>> troubles = {
      {500, 503, 200},
      {CollectorServer::kHangUp, CollectorServer::kHangUp},
      {CollectorServer::kStall, CollectorServer::kStall},
      {CollectorServer::kGarbage, 502},
      {429, CollectorServer::kStall, 408},
      {},
  };
  std::set<std::string> persisted;

  for (int round = 0; round < kRounds; ++round) {
    const bool noServer = round % 7 == 3;  // connections refused for the whole round
    if (noServer) server.stop();
    server.script(troubles[static_cast<std::size_t>(round) % troubles.size()]);
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);  // the game gets its end as descriptor 3 alone
    const pid_t child = startGame(dir.path(), url, ready[1]);
    ASSERT_GE(child, 0);
    ::close(ready[1]);
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(killAfterMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the game died before it got going in round " << round;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
    const std::set<std::string> now = idsOnDisk(queueFile);
    persisted.insert(now.begin(), now.end());
    if (noServer) server.start(port);
  }

  // A last run with a well-behaved server sends whatever the kills left waiting.
  {
    server.script({});
    Engine engine;
    RecordingServices device;
    AnalyticsService service(device, settingsFor(dir.path(), url));
    service.initialize();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (service.pendingEvents() > 0 && std::chrono::steady_clock::now() < deadline) {
      engine.frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(service.pendingEvents(), 0u) << "the backlog did not drain";
  }

  std::map<std::string, std::string> kept;  // what a collector dropping repeats by event id keeps
  std::size_t repeats = 0;
  for (const auto& [id, event] : server.received()) {
    const auto [at, inserted] = kept.emplace(id, event);
    if (!inserted) {
      ++repeats;
      EXPECT_EQ(at->second, event) << "two different events under one id " << id;
    }
  }
  ASSERT_GT(persisted.size(), 100u) << "the rounds reported too little to show anything";
  for (const std::string& id : persisted) EXPECT_EQ(kept.count(id), 1u) << "event " << id << " never arrived";
  std::cout << persisted.size() << " events on disk across " << kRounds << " kills, " << kept.size()
            << " received, " << repeats << " repeats dropped by event id\n";
}

}  // namespace
}  // namespace spruce::test
