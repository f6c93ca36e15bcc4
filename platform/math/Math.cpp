/*
 * Converts between Euler angles and quaternions, and measures and blends angles across the 0/360
 * seam.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace spruce {

Quat quatFromEuler(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, axis::right);
  const Quat qy = glm::angleAxis(r.y, axis::up);
  const Quat qz = glm::angleAxis(r.z, axis::forward);
  // The rightmost factor acts on a vector first. eulerFromQuat reads its matrix elements on the
  // basis of this order, so the two must change together.
  return qy * qx * qz;
}

static float wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0.f) a += 360.f;
  // A tiny negative angle plus 360 can round to 360 itself, which would fall outside the range.
  if (a >= 360.f - 1e-4f) a = 0.f;
  return a;
}

Vec3 eulerFromQuat(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Rotation matrix of qy*qx*qz; the x angle comes from the forward axis' y component.
  const glm::mat3 m = glm::mat3_cast(q);
  const float sx = -m[2][1];  // row 1, column 2
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(std::clamp(sx, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold z into y.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // y and z now turn about the same line, so one angle holds both: x = 90, y = 30, z = 10 comes
    // back as 90, 20, 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

float deltaAngle(float a, float b) {
  // From 350 to 10 the remainder is -340, and adding 360 gives 20.
  float d = std::fmod(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
Vec3 lerpEulerShortest(const Vec3& from, const Vec3& to, float t) {
  return {from.x + deltaAngle(from.x, to.x) * t, from.y + deltaAngle(from.y, to.y) * t,
          from.z + deltaAngle(from.z, to.z) * t};
}

}  // namespace spruce
