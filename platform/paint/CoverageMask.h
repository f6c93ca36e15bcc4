#pragma once
// How much of a layer covers each texel of a square grid over the layer
// mesh's UVs: one byte a texel, 0 (none) to 255 (full). Row 0 is v = 0, as
// in textures. Brush stamps raise or lower the values and keep the count of
// painted texels current, so coverage reads cost the same at any size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace spruce {

enum class PaintMode { Paint, Erase };

struct Brush {
  PaintMode mode = PaintMode::Erase;
  // In UV units, so a brush covers the same part of a layer at any mask
  // resolution: 16 texels of a 256 mask is 0.0625.
  float radius = 0.0625f;
  // 0: full strength right up to the rim. 1: falls off smoothly from the
  // centre to the rim. In between: full inside (1 - softness) of the radius.
  float softness = 0.f;
  // Fraction of the full 0..255 range one stamp adds or removes at full weight.
  float strength = 1.f;
};

class CoverageMask {
 public:
  // A texel counts as painted from this value up.
  static constexpr std::uint8_t paintedThreshold = 128;

  explicit CoverageMask(int resolution = 256, std::uint8_t value = 0);

  int resolution() const { return size_; }
  std::size_t texelCount() const { return values_.size(); }
  std::uint8_t at(int x, int y) const;
  // Row-major, resolution() * resolution() entries.
  const std::vector<std::uint8_t>& values() const { return values_; }

  // Texels at or above paintedThreshold.
  std::size_t paintedCount() const { return painted_; }
  // paintedCount() over texelCount(), 0..1.
  float coverage() const;

  void fill(std::uint8_t value);
  // A circular stamp centred at `uv`. Texel (x, y) covers UVs [x, x+1) / size
  // by [y, y+1) / size and takes the brush weight at its centre. The stamp is
  // clipped at the mask's edges; UVs never wrap. Returns the smallest
  // rectangle holding every texel whose value changed (empty if none did).
  PixelRect stamp(const Vec2& uv, const Brush& brush);

 private:
  template <PaintMode mode>
  PixelRect stampAs(const Vec2& uv, const Brush& brush);

  int size_;
  std::vector<std::uint8_t> values_;
  std::size_t painted_ = 0;
  // One row of a stamp: the amounts it adds or removes, and the new values.
  std::vector<int> amounts_;
  std::vector<std::uint8_t> next_;
};

}  // namespace spruce
