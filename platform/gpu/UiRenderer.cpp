/*
 * Turns UI items into panels and glyph triangles and draws them in list order, blending over what
 * is there. begin must come first, as it sets the blend state, the sampler and the screen size
 * that the draws use. Images, plain panels and textures all become a PanelDraw, whose opaque and
 * plain tests choose the cheaper ways to draw it; text is laid out by the font into one reused
 * vertex list. lastCover applies the same opaque test beforehand, so that draw can start at the
 * item it finds.
 */
#include "platform/gpu/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/gpu/Shaders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace spruce {

UiRenderer::UiRenderer(TextureCache& textures, Font* font)
    : textures_(textures),
      font_(font),
      panelPrograms_("panel", shaders::panelVertex, shaders::panelFragment, {"TEXTURED", "RADIAL", "PLAIN"},
                     [](ShaderProgram& program) { program.set("uTexture", 0); }),
      glyphProgram_("glyph", shaders::glyphVertex, shaders::glyphFragment) {
  // A sampler object overrides the texture's own settings while bound. Clamping keeps filtering at
  // an image's edge from mixing in its opposite edge, while the texture itself can still repeat
  // elsewhere.
  gl::GenSamplers(1, &sampler_);
  gl::SamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::SamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::SamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::SamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Two triangles over the unit square. The buffer is never rewritten: a panel's place and size go
  // in uniforms.
  const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  gl::GenVertexArrays(1, &quadArray_);
  gl::GenBuffers(1, &quadBuffer_);
  gl::BindVertexArray(quadArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);

  gl::GenVertexArrays(1, &glyphArray_);
  gl::GenBuffers(1, &glyphBuffer_);
  gl::BindVertexArray(glyphArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, glyphBuffer_);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlyphVertex),
                          reinterpret_cast<const void*>(offsetof(GlyphVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlyphVertex),
                          reinterpret_cast<const void*>(offsetof(GlyphVertex, uv)));
  gl::BindVertexArray(0);

  glyphProgram_.use();
  glyphProgram_.set("uAtlas", 0);
}

// The texture cache and the font are borrowed, so they are not released here.
UiRenderer::~UiRenderer() {
  gl::DeleteSamplers(1, &sampler_);
  const GLuint arrays[] = {quadArray_, glyphArray_};
  gl::DeleteVertexArrays(2, arrays);
  const GLuint buffers[] = {quadBuffer_, glyphBuffer_};
  gl::DeleteBuffers(2, buffers);
}

void UiRenderer::begin(int screenWidth, int screenHeight) {
  screen_ = Vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque. Drawing alpha 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindSampler(0, sampler_);
}

std::optional<std::size_t> UiRenderer::lastCover(const std::vector<UiDrawItem>& items, int screenWidth,
                                                  int screenHeight) {
  const Rect screen{{0.f, 0.f}, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
  const auto coversScreen = [&](const Rect& r) { return r.contains(screen.min) && r.contains(screen.max()); };
  // Searches from the top down, so the first hit is the last cover. The index is tested before it
  // is decremented, which ends the loop at 0 and skips an empty list.
  for (std::size_t i = items.size(); i-- > 0;) {
    const auto* image = dynamic_cast<const Image*>(items[i].graphic);
    if (!image) continue;
    // An opaque texture counts as a cover just as a plain colour does. The filled part must span
    // the screen, not merely the item's rectangle.
    if (panelOf(*image, items[i]).opaque() && coversScreen(image->filledRect(items[i].rect))) return i;
  }
  return std::nullopt;
}

UiRenderer::PanelDraw UiRenderer::panelOf(const Image& image, const UiDrawItem& item) {
  const std::shared_ptr<Sprite>& sprite = image.activeSprite();
  PanelDraw panel;
  panel.rect = item.rect;
  // The fill cuts the clip and leaves rect and uvRect whole. An image half filled along its width
  // therefore shows half of its picture, not all of it squeezed.
  panel.clip = image.filledRect(item.rect);
  panel.color = item.color();
  // The smaller scale is used for both directions: a radius of 10 at scale 2 by 1.5 becomes 15
  // pixels.
  panel.radius = image.cornerRadius * std::min(item.scale.x, item.scale.y);
  if (sprite) {
    panel.color *= sprite->color();
    panel.uvRect = sprite->uvRect();
    panel.texture = sprite->texture();
  }
  // Borrowed from the item's image, so the PanelDraw must not outlive it.
  if (image.fillMethod == FillMethod::Radial360) panel.radial = &image;
  return panel;
}

void UiRenderer::draw(const std::vector<UiDrawItem>& items, std::size_t from) {
  for (std::size_t i = from; i < items.size(); ++i) {
    const UiDrawItem& item = items[i];
    const Vec4 color = item.color();
    // Fully transparent items cost no draw call. This is the item's own colour, before a sprite's
    // colour is multiplied in.
    if (color.w <= 0.f) continue;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      drawImage(*image, item);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      TextStyle style;
      // Only the vertical scale sizes the text, so a canvas stretched sideways does not enlarge
      // its letters.
      style.pixelSize = text->fontSize * item.scale.y;
      style.horizontal = text->horizontalAlign;
      style.vertical = text->verticalAlign;
      drawText(text->text, item.rect, style, color);
    }
  }
  gl::BindVertexArray(0);
}

