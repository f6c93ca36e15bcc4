// What the main thread pays for a preference save and an analytics event (the disk
// work itself runs on writer threads), and how fast a backlog of queued events
// drains to a collector on the loopback interface.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/sdk/analytics/AnalyticsService.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/UuidGenerator.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/sdk_analytics/CollectorServer.h"

namespace spruce {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary one, removed afterwards.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "spruce-disk-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~ScratchFolder() { fs::remove_all(path); }
  fs::path path;
};

AnalyticsService::Settings analyticsIn(const fs::path& dir, std::string url) {
  AnalyticsService::Settings s;
  s.dataDir = dir;
  s.url = std::move(url);
  s.newId = [ids = std::make_shared<UuidGenerator>(std::nullopt)] { return ids->next(); };
  return s;
}

void BM_PreferenceSave(benchmark::State& state) {
  ScratchFolder dir;
  PreferenceStore store(dir.path / PreferenceStore::fileName);
  int32_t n = 0;
  for (auto _ : state) store.setInt("Level", ++n);
  store.flush();
}
BENCHMARK(BM_PreferenceSave);

void BM_AnalyticsEvent(benchmark::State& state) {
  ScratchFolder dir;
  Engine engine;
  RecordingServices device;
  AnalyticsService service(device, analyticsIn(dir.path, ""));
  for (auto _ : state) service.customEvent("Level", {{"Number", "7"}, {"Status", "Started"}});
  service.flush();
}
BENCHMARK(BM_AnalyticsEvent);

// Seconds from start-up until a backlog of `range(0)` events is acknowledged.
void BM_DrainBacklog(benchmark::State& state) {
  const auto events = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ScratchFolder dir;
    {
      Engine engine;
      RecordingServices device;
      AnalyticsService offline(device, analyticsIn(dir.path, ""));
      for (std::size_t i = 0; i < events; ++i) offline.customEvent("Tick", {{"n", std::to_string(i)}});
    }
    test::CollectorServer server;
    Engine engine;
    RecordingServices device;
    AnalyticsService service(device, analyticsIn(dir.path, server.url("/collect")));
    state.ResumeTiming();
    const auto began = std::chrono::steady_clock::now();
    service.initialize();
    while (service.pendingEvents() > 0) {
      engine.frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    state.counters["events"] = static_cast<double>(server.delivered().size());
  }
}
BENCHMARK(BM_DrainBacklog)->Arg(20000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spruce

BENCHMARK_MAIN();
