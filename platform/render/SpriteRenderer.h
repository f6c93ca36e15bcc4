#pragma once
// Draws a sprite as a flat rectangle at its object's pose, facing -z.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace spruce {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Tint, multiplied with the sprite; alpha 0 hides it.
  const Vec4& color() const { return color_; }
  void setColor(const Vec4& rgba) { color_ = rgba; }
  void setAlpha(float alpha) { color_.w = alpha; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }
  // Higher orders draw over lower ones.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

 private:
  std::shared_ptr<Sprite> sprite_;
  Vec4 color_{1.f};
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
};

}  // namespace spruce
