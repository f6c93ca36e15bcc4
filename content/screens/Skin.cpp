#include "content/screens/Skin.h"

#include <array>
#include <cmath>
#include <map>

#include "platform/render/Texture.h"

namespace spruce::skin {

namespace {

constexpr int kBadgeSize = 128;
constexpr float kPi = 3.14159265358979f;

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f)); }

// Inside a five-pointed star of outer radius 1 centred on the origin.
bool insideStar(Vec2 p) {
  const float r = glm::length(p);
  if (r < 1e-4f) return true;
  // The star's edge, as a radius by angle: full at the points, 0.45 between them.
  const float angle = std::atan2(p.x, p.y);
  const float sector = 2.f * kPi / 5.f;
  const float t = std::fabs(std::remainder(angle, sector)) / (sector * 0.5f);
  return r <= 1.f - 0.55f * t;
}

}  // namespace

namespace {
std::shared_ptr<Sprite> drawBadge(const Vec4& color) {
  auto texture = std::make_shared<Texture>("badge", kBadgeSize, kBadgeSize, Rgba8{0, 0, 0, 0});
  const float half = kBadgeSize * 0.5f;
  for (int y = 0; y < kBadgeSize; ++y) {
    for (int x = 0; x < kBadgeSize; ++x) {
      const Vec2 p((x + 0.5f - half) / half, (y + 0.5f - half) / half);
      const float r = glm::length(p);
      if (r > 1.f) continue;
      // Lighter towards the top, a darker rim, a white star in the middle.
      const float shade = (r > 0.9f ? 0.7f : 1.f) * (0.85f + 0.15f * p.y);
      const bool star = insideStar(p / 0.62f);
      const Vec3 rgb = star ? Vec3(1.f) : Vec3(color) * shade;
      texture->setPixel(x, y, Rgba8{byte(rgb.x), byte(rgb.y), byte(rgb.z), 255});
    }
  }
  return Sprite::fromTexture(std::move(texture));
}
}  // namespace

std::shared_ptr<Sprite> badge(const Vec4& color) {
  // Every load of a screen with level badges asks for the same few colours: each is drawn once a run.
  static std::map<std::array<float, 4>, std::shared_ptr<Sprite>> drawn;
  std::shared_ptr<Sprite>& sprite = drawn[{color.x, color.y, color.z, color.w}];
  if (!sprite) sprite = drawBadge(color);
  return sprite;
}

std::shared_ptr<Sprite> toggleOn() { return Sprite::plain(kButton); }
std::shared_ptr<Sprite> toggleOff() { return Sprite::plain(Vec4(0.55f, 0.55f, 0.58f, 1.f)); }

Vec4 levelColor(int index) {
  const float hue = std::fmod(index * 0.618034f, 1.f) * 6.f;
  const float x = 1.f - std::fabs(std::fmod(hue, 2.f) - 1.f);
  const int sector = static_cast<int>(hue);
  const Vec3 rgb = sector == 0   ? Vec3(1.f, x, 0.f)
                   : sector == 1 ? Vec3(x, 1.f, 0.f)
                   : sector == 2 ? Vec3(0.f, 1.f, x)
                   : sector == 3 ? Vec3(0.f, x, 1.f)
                   : sector == 4 ? Vec3(x, 0.f, 1.f)
                                 : Vec3(1.f, 0.f, x);
  // Softened towards white so text on it stays readable.
  return Vec4(glm::mix(rgb, Vec3(1.f), 0.25f), 1.f);
}

}  // namespace spruce::skin
