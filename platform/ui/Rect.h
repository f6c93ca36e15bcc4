#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left, y up) or in
// a canvas's layout units.
#include <algorithm>

#include "platform/math/Math.h"

namespace spruce {

struct Rect {
  Vec2 min{0.f};
  Vec2 size{0.f};

  static Rect fromCorners(Vec2 a, Vec2 b) {
    const Vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
  }
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // Edges count as inside, so a point on a shared edge hits the upper element.
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

}  // namespace spruce
