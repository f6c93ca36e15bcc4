/*
 * Moves a shot after its followed object or group and holds its lens overrides. Starting a follow
 * records an anchor and an offset; each update works out the wanted move, trims it by the dead
 * zone, scales it by damping and clamps the result to the box round the anchor. Enabling and
 * disabling the shot add it to and remove it from the camera rig.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"

namespace spruce {

void VirtualCamera::setFollowTarget(GameObject* target) {
  // At most one kind of target is set at a time, so the other reference is dropped first.
  followGroup_.reset();
  followTarget_ = Ref<GameObject>(target);
  if (target) startFollow(target->transform().position());
}

void VirtualCamera::setFollowGroup(TargetGroup* group) {
  followTarget_.reset();
  followGroup_ = Ref<TargetGroup>(group);
  if (group) startFollow(group->centre());
}

void VirtualCamera::startFollow(const Vec3& point) {
  // Both are taken from the same pose, so each new follow also moves the box that the reach
  // allows.
  followAnchor_ = transform().position();
  followOffset_ = followAnchor_ - point;
}

void VirtualCamera::setFollowRig(const FollowRig& rig) {
  assert(rig.damping >= 0.f && rig.deadZone.x >= 0.f && rig.deadZone.y >= 0.f);
  assert(rig.reach.x >= 0.f && rig.reach.y >= 0.f && rig.reach.z >= 0.f);
  rig_ = rig;
}

void VirtualCamera::clearFollow() {
  followTarget_.reset();
  followGroup_.reset();
}

void VirtualCamera::setFieldOfView(float degrees) {
  assert(degrees > 0.f && degrees < 180.f);
  fieldOfView_ = degrees;
}

void VirtualCamera::setOrthographicSize(float size) {
  assert(size > 0.f);
  orthographicSize_ = size;
}

void VirtualCamera::clearLens() {
  fieldOfView_.reset();
  orthographicSize_.reset();
}

std::optional<Vec3> VirtualCamera::followPoint() const {
  if (GameObject* t = followTarget_.get()) return t->transform().position();
  if (TargetGroup* g = followGroup_.get()) return g->centre();
  return std::nullopt;
}

void VirtualCamera::updateFollow(float deltaTime) {
  const auto point = followPoint();
  // Without a point to follow the shot stays where it is.
  if (!point) return;
  const Vec3 from = transform().position();
  Vec3 move = *point + followOffset_ - from;

  if (rig_.deadZone != Vec2(0.f)) {
    // Across the view, the part of the move that keeps the target inside the dead zone is dropped.
    const Quat turn = transform().rotation();
    const Vec3 right = turn * axis::right, up = turn * axis::up, forward = turn * axis::forward;
    const Vec2 half = viewHalfSize(glm::dot(*point - from, forward));
    const auto outside = [](float along, float zone) {
      // Keeps the excess over the zone: against a zone of 2, a move of 3 gives 1, -3 gives -1 and
      // 1.5 gives 0.
      return along > zone ? along - zone : along < -zone ? along + zone : 0.f;
    };
    const float x = glm::dot(move, right), y = glm::dot(move, up);
    // Replaces the sideways and vertical parts by their excess; the part along the view direction
    // is kept whole.
    move += right * (outside(x, rig_.deadZone.x * half.x) - x) + up * (outside(y, rig_.deadZone.y * half.y) - y);
  }
  // Damped as a spring without overshoot, the same at any frame rate.
  if (rig_.damping > 0.f) move *= 1.f - std::exp(-deltaTime / rig_.damping);

  // Clamped last, so neither the offset nor the damping can carry the shot out of the box.
  const Vec3 to = glm::clamp(from + move, followAnchor_ - rig_.reach, followAnchor_ + rig_.reach);
  if (to != from) transform().setPosition(to);
}

Vec2 VirtualCamera::viewHalfSize(float depth) const {
  const Camera* camera = Camera::main();
  const float aspect = camera ? camera->aspect() : 16.f / 9.f;
  // An orthographic view has the same size at any depth. In perspective, depth 10 at 60 degrees
  // gives 10 * tan(30°), about 5.77, and a point behind the shot gives 0, which leaves no dead
  // zone.
  float halfHeight = 0.f;
  if (camera && camera->orthographic())
    halfHeight = orthographicSize_.value_or(camera->orthographicSize());
  else
    halfHeight = std::max(depth, 0.f) *
                 std::tan(glm::radians(fieldOfView_.value_or(camera ? camera->fieldOfView() : 60.f)) * 0.5f);
  return Vec2(halfHeight * aspect, halfHeight);
}

void VirtualCamera::onEnable() { Engine::current().system<CameraRig>().add(*this); }

void VirtualCamera::onDisable() {
  if (CameraRig* rig = Engine::current().findSystem<CameraRig>()) rig->remove(*this);
}

}  // namespace spruce
