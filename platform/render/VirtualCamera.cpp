#include "platform/render/VirtualCamera.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CameraRig.h"

namespace spruce {

void VirtualCamera::setFollowTarget(GameObject* target) {
  followGroup_.reset();
  followTarget_ = Ref<GameObject>(target);
  if (target) followOffset_ = transform().position() - target->transform().position();
}

void VirtualCamera::setFollowGroup(TargetGroup* group) {
  followTarget_.reset();
  followGroup_ = Ref<TargetGroup>(group);
  if (group) followOffset_ = transform().position() - group->centre();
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

void VirtualCamera::updateFollow() {
  if (const auto point = followPoint()) transform().setPosition(*point + followOffset_);
}

void VirtualCamera::onEnable() { Engine::current().system<CameraRig>().add(*this); }

void VirtualCamera::onDisable() {
  if (CameraRig* rig = Engine::current().findSystem<CameraRig>()) rig->remove(*this);
}

}  // namespace spruce
