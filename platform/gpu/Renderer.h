#pragma once
// The game's GPU renderer: each frame it draws every camera's view of the
// loaded scenes, the UI on top and the stats overlay, into a frame target of
// the screen's size (Screen::width/height), which a window then shows and
// screenshots read. Needs a current OpenGL 3.3 context (see GlWindow).
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/gpu/FrameImage.h"
#include "platform/gpu/FrameTarget.h"
#include "platform/gpu/Font.h"
#include "platform/gpu/MeshBuffers.h"
#include "platform/gpu/Overlay.h"
#include "platform/gpu/SceneRenderer.h"
#include "platform/gpu/TextureCache.h"
#include "platform/gpu/UiRenderer.h"

namespace spruce {

struct RendererSettings {
  // Multisampling: 4 on a GPU; none on a software rasterizer, where it costs
  // about three times the frame. Set a number to choose (fewer when the GPU has fewer).
  static constexpr int kAutomaticSamples = -1;
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  int samples = kAutomaticSamples;
  SceneLight light;
  // Start frames from a kept copy of the meshes that stayed still (see StillLayer).
  bool keepStill = true;
};

class Renderer {
 public:
  explicit Renderer(const RendererSettings& settings = {});
  // Shaders that fail to build leave the renderer unusable; error() says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void render(Engine& engine);
  // The trivial frame (see TrivialFrame.h) with `image`, at the screen's size, into the same target.
  void renderTrivialFrame(const std::shared_ptr<Texture>& image);
  // Copies the last frame onto the window's framebuffer (then swap the window).
  void present(int drawableWidth, int drawableHeight);
  // The last frame's pixels.
  FrameImage readFrame() const;

  Overlay& overlay() { return overlay_; }
  // Draws over the game's UI and under the stats overlay each frame: what
  // services put on screen (ads, the consent form). When `coversScreen` says
  // this frame's painting hides everything (a full-screen ad), the game under
  // it is not drawn.
  void setTopLayer(std::function<void(UiRenderer&)> painter, std::function<bool()> coversScreen = {}) {
    topLayer_ = std::move(painter);
    topLayerCovers_ = std::move(coversScreen);
  }
  MeshBuffers& meshBuffers() { return meshes_; }
  TextureCache& textures() { return textures_; }
  const SceneRenderer& scene() const { return scene_; }
  int samples() const { return target_.samples(); }

 private:
  // Binds the target at this size and clears it.
  void beginFrame(int width, int height);

  std::string error_;
  Font font_;
  MeshBuffers meshes_;
  TextureCache textures_;
  FrameTarget target_;
  SceneRenderer scene_;
  UiRenderer ui_;
  Overlay overlay_;
  std::function<void(UiRenderer&)> topLayer_;
  std::function<bool()> topLayerCovers_;
  long frames_ = 0;
};

// Draws through a renderer in the engine's render phase, so a frame shows the
// scene after every update and before deferred destroys and scene loads.
class RenderSystem : public EngineSystem {
 public:
  void attach(Renderer* renderer) { renderer_ = renderer; }
  void onPhase(FramePhase phase, Engine& engine) override;

 private:
  Renderer* renderer_ = nullptr;
};

}  // namespace spruce
