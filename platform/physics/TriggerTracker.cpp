/*
 * Finds which colliders each trigger overlaps and tells both objects of a pair whether the overlap
 * is new or continuing. An update gathers candidates by bounds, tests their shapes, reduces the
 * finds to a sorted list of unique pairs and compares it with the previous update's list. Events
 * go out only after the new list is stored.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace spruce {
namespace {

// Every simulated object whose bounds meet a box.
struct BoundsQuery : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<btCollisionObject*> found;
};

// Whether two objects touch or overlap; for a body, which parts of its shape do.
struct TouchQuery : btCollisionWorld::ContactResultCallback {
  explicit TouchQuery(const btCollisionObject* body) : body(body) {}
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                           const btCollisionObjectWrapper*, int, int secondIndex) override {
    // Points just outside the surface are reported too; they are not an overlap.
    if (point.getDistance() > 0) return 0;
    touching = true;
    // Bullet may report the two objects in either order, so the index is taken from the body's
    // side. Several contact points can list one part repeatedly; update() removes the duplicates.
    if (body) parts.push_back(first->getCollisionObject() == body ? firstIndex : secondIndex);
    return 0;
  }
  const btCollisionObject* body;
  bool touching = false;
  std::vector<int> parts;
};

}  // namespace

// Reuses the last answer while neither object's transform has changed, and otherwise runs the
// exact test. Either way the result goes into `now`, which the next update looks up.
bool TriggerTracker::touching(btCollisionWorld& world, btCollisionObject& self, btCollisionObject& other,
                              TestMap& now) {
  const auto key = std::make_pair(&self, &other);
  const btTransform& a = self.getWorldTransform();
  const btTransform& b = other.getWorldTransform();
  if (const auto kept = tested_.find(key); kept != tested_.end() && kept->second.first == a && kept->second.second == b)
    return now.emplace(key, kept->second).first->second.touching;
  TouchQuery touch(nullptr);
  world.contactPairTest(&self, &other, touch);
  now.emplace(key, Tested{a, b, touch.touching});
  return touch.touching;
}

void TriggerTracker::findOverlaps(btCollisionWorld& world, Collider& trigger, std::vector<Pair>& out, TestMap& now) {
  btCollisionObject* self = trigger.standalone_.get();
  btVector3 low, high;
  self->getCollisionShape()->getAabb(self->getWorldTransform(), low, high);
  BoundsQuery near;
  world.getBroadphase()->aabbTest(low, high, near);

  auto add = [&](Collider& other) {
    // The parts of one object, or of one body, do not trigger each other.
    if (&other.gameObject() == &trigger.gameObject()) return;
    // Two colliders without a body both hold null here, which must not count as sharing one.
    if (trigger.body_ && trigger.body_ == other.body_) return;
    Pair pair{trigger.id_, other.id_, &trigger, &other};
    // Ordering by id makes both finds of two overlapping triggers equal: 9 meeting 4 and 4 meeting
    // 9 both give (4, 9). The pointers swap along, so a still belongs to first.
    if (pair.first > pair.second) {
      std::swap(pair.first, pair.second);
      std::swap(pair.a, pair.b);
    }
    out.push_back(pair);
  };
  for (btCollisionObject* object : near.found) {
    if (object == self) continue;
    if (Collider* other = bullet::colliderOf(object)) {
      if (touching(world, *self, *object, now)) add(*other);
    } else if (Rigidbody* body = bullet::bodyOf(object)) {
      TouchQuery touch(object);
      world.contactPairTest(self, object, touch);
      for (int part : touch.parts)
        if (part >= 0 && static_cast<std::size_t>(part) < body->parts_.size()) add(*body->parts_[part]);
    }
  }
}

void TriggerTracker::update(btCollisionWorld& world, const std::vector<Collider*>& triggers) {
  std::vector<Pair> found;
  TestMap tests;
  for (Collider* c : triggers) findOverlaps(world, *c, found, tests);
  tested_ = std::move(tests);
  // unique() needs equal pairs side by side, and the next update's binary search relies on the
  // order.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());

  // Handlers may disable or remove colliders: the events are settled first,
  // and both colliders are kept in memory until delivered.
  struct Delivery {
    Pair pair;
    bool entered;
    std::shared_ptr<Component> keepA, keepB;
  };
  std::vector<Delivery> deliveries;
  deliveries.reserve(found.size());
  // Looks in the previous list, so it must run before current_ is replaced: with (4, 9) before and
  // (4, 9), (4, 12) now, the first stays and the second enters.
  for (const Pair& p : found)
    deliveries.push_back(
        {p, !std::binary_search(current_.begin(), current_.end(), p), p.a->sharedFromThis(), p.b->sharedFromThis()});
  current_ = std::move(found);

  for (const Delivery& d : deliveries) {
    const Pair& p = d.pair;
    auto send = [&](Collider& to, Collider& other) {
      // A handler may have ended either side since the pair was found.
      const bool live =
          p.a->id_ == p.first && p.b->id_ == p.second && p.a->isActiveAndEnabled() && p.b->isActiveAndEnabled();
      // Checked again before each side's turn: if the first side's handlers disable either
      // collider, the second side hears nothing.
      if (!live) return;
      to.gameObject().sendToBehaviours([&](Behaviour& b) {
        if (d.entered) {
          b.onTriggerEnter(other);
        } else {
          b.onTriggerStay(other);
        }
      });
    };
    send(*p.a, *p.b);
    send(*p.b, *p.a);
  }
}

// Drops the collider's pairs, so meeting the same partner again counts as entering. Erasing keeps
// the rest sorted.
void TriggerTracker::forget(const Collider& collider) {
  std::erase_if(current_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

}  // namespace spruce
