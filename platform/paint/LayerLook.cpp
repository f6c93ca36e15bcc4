/*
 * Generates the small tiling texture for each layer look from hashed noise and caches it for the
 * life of the process. layerLookTexture() runs generate() on first request, which calls shade()
 * for each texel; shade() builds its colours from fractal noise, single-octave noise and bubbles.
 * The patterns repeat because lattice cells are wrapped to a whole number of periods before
 * hashing, so a new pattern has to go through wrap() as well.
 */
#include "platform/paint/LayerLook.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "platform/math/Math.h"

namespace spruce {

namespace {

constexpr int lookSize = 128;
// Must equal the number of LayerLook values, as it sizes the tables that layerLookTexture()
// indexes by the enum.
constexpr std::size_t lookCount = 6;

// Unsigned arithmetic wraps by definition, so the same cell and seed give the same bits on every
// build.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1. Converting all
// 32 bits could round up to 1.
float unit(std::uint32_t h) { return static_cast<float>(h >> 8) / 16777216.f; }

// The slope is 0 at both ends, so neighbouring cells of noise meet without a visible crease.
float smooth(float t) { return t * t * (3.f - 2.f * t); }

// A lattice cell index wrapped into [0, period), so the pattern repeats across the texture.
std::uint32_t wrap(int cell, int period) { return static_cast<std::uint32_t>(((cell % period) + period) % period); }

// Smoothly interpolated lattice values, 0..1, with `period` cells across UV space.
float valueNoise(Vec2 uv, int period, std::uint32_t seed) {
  const Vec2 p = uv * static_cast<float>(period);
  const int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
  const float sx = smooth(p.x - static_cast<float>(ix)), sy = smooth(p.y - static_cast<float>(iy));
  // With period 8, cell 7 blends towards cell 0, so the right edge of the texture runs on into the
  // left one.
  const auto at = [&](int dx, int dy) { return unit(hash(wrap(ix + dx, period), wrap(iy + dy, period), seed)); };
  const float bottom = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
  const float top = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
  return bottom + (top - bottom) * sy;
}

// Octaves of value noise, each twice as fine and half as strong, 0..1.
float fractalNoise(Vec2 uv, int period, std::uint32_t seed) {
  float sum = 0.f, weight = 0.5f, total = 0.f;
  for (int octave = 0; octave < 4; ++octave, weight *= 0.5f) {
    // Doubling keeps the period a whole number, so every octave still tiles; the shifted seed
    // gives each its own pattern.
    sum += weight * valueNoise(uv, period << octave, seed + static_cast<std::uint32_t>(octave));
    total += weight;
  }
  // The four weights add up to 0.9375, so dividing by their sum restores the full range.
  return sum / total;
}

// One bubble of random size and place per lattice cell. `rim` rises from 0
// inside a bubble to 1 at its edge.
struct BubbleSample {
  bool inside = false;
  float rim = 0.f;
};

BubbleSample bubbles(Vec2 uv, int period, std::uint32_t seed) {
  const Vec2 p = uv * static_cast<float>(period);
  const int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
  BubbleSample out;
  float nearest = 1.f;  // distance over radius of the closest bubble holding p
  // Centres lie 0.2 to 0.8 into their cell and radii stay below 0.7, so a bubble reaches less than
  // 0.5 beyond its cell. The nine cells around p therefore hold every bubble that can cover it.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      // The hash takes the wrapped cell but the centre uses the unwrapped one: a bubble cut by the
      // texture's edge gets the same shape on both sides, while its distance to p is still
      // measured locally.
      const std::uint32_t h = hash(wrap(ix + dx, period), wrap(iy + dy, period), seed);
      const Vec2 centre{static_cast<float>(ix + dx) + 0.2f + 0.6f * unit(h),
                        static_cast<float>(iy + dy) + 0.2f + 0.6f * unit(hash(h, 1u, seed))};
      const float radius = 0.35f + 0.35f * unit(hash(h, 2u, seed));
      const float d = glm::length(p - centre) / radius;
      if (d < nearest) {
        nearest = d;
        out.inside = true;
      }
    }
  // The rim is 0 out to 0.65 of the radius; at 0.825 it is smooth(0.5) = 0.5.
  if (out.inside) out.rim = smooth(std::clamp((nearest - 0.65f) / 0.35f, 0.f, 1.f));
  return out;
}

Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

Vec4 shade(LayerLook look, Vec2 uv) {
  switch (look) {
    case LayerLook::Dirt: {
      const float grime = fractalNoise(uv, 8, 11u);
      const bool speck = valueNoise(uv, 64, 12u) > 0.78f;
      const Vec3 c = Vec3{0.33f, 0.23f, 0.13f} * (0.65f + 0.7f * grime);
      return {speck ? c * 0.6f : c, 1.f};
    }
    case LayerLook::Dust: {
      const float drift = fractalNoise(uv, 4, 21u), grain = valueNoise(uv, 64, 22u);
      return {Vec3{0.78f, 0.74f, 0.67f} * (0.85f + 0.2f * drift) + Vec3{0.08f * grain - 0.04f}, 1.f};
    }
    case LayerLook::Foam: {
      const BubbleSample b = bubbles(uv, 8, 31u);
      const Vec3 base = b.inside ? Vec3{0.98f, 0.98f, 0.99f} : Vec3{0.88f, 0.9f, 0.94f};
      return {mix(base, Vec3{0.8f, 0.85f, 0.92f}, b.rim), 1.f};
    }
    case LayerLook::Slime: {
      const float goo = fractalNoise(uv, 4, 41u);
      const Vec3 c = Vec3{0.38f, 0.72f, 0.16f} * (0.7f + 0.5f * goo);
      return {mix(c, Vec3{0.75f, 0.95f, 0.5f}, smooth(std::clamp((goo - 0.62f) / 0.2f, 0.f, 1.f))), 0.92f};
    }
    case LayerLook::Rust: {
      // The fourth octave of the flakes has 16 << 3 = 128 cells, one per texel at the present
      // lookSize. A larger period would put several cells in one texel and lose detail between
      // samples.
      const float patches = fractalNoise(uv, 4, 51u), flakes = fractalNoise(uv, 16, 52u);
      const Vec3 c = mix(Vec3{0.3f, 0.12f, 0.05f}, Vec3{0.72f, 0.37f, 0.11f}, patches);
      return {c * (0.8f + 0.4f * flakes), 1.f};
    }
    case LayerLook::BlueCleaner: {
      const BubbleSample b = bubbles(uv, 6, 61u);
      const Vec3 base = Vec3{0.25f, 0.55f, 0.95f} * (0.85f + 0.3f * fractalNoise(uv, 4, 62u));
      return {mix(base, Vec3{0.7f, 0.85f, 1.f}, b.rim), 0.82f};
    }
  }
  // Reached for a value outside the enum; a plain white keeps the look's texture neutral.
  return Vec4{1.f};
}

// The clamp matters: BlueCleaner's blue can reach 0.95 * 1.15, about 1.09, which would not fit a
// byte.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

std::shared_ptr<Texture> generate(LayerLook look) {
  auto texture = std::make_shared<Texture>(std::string(layerLookName(look)) + " look", lookSize, lookSize);
  Rgba8* out = texture->data();
  for (int y = 0; y < lookSize; ++y)
    for (int x = 0; x < lookSize; ++x) {
      // Sampling at texel centres keeps the step across the seam the same as between any two
      // neighbours.
      const Vec2 uv{(static_cast<float>(x) + 0.5f) / lookSize, (static_cast<float>(y) + 0.5f) / lookSize};
      const Vec4 c = shade(look, uv);
      *out++ = {toByte(c.x), toByte(c.y), toByte(c.z), toByte(c.w)};
    }
  return texture;
}

}  // namespace

const char* layerLookName(LayerLook look) {
  switch (look) {
    case LayerLook::Dirt: return "Dirt";
    case LayerLook::Dust: return "Dust";
    case LayerLook::Foam: return "Foam";
    case LayerLook::Slime: return "Slime";
    case LayerLook::Rust: return "Rust";
    case LayerLook::BlueCleaner: return "BlueCleaner";
  }
  return "?";
}

std::shared_ptr<Texture> layerLookTexture(LayerLook look) {
  static std::array<std::once_flag, lookCount> made;
  static std::array<std::shared_ptr<Texture>, lookCount> textures;
  const auto i = static_cast<std::size_t>(look);
  assert(i < lookCount);
  // Each look has its own flag, so making one does not hold up requests for another. Threads
  // asking for the same look wait until it is ready, and if generate() throws, the flag stays
  // unset and the next call tries again.
  std::call_once(made[i], [&] { textures[i] = generate(look); });
  return textures[i];
}

}  // namespace spruce
