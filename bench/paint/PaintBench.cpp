// Cost of one brush stamp in a long stroke on a 512 x 512 layer, bare and
// with the layer's texture mirror, and of reading a layer's coverage at
// several mask sizes (it should not depend on the size).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/paint/CoverageMask.h"
#include "platform/paint/PaintLayer.h"

namespace spruce {
namespace {

constexpr int strokeStamps = 2000;
constexpr int strokeResolution = 512;
constexpr float strokeRadius = 16.f / strokeResolution;

// A looping stroke over the whole mask with stamps half a radius apart, as a tool lays them down.
std::vector<Vec2> strokePath() {
  std::vector<Vec2> path;
  Vec2 at{0.5f, 0.5f};
  for (int i = 0; path.size() < strokeStamps; ++i) {
    const float t = static_cast<float>(i) * 0.002f;
    const Vec2 next{0.5f + 0.45f * std::sin(3.f * t), 0.5f + 0.45f * std::sin(4.f * t + 0.7f)};
    if (glm::length(next - at) >= strokeRadius * 0.5f) {
      path.push_back(next);
      at = next;
    }
  }
  return path;
}

// Alternate passes erase and paint, so that every stamp changes texels.
template <class Stamp>
void runStroke(benchmark::State& state, Stamp&& stamp, float softness) {
  const std::vector<Vec2> path = strokePath();
  Brush brush{PaintMode::Erase, strokeRadius, softness, 1.f};
  for (auto _ : state) {
    for (const Vec2& uv : path) benchmark::DoNotOptimize(stamp(uv, brush));
    brush.mode = brush.mode == PaintMode::Erase ? PaintMode::Paint : PaintMode::Erase;
  }
  state.SetItemsProcessed(state.iterations() * strokeStamps);
  state.counters["per_stamp"] = benchmark::Counter(
      strokeStamps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MaskStroke(benchmark::State& state) {
  CoverageMask mask(strokeResolution, 255);
  runStroke(state, [&](const Vec2& uv, const Brush& b) { return mask.stamp(uv, b); },
            static_cast<float>(state.range(0)) / 100.f);
}
BENCHMARK(BM_MaskStroke)->ArgName("softness%")->Arg(0)->Arg(50)->Arg(100);

void BM_LayerStroke(benchmark::State& state) {
  Engine engine;
  PaintLayer::Settings settings;
  settings.resolution = strokeResolution;
  PaintLayer& layer = GameObject::create("MainLayer").addComponent<PaintLayer>(settings);
  runStroke(state, [&](const Vec2& uv, const Brush& b) { return layer.stamp(uv, b); },
            static_cast<float>(state.range(0)) / 100.f);
}
BENCHMARK(BM_LayerStroke)->ArgName("softness%")->Arg(0)->Arg(50)->Arg(100);

void BM_CoverageRead(benchmark::State& state) {
  Engine engine;
  PaintLayer::Settings settings;
  settings.resolution = static_cast<int>(state.range(0));
  settings.start.kind = StartState::Kind::Smudges;
  PaintLayer& layer = GameObject::create("MainLayer").addComponent<PaintLayer>(settings);
  for (auto _ : state) benchmark::DoNotOptimize(layer.coverage());
}
BENCHMARK(BM_CoverageRead)->Arg(256)->Arg(1024);

}  // namespace
}  // namespace spruce

BENCHMARK_MAIN();
