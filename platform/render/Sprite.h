#pragma once
// A picture for sprite renderers and UI images: a rectangle of a texture
// with a pivot, or, without a texture, a plain colour.
#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace spruce {

class Sprite {
 public:
  // The whole texture when `rect` is empty. The pivot is in the rectangle's
  // own 0..1 space, (0.5, 0.5) the centre.
  static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, PixelRect rect = {},
                                             Vec2 pivot = Vec2{0.5f}, float pixelsPerUnit = 100.f);
  // A plain colour of `size` world units.
  static std::shared_ptr<Sprite> plain(const Vec4& color, Vec2 size = Vec2{1.f}, Vec2 pivot = Vec2{0.5f});

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const PixelRect& rect() const { return rect_; }
  const Vec2& pivot() const { return pivot_; }
  const Vec4& color() const { return color_; }
  // Size in world units.
  Vec2 size() const { return size_; }
  // The rectangle in UV space: (u0, v0, u1, v1); the unit square for a plain sprite.
  Vec4 uvRect() const;

 private:
  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
  Vec2 pivot_{0.5f};
  Vec4 color_{1.f};
  Vec2 size_{1.f};
};

}  // namespace spruce
