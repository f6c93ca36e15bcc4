/*
 * Keeps targets in a list addressed by index and works out centre and radius afresh on each call.
 * One filter serves both, so the sphere fits the same objects the average is made of.
 */
#include "platform/render/TargetGroup.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"

namespace spruce {

namespace {
// A target that fails this stays in the list and keeps its index.
bool counts(const TargetGroup::Target& t) { return t.object && t.weight > 0.f; }
}  // namespace

void TargetGroup::addTarget(GameObject* object, float weight, float radius) {
  targets_.push_back({Ref<GameObject>(object), weight, radius});
}

const TargetGroup::Target& TargetGroup::target(std::size_t index) const {
  assert(index < targets_.size());
  return targets_[index];
}

void TargetGroup::setTarget(std::size_t index, GameObject* object) {
  assert(index < targets_.size());
  targets_[index].object = Ref<GameObject>(object);
}

void TargetGroup::setWeight(std::size_t index, float weight) {
  assert(index < targets_.size());
  targets_[index].weight = weight;
}

void TargetGroup::setRadius(std::size_t index, float radius) {
  assert(index < targets_.size());
  targets_[index].radius = radius;
}

void TargetGroup::removeTarget(std::size_t index) {
  assert(index < targets_.size());
  // Targets after this one move down an index, so indexes held by callers shift too.
  targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(index));
}

Vec3 TargetGroup::centre() const {
  Vec3 sum{0.f};
  float total = 0.f;
  for (const Target& t : targets_) {
    if (!counts(t)) continue;
    sum += t.object->transform().position() * t.weight;
    total += t.weight;
  }
  // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3.
  return total > 0.f ? sum / total : transform().position();
}

float TargetGroup::radius() const {
  const Vec3 c = centre();
  // With those two targets and radii 1 and 0, the result is max(3 + 1, 1 + 0) = 4.
  float r = 0.f;
  for (const Target& t : targets_)
    if (counts(t)) r = std::max(r, glm::distance(c, t.object->transform().position()) + t.radius);
  return r;
}

}  // namespace spruce
