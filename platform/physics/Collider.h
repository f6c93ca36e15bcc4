#pragma once
// Collision shapes on game objects. A collider follows its object's world
// pose and scale; under a Rigidbody (on the same object or a parent) it is part
// of that body's shape, otherwise it is a static obstacle that code may move.
// A trigger never pushes anything: it only reports overlaps to the behaviours
// of both objects.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace spruce {

class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

class Collider : public Component, private TransformWatcher {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  // Offset of the shape in the object's local space (scaled with it).
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);
  // The layer ray-cast masks test: the object's.
  int layer() const;
  // The nearest enabled Rigidbody on this object or above it, or null.
  Rigidbody* attachedRigidbody() const;

 protected:
  Collider() = default;
  // Call after a change to the shape's dimensions.
  void markShapeChanged();
  // Takes the shape out of the simulation at once, for data it points into
  // that is about to change.
  void releaseShape();
  // The shape at this world scale (signed, never near zero), without the
  // center offset; null for an empty shape.
  virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) = 0;
  // Triangle meshes cannot move with a dynamic body's shape.
  virtual bool canJoinBody() const { return true; }
  // Completes a ray hit on this collider; `part` is the triangle index the
  // physics library reports for meshes.
  virtual void completeHit(RaycastHit&, int /*part*/, const Vec3& /*rayDirection*/) const {}
  // Where a point of the shape's own space is in the world, as simulated.
  Vec3 shapeToWorld(const Vec3& local) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class TriggerTracker;

  // While registered: tells the world that the collider moved.
  void transformChanged(const Transform& changed) override;

  // The physics world's record of this collider; empty while unregistered.
  PhysicsWorld* world_ = nullptr;
  std::uint64_t id_ = 0;  // registration number, unique per world; 0 while unregistered
  std::size_t slot_ = 0;  // index in the world's list of colliders
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> standalone_;  // used when not part of a body's shape
  bool inWorld_ = false;                           // standalone_ is in the simulation
  Rigidbody* body_ = nullptr;                      // body it is part of, or follows as a standalone
  int childIndex_ = -1;                            // index in body_'s compound shape, -1 if standalone
  Vec3 childPosition_{0.f};
  Quat childRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 shapeScale_{0.f};

  bool trigger_ = false;
  Vec3 center_{0.f};
};

// A box of `size` (full edge lengths) around the center.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vec3& size = Vec3(1.f), const Vec3& center = Vec3(0.f));
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;

 private:
  Vec3 size_;
};

// A sphere; with a non-uniform scale its radius follows the largest axis.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0.f));
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;

 private:
  float radius_;
};

// A capsule along a local axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  enum class Axis { x, y, z };
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, Axis direction = Axis::y,
                           const Vec3& center = Vec3(0.f));
  float radius() const { return radius_; }
  float height() const { return height_; }
  Axis direction() const { return direction_; }
  void setRadius(float radius);
  void setHeight(float height);
  void setDirection(Axis direction);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;

 private:
  float radius_;
  float height_;
  Axis direction_;
};

}  // namespace spruce
