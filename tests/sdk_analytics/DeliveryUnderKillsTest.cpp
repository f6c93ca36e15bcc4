// A game killed at random moments while it uploads, against a collector that fails in
// every way it can (server errors, hang-ups, stalls, answers that are not HTTP, no
// server at all): every event that reached the disk arrives, and a collector that
// drops repeated event ids keeps each event exactly once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// Runs in the child: a game that reports an event every frame until it is killed.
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
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      runGame(dir.path(), url, ready[1]);
    }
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
