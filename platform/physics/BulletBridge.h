#pragma once
// Conversions between the engine's math types and the physics library's, and
// the tags that lead from a simulated object back to its component. Private
// to the physics module.
#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"

namespace spruce {

class Collider;
class Rigidbody;

namespace bullet {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

// Stored in a simulated object's user index, next to the owner in its user pointer.
enum Owner : int { ownerNone = 0, ownerCollider = 1, ownerBody = 2 };

inline void tag(btCollisionObject& object, Collider& owner) {
  object.setUserPointer(&owner);
  object.setUserIndex(ownerCollider);
}
inline void tag(btCollisionObject& object, Rigidbody& owner) {
  object.setUserPointer(&owner);
  object.setUserIndex(ownerBody);
}
inline Collider* colliderOf(const btCollisionObject* object) {
  return object->getUserIndex() == ownerCollider ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}
inline Rigidbody* bodyOf(const btCollisionObject* object) {
  return object->getUserIndex() == ownerBody ? static_cast<Rigidbody*>(object->getUserPointer()) : nullptr;
}

}  // namespace bullet
}  // namespace spruce
