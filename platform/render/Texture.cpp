/*
 * Stores the pixels and tracks what changed in them. Writes end in markChanged, which grows the
 * dirty rectangle and bumps the version; the cached summary compares that version with its own to
 * know when to scan again. Code that writes through the raw pointer must call markChanged itself,
 * or the summary and the dirty rectangle miss the change.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cassert>

namespace spruce {

PixelRect PixelRect::united(const PixelRect& other) const {
  // An empty rectangle must not take part, or its origin would stretch the result towards it.
  if (empty()) return other;
  if (other.empty()) return *this;
  const int left = std::min(x, other.x), bottom = std::min(y, other.y);
  const int right = std::max(x + width, other.x + other.width);
  const int top = std::max(y + height, other.y + other.height);
  // {2, 3, 1, 1} and {5, 1, 2, 2} span x 2 to 7 and y 1 to 4, giving {2, 1, 5, 3}.
  return {left, bottom, right - left, top - bottom};
}

Texture::Texture(int width, int height, Rgba8 fill) : Texture("", width, height, fill) {}

Texture::Texture(std::string name, int width, int height, Rgba8 fill)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
  assert(width > 0 && height > 0);
  // A new texture has never been uploaded: all of it is dirty.
  dirty_ = bounds();
}

Rgba8 Texture::pixel(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture::setPixel(int x, int y, Rgba8 color) {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
  markChanged({x, y, 1, 1});
}

void Texture::fill(Rgba8 color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
  markChanged(bounds());
}

const Texture::Summary& Texture::summary() const {
  if (summaryVersion_ != version_) {
    // Both answers start true and can only turn false, so the scan stops once both have.
    summary_ = {true, true};
    for (const Rgba8& p : pixels_) {
      summary_.opaque = summary_.opaque && p.a == 255;
      summary_.coversNothing = summary_.coversNothing && p.r == 0;
      if (!summary_.opaque && !summary_.coversNothing) break;
    }
    summaryVersion_ = version_;
  }
  return summary_;
}

void Texture::markChanged(const PixelRect& area) {
  // Clip to the image: callers may report a stamp that hangs over the edge.
  const int left = std::max(area.x, 0), bottom = std::max(area.y, 0);
  const int right = std::min(area.x + area.width, width_), top = std::min(area.y + area.height, height_);
  // An area wholly outside the image leaves the version alone, which keeps the summary valid.
  if (right <= left || top <= bottom) return;
  // On an image 8 wide, an area from x = -2 with width 5 is recorded as x = 0 with width 3.
  dirty_ = dirty_.united({left, bottom, right - left, top - bottom});
  ++version_;
}

}  // namespace spruce
