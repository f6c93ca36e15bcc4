#pragma once
// The game's coordinate convention: left-handed, +x right, +y up, +z forward.
// Euler angles are degrees applied about z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace spruce {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

// Rotation for Euler angles in degrees (z first, then x, then y).
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), that quatFromEuler maps back to q.
Vec3 eulerFromQuat(const Quat& q);
// Shortest signed difference b - a between two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);
// Linear interpolation of angles in degrees the shortest way round.
Vec3 lerpEulerShortest(const Vec3& from, const Vec3& to, float t);

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

inline float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

}  // namespace spruce
