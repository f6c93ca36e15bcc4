#include "content/icon/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "content/screens/Skin.h"

namespace spruce {

namespace {

// Shapes by signed distance in icon units: (0, 0) bottom-left, (1, 1) top-right.
float roundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
  const Vec2 q = glm::abs(p - centre) - (halfSize - Vec2(radius));
  return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// A four-pointed sparkle: small where the arms meet the diagonals.
float sparkle(Vec2 p, Vec2 centre, float radius) {
  const Vec2 d = glm::abs(p - centre) / radius;
  return (std::sqrt(d.x) + std::sqrt(d.y) - 1.f) * radius * 0.5f;
}

Vec2 rotated(Vec2 p, Vec2 centre, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  const Vec2 d = p - centre;
  return centre + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
}

// Paints `color` over `under` where the distance is negative.
void over(Vec4& under, float distance, Vec3 color, float alpha = 1.f) {
  if (distance >= 0.f) return;
  under = glm::mix(under, Vec4(color, 1.f), alpha);
}

Vec4 colourAt(Vec2 p) {
  Vec4 c(0.f);
  if (roundedBox(p, Vec2(0.5f), Vec2(0.47f), 0.2f) >= 0.f) return c;
  // The tile: the menus' sky blue, lighter at the top.
  const Vec3 sky(skin::kBackdrop);
  c = Vec4(glm::mix(sky * 0.78f, glm::min(sky * 1.12f, Vec3(1.f)), p.y), 1.f);
  // The sponge, tilted a little, with its green scouring side on top and pores.
  const Vec2 s = rotated(p, Vec2(0.46f, 0.42f), 12.f);
  const float body = roundedBox(s, Vec2(0.46f, 0.38f), Vec2(0.3f, 0.15f), 0.06f);
  over(c, roundedBox(p, Vec2(0.49f, 0.36f), Vec2(0.31f, 0.16f), 0.07f), Vec3(0.f), 0.18f);  // its shadow
  over(c, body, Vec3(skin::kAccent));
  over(c, std::max(body, 0.33f - s.y), Vec3(skin::kAccent) * 0.82f);  // the shaded lower edge
  over(c, roundedBox(s, Vec2(0.46f, 0.57f), Vec2(0.3f, 0.05f), 0.04f), Vec3(skin::kButton));
  const Vec2 pores[] = {{0.28f, 0.44f}, {0.4f, 0.38f}, {0.53f, 0.45f}, {0.64f, 0.39f}, {0.34f, 0.31f}, {0.58f, 0.31f}};
  for (Vec2 pore : pores) over(c, circle(s, pore, 0.025f), Vec3(skin::kAccent) * 0.7f);
  // Bubbles rising from it: a ring and a shine each.
  const Vec3 white(1.f);
  const struct { Vec2 centre; float radius; } bubbles[] = {{{0.72f, 0.76f}, 0.11f}, {{0.5f, 0.8f}, 0.07f}, {{0.82f, 0.55f}, 0.06f}};
  for (const auto& b : bubbles) {
    const float d = circle(p, b.centre, b.radius);
    over(c, d, white, 0.25f);
    over(c, std::abs(d + b.radius * 0.12f) - b.radius * 0.12f, white, 0.9f);
    over(c, circle(p, b.centre + Vec2(-0.4f, 0.4f) * b.radius, b.radius * 0.25f), white);
  }
  over(c, sparkle(p, Vec2(0.22f, 0.74f), 0.1f), white);
  return c;
}

}  // namespace

std::shared_ptr<Texture> appIcon(int size) {
  auto icon = std::make_shared<Texture>("AppIcon", size, size, Rgba8{0, 0, 0, 0});
  // Each pixel is the average of a grid of samples, so edges stay smooth at 16 pixels as at 512.
  constexpr int kGrid = 4;
  const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vec4 sum(0.f);  // alpha-weighted, so transparent samples do not darken an edge
      for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
          const Vec2 p((static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kGrid) / static_cast<float>(size),
                       (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kGrid) / static_cast<float>(size));
          const Vec4 c = colourAt(p);
          sum += Vec4(Vec3(c) * c.w, c.w);
        }
      const float alpha = sum.w / (kGrid * kGrid);
      const Vec3 rgb = sum.w > 0.f ? Vec3(sum) / sum.w : Vec3(0.f);
      icon->setPixel(x, y, {channel(rgb.x), channel(rgb.y), channel(rgb.z), channel(alpha)});
    }
  return icon;
}

}  // namespace spruce
