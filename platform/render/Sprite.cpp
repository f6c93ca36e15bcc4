/*
 * Builds sprites through two factories and maps a sprite's pixel rectangle to texture coordinates;
 * a null texture marks a plain-colour sprite.
 */
#include "platform/render/Sprite.h"

#include <cassert>

namespace spruce {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot,
                                            float pixelsPerUnit) {
  assert(texture && pixelsPerUnit > 0.f);
  auto s = std::make_shared<Sprite>();
  // Settled and checked before the texture pointer is moved from below, since the bounds come
  // through it.
  s->rect_ = rect.empty() ? texture->bounds() : rect;
  assert(s->rect_.x >= 0 && s->rect_.y >= 0 && s->rect_.x + s->rect_.width <= texture->width() &&
         s->rect_.y + s->rect_.height <= texture->height());
  s->texture_ = std::move(texture);
  s->pivot_ = pivot;
  // A 200 by 100 pixel rectangle at 100 pixels per unit gives 2 by 1 world units.
  s->size_ = Vec2{static_cast<float>(s->rect_.width), static_cast<float>(s->rect_.height)} / pixelsPerUnit;
  return s;
}

std::shared_ptr<Sprite> Sprite::plain(const Vec4& color, Vec2 size, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->color_ = color;
  s->size_ = size;
  s->pivot_ = pivot;
  return s;
}

Vec4 Sprite::uvRect() const {
  if (!texture_) return {0.f, 0.f, 1.f, 1.f};
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // In a 128 by 64 texture, the rectangle {32, 0, 32, 64} becomes (0.25, 0, 0.5, 1).
  return {static_cast<float>(rect_.x) / w, static_cast<float>(rect_.y) / h,
          static_cast<float>(rect_.x + rect_.width) / w, static_cast<float>(rect_.y + rect_.height) / h};
}

}  // namespace spruce
