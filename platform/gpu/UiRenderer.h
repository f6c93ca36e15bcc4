#pragma once
// Draws the UI over the 3D view in the UI system's order: images (a sprite or
// a colour, filled in part, with rounded corners) and text, at each canvas's
// scale. The overlay draws with the same panels and text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Font.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/ShaderVariants.h"
#include "platform/gpu/TextureCache.h"
#include "platform/ui/UiSystem.h"

namespace spruce {

class Image;

struct PanelStyle {
  Vec4 color{1.f};
  float cornerRadius = 0.f;  // pixels
};

class UiRenderer {
 public:
  // `font` may be null (or not ok): text is then skipped.
  UiRenderer(TextureCache& textures, Font* font);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool ok() const { return panelPrograms_.ok() && glyphProgram_.ok(); }
  std::string error() const { return panelPrograms_.error() + glyphProgram_.error(); }

  // Sets up blending and the pixel space of a screen of this size.
  void begin(int screenWidth, int screenHeight);
  // Draws items[from...].
  void draw(const std::vector<UiDrawItem>& items, std::size_t from = 0);
  // The last item that hides everything drawn before it (an opaque plain
  // colour with square corners over the whole screen), if any.
  static std::optional<std::size_t> lastCover(const std::vector<UiDrawItem>& items, int screenWidth,
                                              int screenHeight);
  void drawPanel(const Rect& rect, const PanelStyle& style);
  // `texture` stretched over `rect`, as an image with that sprite is drawn.
  void drawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture);
  void drawText(const std::string& text, const Rect& rect, const TextStyle& style, const Vec4& color);

 private:
  void drawImage(const Image& image, const UiDrawItem& item);
  // A rounded rectangle clipped to `clip`; without a texture, in the plain colour.
  struct PanelDraw {
    Rect rect, clip;
    Vec4 color{1.f};
    float radius = 0.f;
    std::shared_ptr<Texture> texture;
    Vec4 uvRect{0.f, 0.f, 1.f, 1.f};
    const Image* radial = nullptr;  // the image whose radial fill cuts the panel
    // Nothing of what is under it shows through: drawn without blending,
    // which spares the rasterizer reading the pixels back.
    bool opaque() const { return color.w >= 1.f && (!texture || texture->opaque()) && radius <= 0.f && !radial; }
    // A whole rectangle on the pixel grid, which the rasterizer alone covers
    // exactly: drawn without working out rounded edges, clipping or the fill,
    // which would cost more than the pixels themselves.
    bool plain() const;
  };
  static PanelDraw panelOf(const Image& image, const UiDrawItem& item);
  void drawPanel(const PanelDraw& panel);

  TextureCache& textures_;
  Font* font_;
  ShaderVariants panelPrograms_;
  ShaderProgram glyphProgram_;
  GLuint sampler_ = 0;
  GLuint quadArray_ = 0, quadBuffer_ = 0;
  GLuint glyphArray_ = 0, glyphBuffer_ = 0;
  Vec2 screen_{1.f};
  std::vector<GlyphVertex> glyphs_;
};

}  // namespace spruce
