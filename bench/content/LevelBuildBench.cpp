// What a gameplay load spends on the levels. The gameplay scene holds every
// level's frame; the picked level is built whole and the others only when
// shown. Each iteration builds the levels as a load does, then destroys them
// as the next load does.
#include <benchmark/benchmark.h>

#include <functional>

#include "content/levels/LevelRoster.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"

namespace spruce {
namespace {

int levelCount() { return static_cast<int>(levelRoster().size()); }

void loadRepeatedly(benchmark::State& state, const std::function<void()>& build) {
  Screen::setSize(1280, 720);
  Engine engine;
  engine.scenes().setBuildList({{"Gameplay", [&](Scene&) { build(); }}});
  for (auto _ : state) {
    engine.scenes().loadScene(0);
    engine.frame(1.0 / 60.0);
  }
}

// A gameplay load's levels: the picked one whole, the others' frames.
void gameplayLoad(benchmark::State& state) {
  const int picked = static_cast<int>(state.range(0));
  loadRepeatedly(state, [&] {
    for (int i = 0; i < levelCount(); ++i) i == picked ? buildLevel(i) : buildLevelWhenShown(i);
  });
}

// Every level whole, as a load built them before levels waited to be shown.
void everyLevelWhole(benchmark::State& state) {
  loadRepeatedly(state, [] {
    for (int i = 0; i < levelCount(); ++i) buildLevel(i);
  });
}

// One level alone, by index, to see which are heavy.
void oneLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  loadRepeatedly(state, [&] { buildLevel(level); });
}

BENCHMARK(gameplayLoad)->ArgName("picked")->Arg(0)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(everyLevelWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(oneLevel)->DenseRange(0, 14)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spruce

BENCHMARK_MAIN();
