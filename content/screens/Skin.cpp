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

namespace {
std::shared_ptr<Sprite> drawPadlock() {
  constexpr int kSize = 96;
  auto texture = std::make_shared<Texture>("padlock", kSize, kSize, Rgba8{0, 0, 0, 0});
  const Rgba8 white{255, 255, 255, 255};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float px = (x + 0.5f) / kSize, py = (y + 0.5f) / kSize;  // y up
      const bool body = px > 0.18f && px < 0.82f && py > 0.08f && py < 0.55f;
      // The shackle: a ring's upper half over the body.
      const float r = glm::length(Vec2(px - 0.5f, (py - 0.55f) * 1.1f));
      const bool shackle = py >= 0.5f && r > 0.18f && r < 0.28f;
      // A keyhole cut out of the body.
      const bool keyhole = glm::length(Vec2(px - 0.5f, py - 0.36f)) < 0.07f ||
                           (std::fabs(px - 0.5f) < 0.03f && py > 0.18f && py < 0.36f);
      if ((body && !keyhole) || shackle) texture->setPixel(x, y, white);
    }
  }
  return Sprite::fromTexture(std::move(texture));
}
}  // namespace

std::shared_ptr<Sprite> padlock() {
  // Every locked tile of every visit to the level selection shows it: drawn once a run.
  static const std::shared_ptr<Sprite> drawn = drawPadlock();
  return drawn;
}

namespace {

// Two eyes side by side on a transparent strip twice as wide as tall.
std::shared_ptr<Sprite> eyes(float width, bool open) {
  constexpr int kW = 128, kH = 64;
  auto texture = std::make_shared<Texture>(open ? "eyes-open" : "eyes-closed", kW, kH, Rgba8{0, 0, 0, 0});
  const Rgba8 white{255, 255, 255, 255}, dark{30, 34, 48, 255};
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int eye = x < kW / 2 ? 0 : 1;
      const Vec2 c(eye == 0 ? 0.25f : 0.75f, 0.5f);
      const Vec2 p((x + 0.5f) / kW, (y + 0.5f) / kH);
      // Ellipses in texture units: 0.18 of the width across, 0.4 of the height up.
      const Vec2 d((p.x - c.x) / 0.18f, (p.y - c.y) / 0.4f);
      const float r = glm::length(d);
      if (open) {
        const Vec2 pupil((p.x - c.x - 0.02f) / 0.08f, (p.y - c.y - 0.05f) / 0.18f);
        const Vec2 shine((p.x - c.x - 0.05f) / 0.025f, (p.y - c.y + 0.1f) / 0.06f);
        if (r > 1.f) continue;
        const bool inPupil = glm::length(pupil) < 1.f;
        const bool inShine = glm::length(shine) < 1.f;
        texture->setPixel(x, y, r > 0.88f ? dark : (inPupil && !inShine ? dark : white));
      } else if (std::fabs(d.y - 0.1f) < 0.14f && std::fabs(d.x) < 1.f) {
        // A lid line, slightly curved down at the ends.
        texture->setPixel(x, y, dark);
      }
    }
  }
  return Sprite::fromTexture(std::move(texture), {}, Vec2(0.5f), kW / width);
}

}  // namespace

std::shared_ptr<Sprite> eyesOpen(float width) { return eyes(width, true); }
std::shared_ptr<Sprite> eyesClosed(float width) { return eyes(width, false); }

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
