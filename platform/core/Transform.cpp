/*
 * Keeps a tree of local poses and works out world matrices only when they are read. Setters store
 * local values, then invalidate() tells watchers and marks the subtree dirty; localToWorld()
 * rebuilds from the parent chain. World-space setters first convert into the parent's space.
 * Changes of scale or structure are also counted up through the ancestors.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace spruce {

void Transform::invalidate() {
  // The counters and this transform's watchers advance even if it is already dirty; descendants
  // are reached only when it was clean.
  ++version_;
  ++changes_;
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->transformChanged(*this);
  if (worldDirty_) return;  // a dirty transform's subtree is already dirty
  worldDirty_ = true;
  for (Transform* c : children_) c->invalidate();
}

void Transform::addWatcher(TransformWatcher& watcher) {
  // The link lives in the watcher itself, so a watcher can be in only one list at a time. The
  // newest is told first.
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Transform::removeWatcher(TransformWatcher& watcher) {
  // Walks the links rather than the watchers, so removing the first needs no special case. An
  // unknown watcher changes nothing.
  for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_)
    if (*at == &watcher) {
      *at = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
}

void Transform::noteTreeChange() {
  // Counting on every ancestor lets a holder of any of them notice a change below it by comparing
  // one number.
  for (Transform* t = this; t; t = t->parent_) ++t->treeVersion_;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  invalidate();
}

void Transform::setLocalRotation(const Quat& q) {
  // Kept at unit length, which mat4_cast needs to give a pure rotation.
  localRotation_ = glm::normalize(q);
  invalidate();
}

void Transform::setLocalScale(const Vec3& s) {
  // Compared before the assignment, so setting the same scale again does not count as a tree
  // change.
  if (s != localScale_) noteTreeChange();
  localScale_ = s;
  invalidate();
}

const Mat4& Transform::localToWorld() const {
  if (worldDirty_) {
    // Scale applies first, then rotation, then translation: with scale 2, a quarter turn about z
    // and position (5,0,0), the point (1,0,0) becomes (5,2,0).
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.f), localScale_);
    // The recursion cleans every ancestor first, so a clean transform never sits under a dirty
    // one; invalidate() relies on that to stop early.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate for a rotated
// child of an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::setPosition(const Vec3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's is undone from the left: 120 degrees
  // wanted under a parent at 90, about the same axis, stores 30.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  if (parent_) {
    localPosition_ = parent_->inverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  // One call for both fields, so watchers hear of the move once.
  invalidate();
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.f));
}

// The zero fourth component leaves out translation but keeps rotation and scale.
Vec3 Transform::transformVector(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 0.f)); }

Vec3 Transform::inverseTransformVector(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 0.f));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  parent_->noteTreeChange();
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents endless.
  assert(!parent || (parent != this && !parent->isChildOf(*this)));
  // The world pose must be read before detaching, while the old parent still shapes it.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  noteTreeChange();
  worldDirty_ = false;  // force the subtree to be invalidated below
  if (keepWorldPose) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.f);
    // World scale 2 under a parent scale of 4 stores 0.5; an axis the parent flattens to 0 stores
    // 0 instead of dividing by it.
    localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.f,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0.f,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0.f);
  }
  invalidate();
  owner_.onParentChanged();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return owner_.rootIndex();
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // Clamped after removal, so the size is the last slot: among three siblings, index 9 becomes 2.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  noteTreeChange();
}

Transform* Transform::find(const std::string& path) const {
  const Transform* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    // Each part is matched against direct children only, and the first match wins. An empty part,
    // as after a trailing slash, looks for a child with an empty name.
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

bool Transform::isChildOf(const Transform& other) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

}  // namespace spruce
