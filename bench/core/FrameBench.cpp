// Frame cost of the engine's behaviour loop against a plain loop of virtual
// calls over the same kind of objects, and of many waiting sequences and delayed calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"

namespace spruce {
namespace {

// The work each behaviour does per frame: a little arithmetic on its own state.
class Spinner : public Behaviour {
 public:
  void update() override { angle += 0.5f; }
  float angle = 0.f;
};

// The baseline: a plain loop of virtual update calls over the same behaviours.
void plainVirtualLoop(benchmark::State& state) {
  Engine engine;
  std::vector<Behaviour*> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(&GameObject::create("spinner").addComponent<Spinner>());
  for (auto _ : state) {
    for (Behaviour* o : objects) o->update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void engineFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) GameObject::create("spinner").addComponent<Spinner>();
  engine.frame(1.0 / 60.0);
  for (auto _ : state) {
    engine.frame(1.0 / 60.0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

class Waiter : public Behaviour {
 public:
  Routine wait() { co_await waitSeconds(1e9); }
};

void waitingSequences(benchmark::State& state) {
  Engine engine;
  auto& w = GameObject::create("waiter").addComponent<Waiter>();
  for (int i = 0; i < state.range(0); ++i) w.startRoutine(w.wait());
  for (auto _ : state) engine.frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Delayed calls far in the future: a frame where none is due should not look at them.
void waitingCalls(benchmark::State& state) {
  Engine engine;
  auto& w = GameObject::create("waiter").addComponent<Waiter>();
  for (int i = 0; i < state.range(0); ++i) engine.routines().scheduleCall(w, [] {}, 1e9);
  for (auto _ : state) engine.frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(plainVirtualLoop)->Arg(1000)->Arg(10000);
BENCHMARK(engineFrame)->Arg(1000)->Arg(10000);
BENCHMARK(waitingSequences)->Arg(10000);
BENCHMARK(waitingCalls)->Arg(10000);

}  // namespace
}  // namespace spruce

BENCHMARK_MAIN();
