#pragma once
// A CPU-side RGBA8 image. Row 0 is the bottom row (v = 0), as UVs and GPU
// uploads count. Every change bumps the version and grows the dirty
// rectangle, so the GPU side uploads only what changed since it last looked.
#include <cstdint>
#include <string>
#include <vector>

namespace spruce {

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba8&) const = default;
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  // The smallest rectangle holding both.
  PixelRect united(const PixelRect& other) const;
  bool operator==(const PixelRect&) const = default;
};

class Texture {
 public:
  Texture(int width, int height, Rgba8 fill = {});
  Texture(std::string name, int width, int height, Rgba8 fill = {});

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  PixelRect bounds() const { return {0, 0, width_, height_}; }

  Rgba8 pixel(int x, int y) const;
  void setPixel(int x, int y, Rgba8 color);
  void fill(Rgba8 color);
  // Row-major, width() * height() entries.
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  // For bulk writers (painting): write through this, then report the area.
  Rgba8* data() { return pixels_.data(); }
  void markChanged(const PixelRect& area);

  // Whether every pixel has full alpha; looked over again only after a change.
  bool opaque() const { return summary().opaque; }
  // Whether every pixel's red is zero: for a paint mask, which is read by its
  // red, that it covers nothing. Looked over again only after a change.
  bool coversNothing() const { return summary().coversNothing; }

  std::uint64_t version() const { return version_; }
  // What changed since the last clearDirty(); empty when nothing did.
  const PixelRect& dirtyRect() const { return dirty_; }
  void clearDirty() { dirty_ = {}; }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<Rgba8> pixels_;
  std::uint64_t version_ = 0;
  PixelRect dirty_;
  struct Summary {
    bool opaque = false, coversNothing = false;
  };
  const Summary& summary() const;
  // Which version the summary was made of (none yet: the version before the first).
  mutable std::uint64_t summaryVersion_ = ~std::uint64_t{0};
  mutable Summary summary_;
};

}  // namespace spruce
