// Frame time of the GPU renderer at 1280x720 on SDL's offscreen driver, as
// --headless --render draws: 300 meshes of the stock builders (a tenth of
// them see-through, some with paint layers) under a full UI of 40 elements,
// half of them text. Each run draws 600 frames and reports the median and the
// 99th percentile of the frame time, GPU work included (glFinish each frame),
// and the median processor time of a frame over all of the process's threads
// (the rasterizer's included), which other programs on the machine sway less.
// The argument is the multisampling asked for (4, or 0 for none).
//
// trivialFrame is the floor any frame of the same size stands on: a clear and
// one full-screen textured quad (a UI image with a sprite), measured the same
// way. frameTime measures the floor too, in turns with the scene (150 frames
// of each at a time), so that a change in the machine's load falls on both,
// and reports the scene's median over the floor's as scene_over_trivial.
// On two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 build/release/bench/render/spruce_render_bench --benchmark_filter=frameTime/0
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/gpu/GlWindow.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/TrivialFrame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace spruce {
namespace {

constexpr int kFrames = 600, kTurns = 4;
constexpr int kWidth = 1280, kHeight = 720;

// Triangles in the scene, for the report.
std::size_t buildScene() {
  std::size_t triangles = 0;
  GameObject& camera = GameObject::create("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({0.f, 9.f, -16.f});
  camera.transform().setEulerAngles({30.f, 0.f, 0.f});
  camera.addComponent<Camera>();

  const std::shared_ptr<Mesh> shapes[] = {meshes::box(), meshes::sphere(0.5f), meshes::cylinder(0.4f, 1.f),
                                          meshes::torus(0.45f, 0.15f)};
  auto mask = std::make_shared<Texture>("Mask", 256, 256, Rgba8{255, 255, 255, 255});
  auto look = std::make_shared<Texture>("Look", 64, 64, Rgba8{120, 80, 40, 255});
  for (int i = 0; i < 300; ++i) {
    // Appended rather than "M" + ...: gcc 12 takes the prepend for an overlapping copy (-Wrestrict) here.
    const std::string name = std::string("M").append(std::to_string(i));
    auto material = Material::make(name, {0.3f + 0.002f * i, 0.5f, 0.9f - 0.002f * i, 1.f});
    if (i % 10 == 0) {
      material->transparent = true;
      material->color.w = 0.5f;
    }
    if (i % 25 == 0) {
      material->maskTexture = mask;
      material->layerTexture = look;
    }
    GameObject& o = GameObject::create("Mesh" + std::to_string(i));
    o.transform().setPosition({static_cast<float>(i % 20) - 9.5f, 0.f, static_cast<float>(i / 20) * 1.2f});
    o.transform().setEulerAngles({0.f, static_cast<float>(i * 7), 0.f});
    o.addComponent<MeshRenderer>(shapes[i % 4], material);
    triangles += shapes[i % 4]->triangleCount();
  }

  Canvas& canvas = createCanvas("Canvas");
  for (int i = 0; i < 20; ++i) {
    Image& panel = createImage("Panel" + std::to_string(i), canvas.transform(), {1.f, 1.f, 1.f, 0.85f});
    panel.cornerRadius = 24.f;
    if (i % 5 == 0) {
      panel.fillMethod = i % 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
      panel.setFillAmount(0.6f);
    }
    const Vec2 at{(i % 5) * 0.2f + 0.1f, (i / 5) * 0.25f + 0.125f};
    panel.gameObject().getComponent<RectTransform>()->place(at, {300.f, 120.f});
    Text& label = createText("Label" + std::to_string(i), panel.transform(), "Level " + std::to_string(i + 1) + " 75%");
    label.color = {0.1f, 0.1f, 0.2f, 1.f};
    label.fontSize = 40.f;
    label.gameObject().getComponent<RectTransform>()->stretchToParent();
  }
  return triangles;
}

// Nothing but a full-screen textured image over the cleared screen.
std::size_t buildTrivialFrame() {
  Canvas& canvas = createCanvas("Canvas");
  Image& image = createImage("Backdrop", canvas.transform(), Vec4(1.f));
  image.sprite = Sprite::fromTexture(trivialFrameImage());
  image.gameObject().getComponent<RectTransform>()->stretchToParent();
  return 2;
}

struct FrameTimes {
  std::vector<double> wall, processor;  // milliseconds per frame
  int samples = 0, drawn = 0, calls = 0, trianglesDrawn = 0;
  std::size_t triangles = 0;
};

double processorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The value below which `share` of the times lie.
double percentile(std::vector<double> times, double share) {
  std::sort(times.begin(), times.end());
  return times[static_cast<std::size_t>(static_cast<double>(times.size()) * share)];
}

// Draws `frames` frames of what `build` makes and adds their times to `out`; false with the reason in
// `error` when no window opens.
bool measureFrames(int msaa, std::size_t (*build)(), int frames, FrameTimes& out, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GlWindowSettings settings;
  settings.hidden = true;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.vsync = false;
  auto window = GlWindow::open(settings, error);
  if (!window) return false;
  {
    Engine engine;
    RendererSettings rendering;
    rendering.samples = msaa;
    Renderer renderer(rendering);
    engine.system<UiSystem>();
    engine.system<RenderSystem>().attach(&renderer);
    Screen::setSize(kWidth, kHeight);
    out.triangles = build();
    engine.frame(1.0 / 60.0);  // first uploads and glyphs, outside the measurement
    gl::Finish();
    for (int f = 0; f < frames; ++f) {
      const double startProcessor = processorMs();
      const auto start = std::chrono::steady_clock::now();
      engine.frame(1.0 / 60.0);
      gl::Finish();
      out.wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      out.processor.push_back(processorMs() - startProcessor);
    }
    out.samples = renderer.samples();
    out.drawn = renderer.scene().meshesDrawn();
    out.calls = renderer.scene().meshDrawCalls();
    out.trianglesDrawn = renderer.scene().trianglesDrawn();
    engine.system<RenderSystem>().attach(nullptr);
  }
  error = window->description();
  return true;
}

void frameTime(benchmark::State& state) {
  FrameTimes scene, floor;
  std::string label;
  const int msaa = static_cast<int>(state.range(0));
  for (auto _ : state)
    for (int turn = 0; turn < kTurns; ++turn)
      if (!measureFrames(msaa, buildScene, kFrames / kTurns, scene, label) ||
          !measureFrames(msaa, buildTrivialFrame, kFrames / kTurns, floor, label)) {
        state.SkipWithError(label.c_str());
        return;
      }
  const double median = percentile(scene.wall, 0.5), p99 = percentile(scene.wall, 0.99);
  const double floorMedian = percentile(floor.wall, 0.5);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["p99_over_median"] = p99 / median;
  state.counters["trivial_median_ms"] = floorMedian;
  state.counters["trivial_p99_ms"] = percentile(floor.wall, 0.99);
  state.counters["scene_over_trivial"] = median / floorMedian;
  state.counters["cpu_median_ms"] = percentile(scene.processor, 0.5);
  state.counters["trivial_cpu_median_ms"] = percentile(floor.processor, 0.5);
  state.counters["cpu_over_trivial"] = percentile(scene.processor, 0.5) / percentile(floor.processor, 0.5);
  state.counters["msaa"] = scene.samples;
  state.counters["meshes_drawn"] = scene.drawn;
  state.counters["mesh_draw_calls"] = scene.calls;
  state.counters["triangles"] = static_cast<double>(scene.triangles);
  state.counters["triangles_drawn"] = scene.trianglesDrawn;
  state.SetLabel(label);
}

void trivialFrame(benchmark::State& state) {
  FrameTimes floor;
  std::string label;
  for (auto _ : state) {
    if (!measureFrames(static_cast<int>(state.range(0)), buildTrivialFrame, kFrames, floor, label)) {
      state.SkipWithError(label.c_str());
      return;
    }
  }
  state.counters["median_ms"] = percentile(floor.wall, 0.5);
  state.counters["p99_ms"] = percentile(floor.wall, 0.99);
  state.counters["cpu_median_ms"] = percentile(floor.processor, 0.5);
  state.counters["msaa"] = floor.samples;
  state.SetLabel(label);
}

BENCHMARK(frameTime)->Arg(4)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(trivialFrame)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace spruce

BENCHMARK_MAIN();
