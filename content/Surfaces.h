#pragma once
// Procedural surface pieces that scenes share: a deterministic random stream
// for textures, tiles, and UVs stretched so a texture repeats.
#include <cstdint>
#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace spruce::surfaces {

// A small deterministic random stream, so a scene looks the same on every run.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0x1000000);
  }
  float range(float low, float high) { return low + (high - low) * next(); }

 private:
  std::uint32_t state_;
};

// An opaque texel of a colour with channels in [0, 1].
Rgba8 toRgba(const Vec3& c);

// Four by four square tiles with thin grout, each a little lighter or darker;
// the texture repeats across a tiled surface.
std::shared_ptr<Texture> tileTexture(const Vec3& tile, const Vec3& grout, std::uint32_t seed);

// The mesh's UVs stretched so its texture repeats `times` over it.
std::shared_ptr<Mesh> repeated(std::shared_ptr<Mesh> mesh, const Vec2& times);

}  // namespace spruce::surfaces
