#include "platform/gpu/Renderer.h"

#include "platform/render/Screen.h"

namespace spruce {

namespace {
// Unused GPU copies are swept this often rather than every frame.
constexpr long kCollectEvery = 120;

int samplesFor(const RendererSettings& settings) {
  if (settings.samples != RendererSettings::kAutomaticSamples) return settings.samples;
  return gl::softwareRasterizer() ? 0 : 4;
}
}  // namespace

Renderer::Renderer(const RendererSettings& settings)
    : font_(settings.fontPath),
      target_(samplesFor(settings)),
      scene_(meshes_, textures_, target_, settings.light, settings.keepStill),
      ui_(textures_, &font_) {
  if (!scene_.ok()) error_ += scene_.error();
  if (!ui_.ok()) error_ += ui_.error();
}

void Renderer::beginFrame(int width, int height) {
  target_.begin(width, height);
  gl::ClearColor(0.f, 0.f, 0.f, 1.f);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::renderTrivialFrame(const std::shared_ptr<Texture>& image) {
  const int width = Screen::width(), height = Screen::height();
  beginFrame(width, height);
  ui_.begin(width, height);
  ui_.drawTexture(Rect{Vec2(0.f), Vec2(static_cast<float>(width), static_cast<float>(height))}, image);
  target_.resolve();
}

void Renderer::render(Engine& engine) {
  const int width = Screen::width(), height = Screen::height();
  beginFrame(width, height);
  const auto* ui = engine.findSystem<UiSystem>();
  // What is hidden is not drawn: all of the game under a covering top layer,
  // the 3D view and the UI under a screen-filling opaque image.
  const bool topCovers = topLayerCovers_ && topLayerCovers_();
  // Held across the scene's drawing, which changes nothing in the UI.
  static const std::vector<UiDrawItem> none;
  const std::vector<UiDrawItem>& items = ui && !topCovers ? ui->drawList() : none;
  const std::optional<std::size_t> cover =
      ui && !topCovers ? UiRenderer::lastCover(items, width, height) : std::nullopt;
  if (topCovers || cover)
    scene_.skip();
  else
    scene_.draw(engine);
  ui_.begin(width, height);
  if (ui && !topCovers) ui_.draw(items, cover.value_or(0));
  if (topLayer_) topLayer_(ui_);
  overlay_.noteFrame(engine.time().unscaledDeltaTime);
  overlay_.draw(ui_, engine, width, height);
  target_.resolve();
  if (++frames_ % kCollectEvery == 0) {
    meshes_.collect();
    textures_.collect();
  }
}

void Renderer::present(int drawableWidth, int drawableHeight) { target_.present(drawableWidth, drawableHeight); }

FrameImage Renderer::readFrame() const {
  FrameImage image{target_.width(), target_.height(), target_.readPixels()};
  // The window is opaque whatever alpha the drawing left behind.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void RenderSystem::onPhase(FramePhase phase, Engine& engine) {
  if (phase == FramePhase::Render && renderer_) renderer_->render(engine);
}

}  // namespace spruce
