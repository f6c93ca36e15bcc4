/*
 * Clamps world x and y each update, writing the position only when it changes; each minimum must
 * not exceed its maximum.
 */
#include "game/interaction/ClampPosition.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Transform.h"

namespace spruce {

void ClampPosition::update() {
  assert(minX <= maxX && minY <= maxY);
  const Vec3 p = transform().position();
  const Vec3 clamped(std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), p.z);
  if (clamped != p) transform().setPosition(clamped);
}

}  // namespace spruce
