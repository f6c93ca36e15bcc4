// One frame of 10,000 running tweens, each moving its own object in local space.
// Endless yoyo loops keep every tween running however many frames are measured.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {
namespace {

constexpr int movers = 10000;

void startMovers(TweenSystem& tweens) {
  for (int i = 0; i < movers; ++i) {
    Transform& t = GameObject::create("mover").transform();
    tweens.moveLocal(t, Vec3(static_cast<float>(i % 100), 1.f, static_cast<float>(i / 100)), 2.f)
        .ease(Ease::InOutSine)
        .loops(-1, LoopType::Yoyo);
  }
}

// The tween phase alone.
void tweenPhase(benchmark::State& state) {
  Engine engine;
  TweenSystem& tweens = engine.system<TweenSystem>();
  startMovers(tweens);
  engine.frame(1.0 / 60.0);
  for (auto _ : state) tweens.onPhase(FramePhase::AfterSequences, engine);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(tweenPhase)->Unit(benchmark::kMicrosecond);

// A whole engine frame around it, with nothing else to do.
void wholeFrame(benchmark::State& state) {
  Engine engine;
  TweenSystem& tweens = engine.system<TweenSystem>();
  startMovers(tweens);
  for (auto _ : state) engine.frame(1.0 / 60.0);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(wholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spruce

BENCHMARK_MAIN();
