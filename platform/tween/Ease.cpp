#include "platform/tween/Ease.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace spruce {
namespace {

enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };
enum class Shape { In, Out, InOut };

// The in-out curves of Back and Elastic use a wider overshoot and a longer
// period than their in and out curves, as the classic curves do.
constexpr float backOvershoot = 1.70158f;
constexpr float backInOutOvershoot = backOvershoot * 1.525f;
constexpr float elasticPeriod = 0.3f;
constexpr float elasticInOutPeriod = elasticPeriod * 1.5f;

float bounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The "in" curve of a family; out and in-out curves are mirrors of it.
float easeIn(Family family, float t, bool inOut) {
  switch (family) {
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Sine: return 1.f - std::cos(t * std::numbers::pi_v<float> / 2.f);
    case Family::Expo: return std::exp2(10.f * t - 10.f);
    case Family::Circ: return 1.f - std::sqrt(1.f - t * t);
    case Family::Back: {
      const float c = inOut ? backInOutOvershoot : backOvershoot;
      return t * t * ((c + 1.f) * t - c);
    }
    case Family::Elastic: {
      const float p = inOut ? elasticInOutPeriod : elasticPeriod;
      return -std::exp2(10.f * (t - 1.f)) * std::sin((t - 1.f - p / 4.f) * 2.f * std::numbers::pi_v<float> / p);
    }
    case Family::Bounce: return 1.f - bounceOut(1.f - t);
  }
  return t;
}

float shaped(Family family, Shape shape, float t) {
  switch (shape) {
    case Shape::In: return easeIn(family, t, false);
    case Shape::Out: return 1.f - easeIn(family, 1.f - t, false);
    case Shape::InOut:
      return t < 0.5f ? easeIn(family, 2.f * t, true) / 2.f : 1.f - easeIn(family, 2.f - 2.f * t, true) / 2.f;
  }
  return t;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  if (ease == Ease::Linear) return t;
  // After Linear the enum runs In, Out, InOut per family, in Family order.
  static_assert(static_cast<int>(Ease::InOutBounce) - static_cast<int>(Ease::InQuad) == 29);
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
  assert(index >= 0 && index < 30 && "unknown ease");
  return shaped(static_cast<Family>(index / 3), static_cast<Shape>(index % 3), t);
}

}  // namespace spruce
