#pragma once
// An engine with a renderer on a hidden window (SDL's offscreen driver unless
// the environment picks another), and helpers to build small scenes and read
// the colours they draw.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/gpu/GlWindow.h"
#include "platform/gpu/Renderer.h"

namespace spruce::test {

struct Color {
  float r, g, b;
  float brightness() const { return r + g + b; }
};

// Keeps SDL's video and the GL driver loaded for the whole test program. The
// driver holds on to memory it never frees; unloaded, that memory would show
// up as leaks in sanitizer builds, loaded it stays reachable.
inline void keepDriverLoaded() {
  static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)loaded;
}

inline Color toColor(Rgba8 p) { return {p.r / 255.f, p.g / 255.f, p.b / 255.f}; }

inline ::testing::AssertionResult near(Color actual, Vec3 expected, float tolerance = 0.04f) {
  if (std::abs(actual.r - expected.x) <= tolerance && std::abs(actual.g - expected.y) <= tolerance &&
      std::abs(actual.b - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), want ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// How far two frames of the same size are apart.
struct Difference {
  int largest = 0;       // in 0..255, over every channel of every pixel
  double offShare = 0;   // share of pixels with a channel more than kOff apart
  static constexpr int kOff = 8;
};

inline Difference compare(const FrameImage& a, const FrameImage& b) {
  Difference d;
  long off = 0;
  for (std::size_t p = 0; p + 3 < a.rgba.size(); p += 4) {
    int pixel = 0;
    for (std::size_t c = 0; c < 3; ++c) pixel = std::max(pixel, std::abs(a.rgba[p + c] - b.rgba[p + c]));
    d.largest = std::max(d.largest, pixel);
    off += pixel > Difference::kOff;
  }
  d.offShare = static_cast<double>(off) / static_cast<double>(a.rgba.size() / 4);
  return d;
}

// A camera at z = -5 looking along +z at the origin.
inline Camera& addCamera(const Vec4& background = {0.1f, 0.15f, 0.3f, 1.f}) {
  GameObject& o = GameObject::create("Main Camera");
  o.setTag("MainCamera");
  o.transform().setPosition({0.f, 0.f, -5.f});
  Camera& camera = o.addComponent<Camera>();
  camera.setBackgroundColor(background);
  return camera;
}

inline MeshRenderer& addMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                             const Vec3& position = Vec3(0.f), const Vec3& angles = Vec3(0.f)) {
  GameObject& o = GameObject::create(name);
  o.transform().setPosition(position);
  o.transform().setEulerAngles(angles);
  return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    keepDriverLoaded();
    std::string error;
    GlWindowSettings settings;
    settings.hidden = true;
    settings.width = 320;
    settings.height = 180;
    window = GlWindow::open(settings, error);
    ASSERT_TRUE(window) << error;
    renderer = std::make_unique<Renderer>(rendererSettings());
    ASSERT_TRUE(renderer->ok()) << renderer->error();
    engine.system<RenderSystem>().attach(renderer.get());
    Screen::setSize(320, 180);
  }
  void TearDown() override {
    engine.system<RenderSystem>().attach(nullptr);
    renderer.reset();
    window.reset();
  }
  virtual RendererSettings rendererSettings() const { return {}; }

  // Runs one frame, which draws, and reads it back.
  FrameImage draw() {
    engine.frame(1.0 / 60.0);
    return renderer->readFrame();
  }

  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace spruce::test
