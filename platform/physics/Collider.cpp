/*
 * Turns changes to a collider's dimensions, pose or enabled state into requests to the physics
 * world, and builds the Bullet shapes that world asks for. Setters only store the value and flag
 * the collider. The world's next sync then calls makeShape with the current world scale and places
 * the result. While world_ is null the flagging does nothing, so constructors may call setters
 * freely.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace spruce {

Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  markShapeChanged();  // a trigger is simulated apart from any body: place it anew
}

void Collider::setCenter(const Vec3& center) {
  center_ = center;
  markShapeChanged();
}

void Collider::markShapeChanged() {
  if (world_) world_->reshape(*this);
}

// The simulation holds a raw pointer to shape_, so it must be unplaced before the reset. The
// reshape request makes the next sync build a new one; with an unchanged scale it would otherwise
// find a null shape and place nothing.
void Collider::releaseShape() {
  if (world_) {
    world_->unplace(*this);
    world_->reshape(*this);
  }
  shape_.reset();
}

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object and passes over bodies not registered with a
  // world.
  for (Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* body = t->gameObject().getComponent<Rigidbody>(); body && body->world_) return body;
  return nullptr;
}

Vec3 Collider::shapeToWorld(const Vec3& local) const {
  const Transform& t = transform();
  // Uses the scale the shape was built with, which is kept away from zero, not the transform's
  // current one.
  return t.transformPoint(center_) + t.rotation() * (shapeScale_ * local);
}

void Collider::transformChanged(const Transform&) {
  if (world_) world_->moved(*this);
}

void Collider::onEnable() { Engine::current().system<PhysicsWorld>().add(*this); }

void Collider::onDisable() {
  if (world_) world_->remove(*this);
}

void Collider::onDestroy() {
  // Does nothing after onDisable, since remove clears world_.
  if (world_) world_->remove(*this);
}

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : size_(size) { setCenter(center); }

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  markShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) {
  const Vec3 half = 0.5f * glm::abs(size_ * scale);
  auto box = std::make_unique<btBoxShape>(bullet::toBt(half));
  // The margin lies inside the box; a flat box has room for none.
  box->setMargin(std::min({box->getMargin(), half.x, half.y, half.z}));
  return box;
}

SphereCollider::SphereCollider(float radius, const Vec3& center) : radius_(radius) { setCenter(center); }

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  markShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(std::abs(radius_) * std::max({s.x, s.y, s.z}));
}

CapsuleCollider::CapsuleCollider(float radius, float height, Axis direction, const Vec3& center)
    : radius_(radius), height_(height), direction_(direction) {
  setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  markShapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  markShapeChanged();
}

void CapsuleCollider::setDirection(Axis direction) {
  direction_ = direction;
  markShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  const int along = static_cast<int>(direction_);
  // The two other axes, wrapping round: for y (1) they are z (2) and x (0). With radius 0.5,
  // height 2 and scale (2, 1, 1), across is 2, radius 1 and straight 0.
  const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
  const float radius = std::abs(radius_) * across;
  // The straight part between the caps; a capsule shorter than its width is a sphere.
  const float straight = std::max(0.f, std::abs(height_) * s[along] - 2.f * radius);
  switch (direction_) {
    case Axis::x:
      return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::y:
      return std::make_unique<btCapsuleShape>(radius, straight);
    case Axis::z:
      return std::make_unique<btCapsuleShapeZ>(radius, straight);
  }
  return nullptr;
}

}  // namespace spruce
