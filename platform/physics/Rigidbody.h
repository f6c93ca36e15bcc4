#pragma once
// A simulated body. Its shape is made of the colliders on its object and its
// children. A dynamic body moves under gravity, forces and contacts, and its
// pose is written back to the transform after every fixed step; a kinematic
// body follows its transform (or movePosition / moveRotation) and pushes
// dynamic bodies out of its way.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class btCompoundShape;
class btRigidBody;

namespace spruce {

class Collider;
class PhysicsWorld;

// Axes a body may not move along or turn about (world axes); combine with |.
struct Freeze {
  static constexpr std::uint32_t none = 0;
  static constexpr std::uint32_t positionX = 1u << 0;
  static constexpr std::uint32_t positionY = 1u << 1;
  static constexpr std::uint32_t positionZ = 1u << 2;
  static constexpr std::uint32_t rotationX = 1u << 3;
  static constexpr std::uint32_t rotationY = 1u << 4;
  static constexpr std::uint32_t rotationZ = 1u << 5;
  static constexpr std::uint32_t position = positionX | positionY | positionZ;
  static constexpr std::uint32_t rotation = rotationX | rotationY | rotationZ;
  static constexpr std::uint32_t all = position | rotation;
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  // Kilograms; must be positive.
  void setMass(float mass);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  // A body made dynamic starts from rest.
  void setKinematic(bool kinematic);
  std::uint32_t constraints() const { return constraints_; }
  void setConstraints(std::uint32_t freezeFlags);

  // World units per second.
  Vec3 velocity() const;
  void setVelocity(const Vec3& velocity);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& velocity);

  // Puts the body there at the next fixed step (a kinematic body carries what
  // it meets along).
  void movePosition(const Vec3& position);
  void moveRotation(const Quat& rotation);
  // Newtons, applied during the next fixed step only.
  void addForce(const Vec3& force);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;
  friend class TriggerTracker;

  // Mirrors the settings above into the simulated body.
  void applyMotionSettings();
  void applyMassProperties();
  Vec3 freezeMask(bool rotation) const;

  float mass_ = 1.f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  std::uint32_t constraints_ = Freeze::none;
  Vec3 velocity_{0.f};
  Vec3 angularVelocity_{0.f};
  std::optional<Vec3> pendingPosition_;
  std::optional<Quat> pendingRotation_;
  Vec3 pendingForce_{0.f};

  // The physics world's record of this body; empty while unregistered.
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> parts_;  // in the compound shape's child order
  unsigned long seenVersion_ = 0;
  bool massChanged_ = false;
  // Bumped whenever a part is added, removed or moved within the body, for tests kept while nothing changed.
  int partsRevision_ = 0;
};

}  // namespace spruce
