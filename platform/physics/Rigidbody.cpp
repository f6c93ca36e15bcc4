/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet body while one exists, so
 * they can be set before registration too. Enabling adds the component to the current engine's
 * physics world; disabling or destroying takes it out. Moves and forces are only noted here for
 * the next fixed step.
 */
#include "platform/physics/Rigidbody.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace spruce {

using bullet::fromBt;
using bullet::toBt;

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::setMass(float mass) {
  assert(mass > 0.f && "a body's mass must be positive");
  mass_ = mass;
  if (body_) applyMassProperties();
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  if (body_) applyMotionSettings();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_) world_->reinsert(*this);
}

void Rigidbody::setConstraints(std::uint32_t freezeFlags) {
  constraints_ = freezeFlags;
  if (body_) applyMotionSettings();
}

Vec3 Rigidbody::velocity() const { return body_ ? fromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const Vec3& velocity) {
  velocity_ = velocity * freezeMask(false);
  if (!body_) return;
  body_->setLinearVelocity(toBt(velocity_));
  body_->activate();
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? fromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
  angularVelocity_ = velocity * freezeMask(true);
  if (!body_) return;
  body_->setAngularVelocity(toBt(angularVelocity_));
  body_->activate();
}

void Rigidbody::movePosition(const Vec3& position) { pendingPosition_ = position; }

void Rigidbody::moveRotation(const Quat& rotation) { pendingRotation_ = rotation; }

void Rigidbody::addForce(const Vec3& force) { pendingForce_ += force; }

// Gives 0 for a frozen axis and 1 for a free one. Rotation flags sit three bits higher: with only
// rotationY set, 16 >> 3 is 2, so the result is (1, 0, 1).
Vec3 Rigidbody::freezeMask(bool rotation) const {
  const std::uint32_t bits = rotation ? constraints_ >> 3 : constraints_;
  return {bits & 1u ? 0.f : 1.f, bits & 2u ? 0.f : 1.f, bits & 4u ? 0.f : 1.f};
}

void Rigidbody::applyMotionSettings() {
  btRigidBody& b = *body_;
  if (kinematic_) {
    b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // A plain setActivationState would not leave DISABLE_DEACTIVATION, so a body that was
    // kinematic has to be forced back.
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0);
  }
  // Mass goes in before gravity, because Bullet's setGravity multiplies the acceleration by the
  // body's current mass to get a force.
  applyMassProperties();
  const bool falls = useGravity_ && !kinematic_;
  b.setFlags(falls ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(falls ? toBt(world_->gravity()) : btVector3(0, 0, 0));
  const Vec3 linear = freezeMask(false), angular = freezeMask(true);
  b.setLinearFactor(toBt(linear));
  b.setAngularFactor(toBt(angular));
  // The factors only scale new forces and impulses; speed already built up along a newly frozen
  // axis has to be removed here.
  b.setLinearVelocity(b.getLinearVelocity() * toBt(linear));
  b.setAngularVelocity(b.getAngularVelocity() * toBt(angular));
}

void Rigidbody::applyMassProperties() {
  // Bullet derives a compound's inertia from its bounds, so these must be up to date first.
  compound_->recalculateLocalAabb();
  btVector3 inertia(0, 0, 0);
  if (!kinematic_) compound_->calculateLocalInertia(mass_, inertia);
  body_->setMassProps(kinematic_ ? 0.f : mass_, inertia);
  body_->updateInertiaTensor();
  massChanged_ = false;
}

void Rigidbody::onEnable() { Engine::current().system<PhysicsWorld>().add(*this); }

void Rigidbody::onDisable() {
  if (world_) world_->remove(*this);
}

// world_ is empty once unregistered, so after onDisable has removed the body this does nothing.
void Rigidbody::onDestroy() {
  if (world_) world_->remove(*this);
}

}  // namespace spruce
