/*
 * Paints a grouted tile texture from a seeded Dice, and scales a mesh's UVs so a texture repeats
 * over it.
 */
#include "content/Surfaces.h"

#include <algorithm>
#include <array>
#include <vector>

namespace spruce::surfaces {

Rgba8 toRgba(const Vec3& c) {
  // Clamping first keeps a tile shaded above 1 from overflowing the byte; adding 0.5 rounds, so
  // 0.5 gives 128.
  const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return {channel(c.x), channel(c.y), channel(c.z), 255};
}

std::shared_ptr<Texture> tileTexture(const Vec3& tile, const Vec3& grout, std::uint32_t seed) {
  constexpr int kTiles = 4, kCell = 32, n = kTiles * kCell;
  auto texture = std::make_shared<Texture>("Tiles", n, n);
  Dice dice(seed);
  std::array<float, kTiles * kTiles> shade;
  for (float& s : shade) s = dice.range(0.93f, 1.04f);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool line = x % kCell < 2 || y % kCell < 2;
      const float s = shade[static_cast<std::size_t>((y / kCell) * kTiles + x / kCell)];
      texture->setPixel(x, y, toRgba(line ? grout : tile * s));
    }
  return texture;
}

// Changes the given mesh itself, so other holders see it and a second call multiplies the UVs
// again.
std::shared_ptr<Mesh> repeated(std::shared_ptr<Mesh> mesh, const Vec2& times) {
  std::vector<Vec2> uvs = mesh->uvs();
  for (Vec2& uv : uvs) uv *= times;
  mesh->setUvs(std::move(uvs));
  return mesh;
}

}  // namespace spruce::surfaces