void UiRenderer::drawImage(const Image& image, const UiDrawItem& item) { drawPanel(panelOf(image, item)); }

void UiRenderer::drawPanel(const Rect& rect, const PanelStyle& style) {
  PanelDraw panel;
  panel.rect = panel.clip = rect;
  panel.color = style.color;
  panel.radius = style.cornerRadius;
  drawPanel(panel);
}

void UiRenderer::drawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture) {
  PanelDraw panel;
  panel.rect = panel.clip = rect;
  panel.texture = texture;
  drawPanel(panel);
}

bool UiRenderer::PanelDraw::plain() const {
  // Edges may miss a whole pixel by less than a thousandth, which absorbs rounding from layout:
  // 100.0005 passes, 100.5 does not and takes the full shader.
  const auto onGrid = [](float edge) { return std::abs(edge - std::round(edge)) < 1e-3f; };
  const Vec2 low = rect.min, high = rect.max();
  return radius <= 0.f && !radial && clip.contains(low) && clip.contains(high) && onGrid(low.x) && onGrid(low.y) &&
         onGrid(high.x) && onGrid(high.y);
}

void UiRenderer::drawPanel(const PanelDraw& panel) {
  // The bits follow the order of the names given to panelPrograms_ in the constructor, so the two
  // must change together. A textured panel on the pixel grid asks for 1 + 4 = 5.
  enum : unsigned { kTextured = 1, kRadial = 2, kPlain = 4 };
  ShaderProgram* program = panelPrograms_.get((panel.texture ? kTextured : 0u) | (panel.radial ? kRadial : 0u) |
                                              (panel.plain() ? kPlain : 0u));
  if (!program) return;
  program->use();
  // get binds the texture only when it has something to send, so it is bound here in either case.
  if (panel.texture) gl::BindTexture(GL_TEXTURE_2D, textures_.get(panel.texture));
  program->set("uScreen", screen_);
  program->set("uRect", Vec4(panel.rect.min, panel.rect.size));
  program->set("uUvRect", panel.uvRect);
  program->set("uColor", panel.color);
  program->set("uRadius", panel.radius);
  program->set("uClip", Vec4(panel.clip.min, panel.clip.max()));
  if (panel.radial) {
    program->set("uRadialStart", glm::radians(panel.radial->radialStartDegrees()));
    program->set("uRadialAmount", panel.radial->fillAmount());
    program->set("uRadialClockwise", panel.radial->fillClockwise ? 1 : 0);
  }
  gl::BindVertexArray(quadArray_);
  // Blending is switched back on right after the draw, because the panels and text that follow
  // count on the state begin set.
  if (panel.opaque()) gl::Disable(GL_BLEND);
  gl::DrawArrays(GL_TRIANGLES, 0, 6);
  if (panel.opaque()) gl::Enable(GL_BLEND);
}

void UiRenderer::drawText(const std::string& text, const Rect& rect, const TextStyle& style, const Vec4& color) {
  if (!font_ || !font_->ok() || text.empty()) return;
  // Clearing keeps the vector's memory, so later texts can reuse it.
  glyphs_.clear();
  const GLuint atlas = font_->layout(text, rect, style, glyphs_);
  if (glyphs_.empty()) return;
  glyphProgram_.use();
  glyphProgram_.set("uScreen", screen_);
  glyphProgram_.set("uColor", color);
  gl::BindTexture(GL_TEXTURE_2D, atlas);
  gl::BindVertexArray(glyphArray_);
  gl::BindBuffer(GL_ARRAY_BUFFER, glyphBuffer_);
  // Replaces the buffer's whole storage, so a text of any length fits whatever the previous one
  // needed.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(glyphs_.size() * sizeof(GlyphVertex)), glyphs_.data(),
                 GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(glyphs_.size()));
}

}  // namespace spruce
