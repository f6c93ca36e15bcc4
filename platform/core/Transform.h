#pragma once
// Position, rotation and scale of an object relative to its parent, with the
// world pose derived on demand and cached until something above it moves.
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace spruce {

class GameObject;
class Transform;

// Told of every bump of a watched transform's version, so that a cache of
// many poses can refresh the few that moved instead of comparing them all.
// The same version rules hold: a change above the transform is told only
// while its world pose is cached, so read the pose when handling one.
class TransformWatcher {
 public:
  virtual void transformChanged(const Transform& changed) = 0;

 protected:
  TransformWatcher() = default;
  ~TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;

 private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;  // the transform's next watcher
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  // World scale, ignoring any shear from rotated, non-uniformly scaled parents.
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  // Sets position and rotation together (one cache invalidation).
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * axis::forward; }
  Vec3 back() const { return -forward(); }
  Vec3 up() const { return rotation() * axis::up; }
  Vec3 down() const { return -up(); }
  Vec3 right() const { return rotation() * axis::right; }
  Vec3 left() const { return -right(); }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
  Vec3 transformVector(const Vec3& local) const;
  Vec3 inverseTransformVector(const Vec3& world) const;

  Transform* parent() const { return parent_; }
  // Re-parents under `parent` (nullptr: a root of its scene). With
  // keepWorldPose the object stays where it is on screen.
  void setParent(Transform* parent, bool keepWorldPose = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Child at a '/'-separated path of names below this transform.
  Transform* find(const std::string& path) const;
  bool isChildOf(const Transform& other) const;

  // Bumped on every change to this transform's local pose, and when a change
  // above it dirties its cached world pose (not on every such change: a dirty
  // subtree is not walked again until its world pose is read).
  unsigned long version() const { return version_; }
  // Bumped whenever any transform's version is, in any engine: unchanged, no
  // transform has moved, so a cache of poses needs no walk over them.
  static unsigned long changeCount() { return changes_; }
  // A watcher watches one transform at a time and must stop before either goes.
  void addWatcher(TransformWatcher& watcher);
  void removeWatcher(TransformWatcher& watcher);
  // Bumped whenever the shape of the subtree under (and including) this
  // transform changes: an object in it is made, destroyed, activated,
  // deactivated, re-parented into or out of it or moved among its siblings; a
  // component in it is added, destroyed, enabled or goes live or dormant; or a
  // local scale in it changes. Unchanged, a cache of what the subtree shows
  // (the UI's draw list below a canvas) is still right.
  unsigned long treeVersion() const { return treeVersion_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Component;
  void invalidate();
  // Bumps the tree version of this transform and every one above it.
  void noteTreeChange();
  void detachFromParent();

  GameObject& owner_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_{1.f};
  mutable bool worldDirty_ = true;
  unsigned long version_ = 0;
  TransformWatcher* watchers_ = nullptr;  // first of a list linked through the watchers
  unsigned long treeVersion_ = 0;
  static inline unsigned long changes_ = 0;
};

}  // namespace spruce
