#include "platform/render/Camera.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace spruce {

namespace {
// Live cameras; each joins when enabled and leaves when disabled or destroyed.
std::vector<Camera*>& liveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

bool createdBefore(const Camera* a, const Camera* b) { return a->gameObject().serial() < b->gameObject().serial(); }
}  // namespace

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : liveCameras())
    if (c->gameObject().compareTag("MainCamera") && (!best || createdBefore(c, best))) best = c;
  return best;
}

std::vector<Camera*> Camera::all() {
  std::vector<Camera*> cameras = liveCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return createdBefore(a, b);
  });
  return cameras;
}

void Camera::onEnable() { liveCameras().push_back(this); }

void Camera::onDisable() { std::erase(liveCameras(), this); }

void Camera::setFieldOfView(float degrees) {
  assert(degrees > 0.f && degrees < 180.f);
  fieldOfView_ = degrees;
}

void Camera::setOrthographicSize(float size) {
  assert(size > 0.f);
  orthographicSize_ = size;
}

void Camera::setClipPlanes(float nearPlane, float farPlane) {
  assert(nearPlane > 0.f && farPlane > nearPlane);
  near_ = nearPlane;
  far_ = farPlane;
}

float Camera::aspect() const { return Screen::aspect(); }

Mat4 Camera::viewMatrix() const {
  // The camera's scale never stretches the view.
  const Mat4 pose = glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic_) {
    const float h = orthographicSize_;
    const float w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(2.f * std::atan(viewSlope()), aspect(), near_, far_);
}

float Camera::viewSlope() const {
  // Scenes are framed on a landscape screen. On a screen narrower than this (a phone
  // held upright) the view widens to keep this much width in sight: the vertical
  // field of view grows, instead of the sides of the scene falling off the screen.
  constexpr float kNarrowestFramedAspect = 1.5f;
  const float widen = std::max(1.f, kNarrowestFramedAspect / aspect());
  return std::tan(glm::radians(fieldOfView_) * 0.5f) * widen;
}

Vec3 Camera::cameraSpacePoint(const Vec2& pixel, float depth) const {
  const Vec2 ndc{pixel.x / static_cast<float>(Screen::width()) * 2.f - 1.f,
                 pixel.y / static_cast<float>(Screen::height()) * 2.f - 1.f};
  const float halfHeight = orthographic_ ? orthographicSize_ : viewSlope() * depth;
  return {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, depth};
}

Ray Camera::screenPointToRay(const Vec2& pixel) const {
  const Vec3 onNear = cameraSpacePoint(pixel, near_);
  const Quat rotation = transform().rotation();
  Ray ray;
  ray.origin = transform().position() + rotation * onNear;
  ray.direction = orthographic_ ? rotation * axis::forward : glm::normalize(rotation * onNear);
  return ray;
}

Vec3 Camera::screenToWorldPoint(const Vec3& pixelAndDepth) const {
  const Vec3 local = cameraSpacePoint(Vec2(pixelAndDepth), pixelAndDepth.z);
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float halfHeight = orthographicSize_;
  if (!orthographic_) {
    // A point in the camera's own plane has no pixel; keep the result finite.
    constexpr float kMinDepth = 1e-6f;
    const float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    halfHeight = viewSlope() * depth;
  }
  const Vec2 ndc{local.x / (halfHeight * aspect()), local.y / halfHeight};
  return {(ndc.x + 1.f) * 0.5f * static_cast<float>(Screen::width()),
          (ndc.y + 1.f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

}  // namespace spruce
