#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerTracker.h"

namespace spruce {

using bullet::fromBt;
using bullet::toBt;

namespace {

const Vec3 defaultGravity{0.f, -9.81f, 0.f};
constexpr float minimumScale = 1e-4f;

// World scale with every axis kept away from zero: tweens grow objects from
// nothing, and a shape of no size breaks the collision queries.
Vec3 usableScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  for (int i = 0; i < 3; ++i)
    if (std::abs(s[i]) < minimumScale) s[i] = std::copysign(minimumScale, s[i]);
  return s;
}

btTransform standalonePose(const Collider& c) {
  const Transform& t = c.transform();
  return toBt(t.transformPoint(c.center()), t.rotation());
}

// Pose of a body's part in the body's unscaled frame, from the local poses on
// the way up. Unchanged local poses give the same bits, so a moving body does
// not rebuild its shape.
void partPose(const Collider& c, const Rigidbody& body, Vec3& position, Quat& rotation) {
  const Transform& top = body.transform();
  Vec3 p = c.center();
  Quat q{1.f, 0.f, 0.f, 0.f};
  for (const Transform* t = &c.transform(); t != &top; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    q = t->localRotation() * q;
  }
  position = top.lossyScale() * p;
  rotation = q;
}

// Wakes the dynamic bodies whose bounds meet a box.
struct Waker : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (bullet::bodyOf(object) && !object->isStaticOrKinematicObject()) object->activate();
    return true;
  }
};

// The objects whose bounds a ray crosses, with how far along it enters them.
struct RayCandidates : btBroadphaseRayCallback {
  struct Candidate {
    btScalar enter;
    int order;  // the broadphase's number for the object, to break ties the same way every run
    btCollisionObject* object;
    bool operator<(const Candidate& o) const { return enter != o.enter ? enter < o.enter : order < o.order; }
  };
  RayCandidates(const btVector3& from, const btVector3& to) : from(from) {
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = direction.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    btScalar enter = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar a = (proxy->m_aabbMin[i] - from[i]) * m_rayDirectionInverse[i];
      const btScalar b = (proxy->m_aabbMax[i] - from[i]) * m_rayDirectionInverse[i];
      enter = std::max(enter, std::min(a, b));
    }
    found.push_back({enter, proxy->m_uniqueId, static_cast<btCollisionObject*>(proxy->m_clientObject)});
    return true;
  }
  btVector3 from;
  std::vector<Candidate> found;
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl() {
    world.setGravity(toBt(defaultGravity));
    // Static objects are left out of the per-step bounds update; moving one updates its bounds.
    world.setForceUpdateAllAabbs(false);
  }

  // Hits of one ray cast, filtered by layer and trigger flag.
  struct RayQuery : btCollisionWorld::RayResultCallback {
    struct Found {
      Collider* collider;
      btScalar fraction;
      btVector3 normal;
      int part;
    };
    RayQuery(std::uint32_t mask, bool triggers, bool nearestOnly, const ColliderFilter* filter)
        : mask(mask), triggers(triggers), nearestOnly(nearestOnly), filter(filter) {
      // The default ray test against boxes, spheres and capsules misses their surface by up to
      // half a centimetre; this one meets it. Meshes ignore the flag.
      m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool accepts(const Collider& c) const {
      return (mask & Layers::mask(c.layer())) != 0 && (triggers || !c.isTrigger()) && (!filter || (*filter)(c));
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (const Collider* c = bullet::colliderOf(object)) return accepts(*c);
      return bullet::bodyOf(object) != nullptr;  // its parts are told apart per hit
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const int shapeIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = bullet::colliderOf(r.m_collisionObject);
      int part = shapeIndex;
      if (!c) {
        // A body's shape reports which of its parts was hit.
        Rigidbody* body = bullet::bodyOf(r.m_collisionObject);
        if (!body || shapeIndex < 0 || static_cast<std::size_t>(shapeIndex) >= body->parts_.size())
          return m_closestHitFraction;
        c = body->parts_[static_cast<std::size_t>(shapeIndex)];
        part = -1;
        if (!accepts(*c)) return m_closestHitFraction;
      }
      const btVector3 normal = normalInWorldSpace
                                   ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      const Found hit{c, r.m_hitFraction, normal, part};
      // One hit per collider, its nearest (a closed mesh is entered and left).
      auto same =
          std::find_if(found.begin(), found.end(), [&](const Found& f) { return nearestOnly || f.collider == c; });
      if (same == found.end()) {
        found.push_back(hit);
      } else if (hit.fraction < same->fraction) {
        *same = hit;
      }
      // The library skips whatever lies beyond the closest fraction.
      if (nearestOnly) m_closestHitFraction = found.front().fraction;
      return r.m_hitFraction;
    }

    std::uint32_t mask;
    bool triggers;
    bool nearestOnly;
    const ColliderFilter* filter;
    std::vector<Found> found;
  };

  // A registered collider and what the next sync must do about it.
  struct Watch {
    Collider* collider;
    bool reshape;  // its dimensions changed
    bool queued;   // its slot is in `queue`: the sync looks at it
  };

  void sync();
  // Has the next sync look at the collider in this slot.
  void enqueue(std::size_t slot);
  // Has the next sync look at this world's colliders on the transform and below it.
  void enqueueBelow(const Transform& top, const PhysicsWorld& owner);
  void syncBody(Rigidbody& b);
  void syncCollider(Watch& w);
  void place(Collider& c, Rigidbody* body, bool asPart);
  void unplace(Collider& c);
  void moveStandalone(Collider& c);
  void wakeBodiesNear(const btCollisionObject& object);
  void applyPendingMotion();
  void writeBack();
  // Distance along the ray to where it leaves every object's bounds; 0 if it misses them.
  float exitDistance(const Vec3& origin, const Vec3& direction);

  // Declared in the order the simulation needs them built; destroyed in reverse.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  // Their order follows only from what was added and removed when, so the
  // simulation sees everything in the same order every run.
  std::vector<Watch> colliders;
  // Slots of the colliders the next sync looks at (moved, added, reshaped), in no order. A slot
  // may be listed twice or have been emptied since: only watches still queued count.
  std::vector<std::size_t> queue;
  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> triggerList;  // triggers in the simulation
  std::uint64_t nextId = 1;
  // Something besides a transform changed since the last sync (a collider or body came or went,
  // a shape changed); with no transform moved either, a sync has nothing to do.
  bool syncPending = true;
  unsigned long syncedChanges = 0;  // Transform::changeCount() at the end of the last sync
  TriggerTracker triggers;
  std::vector<RaycastHit> scratch;
};

void PhysicsWorld::Impl::sync() {
  // Ray casts come in bursts (a drag fills in between frames, the bot scans a grid): only the
  // first of a burst walks the bodies. Colliders are looked at only once they moved or changed.
  if (!syncPending && syncedChanges == Transform::changeCount()) return;
  for (Rigidbody* b : bodies) syncBody(*b);
  // In the order of the list, so that the simulation sees changes in the same order every run.
  std::sort(queue.begin(), queue.end());
  for (const std::size_t slot : queue) {
    if (slot >= colliders.size() || !colliders[slot].queued) continue;
    colliders[slot].queued = false;
    syncCollider(colliders[slot]);
  }
  queue.clear();
  for (Rigidbody* b : bodies) {
    if (!b->massChanged_) continue;
    b->applyMassProperties();
    if (!b->kinematic_) b->body_->activate();
    world.updateSingleAabb(b->body_.get());
  }
  syncPending = false;
  syncedChanges = Transform::changeCount();
}

void PhysicsWorld::Impl::enqueue(std::size_t slot) {
  Watch& w = colliders[slot];
  if (w.queued) return;
  w.queued = true;
  queue.push_back(slot);
}

void PhysicsWorld::Impl::enqueueBelow(const Transform& top, const PhysicsWorld& owner) {
  for (const Collider* c : top.gameObject().getComponents<Collider>())
    if (c->world_ == &owner) enqueue(c->slot_);
  for (const Transform* child : top.children()) enqueueBelow(*child, owner);
}

void PhysicsWorld::Impl::syncBody(Rigidbody& b) {
  const Transform& t = b.transform();
  if (t.version() == b.seenVersion_) return;
  b.seenVersion_ = t.version();
  const btTransform pose = toBt(t.position(), t.rotation());
  btRigidBody& body = *b.body_;
  body.setWorldTransform(pose);
  // A kinematic body keeps its previous pose: the step derives its velocity from the move.
  if (!b.kinematic_) {
    body.setInterpolationWorldTransform(pose);
    body.activate();
  }
  world.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::syncCollider(Watch& w) {
  Collider& c = *w.collider;
  const Transform& t = c.transform();
  // A transform tells of its parents' moves only while its world pose is
  // cached: reading it keeps every step up to the body watched.
  t.localToWorld();
  Rigidbody* body = c.attachedRigidbody();
  const bool asPart = body && !c.trigger_ && c.canJoinBody();
  const Vec3 scale = usableScale(t);
  if (w.reshape || scale != c.shapeScale_) {
    unplace(c);
    c.shape_.reset();
    c.shapeScale_ = scale;
    c.shape_ = c.makeShape(scale);
    w.reshape = false;
  } else if (body != c.body_ || asPart != (c.childIndex_ >= 0)) {
    unplace(c);
  }
  if (c.childIndex_ >= 0) {
    Vec3 p;
    Quat q;
    partPose(c, *body, p, q);
    if (p == c.childPosition_ && q == c.childRotation_) return;
    c.childPosition_ = p;
    c.childRotation_ = q;
    body->compound_->updateChildTransform(c.childIndex_, toBt(p, q), false);
    body->massChanged_ = true;
  } else if (c.inWorld_) {
    moveStandalone(c);
  } else {
    place(c, body, asPart);
  }
}

void PhysicsWorld::Impl::place(Collider& c, Rigidbody* body, bool asPart) {
  if (!c.shape_) return;
  c.body_ = body;
  if (asPart) {
    partPose(c, *body, c.childPosition_, c.childRotation_);
    body->compound_->addChildShape(toBt(c.childPosition_, c.childRotation_), c.shape_.get());
    c.childIndex_ = static_cast<int>(body->parts_.size());
    body->parts_.push_back(&c);
    body->massChanged_ = true;
    return;
  }
  if (!c.standalone_) {
    c.standalone_ = std::make_unique<btCollisionObject>();
    bullet::tag(*c.standalone_, c);
  }
  btCollisionObject& o = *c.standalone_;
  o.setCollisionShape(c.shape_.get());
  o.setWorldTransform(standalonePose(c));
  o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                      (c.trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  // The simulation never pairs a trigger with anything: its overlaps are tested apart.
  if (c.trigger_) {
    world.addCollisionObject(&o, btBroadphaseProxy::SensorTrigger, 0);
  } else {
    world.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
  o.forceActivationState(ISLAND_SLEEPING);
  c.inWorld_ = true;
  if (c.trigger_) triggerList.push_back(&c);
  // A collider that follows a body must not collide with it.
  if (body) body->body_->setIgnoreCollisionCheck(&o, true);
  if (!c.trigger_) wakeBodiesNear(o);
}

void PhysicsWorld::Impl::unplace(Collider& c) {
  triggers.forgetTests();
  if (c.childIndex_ >= 0) {
    Rigidbody& b = *c.body_;
    const auto i = static_cast<std::size_t>(c.childIndex_);
    // The compound shape moves its last child into the gap; the parts list follows.
    b.compound_->removeChildShapeByIndex(c.childIndex_);
    b.parts_[i] = b.parts_.back();
    b.parts_.pop_back();
    if (i < b.parts_.size()) b.parts_[i]->childIndex_ = static_cast<int>(i);
    b.massChanged_ = true;
    c.childIndex_ = -1;
  } else if (c.inWorld_) {
    btCollisionObject& o = *c.standalone_;
    if (c.body_) c.body_->body_->setIgnoreCollisionCheck(&o, false);
    if (!c.trigger_) wakeBodiesNear(o);
    world.removeCollisionObject(&o);
    c.inWorld_ = false;
    std::erase(triggerList, &c);
  }
  c.body_ = nullptr;
}

void PhysicsWorld::Impl::moveStandalone(Collider& c) {
  btCollisionObject& o = *c.standalone_;
  const btTransform pose = standalonePose(c);
  if (pose == o.getWorldTransform()) return;
  // Bodies resting on a moved obstacle, or in its new place, must not stay asleep.
  if (!c.trigger_) wakeBodiesNear(o);
  o.setWorldTransform(pose);
  world.updateSingleAabb(&o);
  if (!c.trigger_) wakeBodiesNear(o);
}

void PhysicsWorld::Impl::wakeBodiesNear(const btCollisionObject& object) {
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  const btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  Waker waker;
  broadphase.aabbTest(low - slack, high + slack, waker);
}

void PhysicsWorld::Impl::applyPendingMotion() {
  for (Rigidbody* b : bodies) {
    if (b->pendingPosition_ || b->pendingRotation_) {
      Transform& t = b->transform();
      t.setPositionAndRotation(b->pendingPosition_.value_or(t.position()), b->pendingRotation_.value_or(t.rotation()));
      b->pendingPosition_.reset();
      b->pendingRotation_.reset();
    }
    if (b->pendingForce_ != Vec3(0.f)) {
      if (!b->kinematic_) {
        b->body_->applyCentralForce(toBt(b->pendingForce_));
        b->body_->activate();
      }
      b->pendingForce_ = Vec3(0.f);
    }
  }
}

void PhysicsWorld::Impl::writeBack() {
  for (Rigidbody* b : bodies) {
    if (b->kinematic_ || !b->body_->isActive()) continue;
    const btTransform& pose = b->body_->getWorldTransform();
    Transform& t = b->transform();
    t.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
    b->seenVersion_ = t.version();
  }
}

float PhysicsWorld::Impl::exitDistance(const Vec3& origin, const Vec3& direction) {
  btVector3 low, high;
  broadphase.getBroadphaseAabb(low, high);
  float enter = 0.f, exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = low[axis], hi = high[axis], o = origin[axis], d = direction[axis];
    if (d == 0.f) {
      if (o < lo || o > hi) return 0.f;
      continue;
    }
    const float a = (lo - o) / d, b = (hi - o) / d;
    enter = std::max(enter, std::min(a, b));
    exit = std::min(exit, std::max(a, b));
  }
  return exit < enter ? 0.f : exit + 1.f;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Normally empty: objects are destroyed before systems. Leave nothing pointing here.
  for (Impl::Watch& w : impl_->colliders) {
    w.collider->transform().removeWatcher(*w.collider);
    impl_->unplace(*w.collider);
    w.collider->world_ = nullptr;
    w.collider->id_ = 0;
  }
  for (Rigidbody* b : impl_->bodies) {
    impl_->world.removeRigidBody(b->body_.get());
    b->body_.reset();
    b->compound_.reset();
    b->parts_.clear();
    b->world_ = nullptr;
  }
}

void PhysicsWorld::onPhase(FramePhase phase, Engine& engine) {
  if (phase == FramePhase::FixedStep) step(static_cast<float>(engine.time().fixedDeltaTime));
}

void PhysicsWorld::step(float seconds) {
  Impl& m = *impl_;
  m.applyPendingMotion();
  m.sync();
  // No sub-stepping: one simulation step per fixed step, the same every run.
  m.world.stepSimulation(seconds, 0, seconds);
  m.writeBack();
  // Colliders that follow the bodies just moved (triggers, meshes) catch up.
  m.sync();
  m.triggers.update(m.world, m.triggerList);
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vec3& gravity) {
  impl_->world.setGravity(toBt(gravity));
  // The library updates awake bodies only.
  for (Rigidbody* b : impl_->bodies) b->applyMotionSettings();
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::add(Collider& c) {
  assert(!c.world_);
  impl_->syncPending = true;
  c.world_ = this;
  c.id_ = impl_->nextId++;
  c.slot_ = impl_->colliders.size();
  impl_->colliders.push_back({&c, true, false});
  impl_->enqueue(c.slot_);
  c.transform().addWatcher(c);
}

void PhysicsWorld::remove(Collider& c) {
  impl_->syncPending = true;
  c.transform().removeWatcher(c);
  impl_->unplace(c);
  impl_->triggers.forget(c);
  auto& list = impl_->colliders;
  list[c.slot_] = list.back();
  list[c.slot_].collider->slot_ = c.slot_;
  list.pop_back();
  // The last collider moved into the gap: if it was waiting for the sync, it waits in its new slot.
  if (c.slot_ < list.size() && list[c.slot_].queued) impl_->queue.push_back(c.slot_);
  c.world_ = nullptr;
  c.id_ = 0;
}

void PhysicsWorld::moved(Collider& c) { impl_->enqueue(c.slot_); }

void PhysicsWorld::unplace(Collider& c) {
  impl_->syncPending = true;
  impl_->unplace(c);
  impl_->enqueue(c.slot_);
}

void PhysicsWorld::reshape(Collider& c) {
  impl_->syncPending = true;
  impl_->colliders[c.slot_].reshape = true;
  impl_->enqueue(c.slot_);
}

void PhysicsWorld::add(Rigidbody& b) {
  assert(!b.world_);
  impl_->syncPending = true;
  b.world_ = this;
  b.compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get());
  b.body_ = std::make_unique<btRigidBody>(info);
  bullet::tag(*b.body_, b);
  const Transform& t = b.transform();
  const btTransform pose = toBt(t.position(), t.rotation());
  b.body_->setWorldTransform(pose);
  b.body_->setInterpolationWorldTransform(pose);
  b.seenVersion_ = t.version();
  b.body_->setLinearVelocity(toBt(b.velocity_));
  b.body_->setAngularVelocity(toBt(b.angularVelocity_));
  b.applyMotionSettings();
  impl_->world.addRigidBody(b.body_.get());
  impl_->bodies.push_back(&b);
  // The colliders below it may now be its parts, or follow it.
  impl_->enqueueBelow(t, *this);
}

void PhysicsWorld::remove(Rigidbody& b) {
  impl_->syncPending = true;
  // Its colliders look for another body, or stand alone.
  for (std::size_t slot = 0; slot < impl_->colliders.size(); ++slot)
    if (impl_->colliders[slot].collider->body_ == &b) {
      impl_->unplace(*impl_->colliders[slot].collider);
      impl_->enqueue(slot);
    }
  b.velocity_ = fromBt(b.body_->getLinearVelocity());
  b.angularVelocity_ = fromBt(b.body_->getAngularVelocity());
  impl_->world.removeRigidBody(b.body_.get());
  b.body_.reset();
  b.compound_.reset();
  b.parts_.clear();
  std::erase(impl_->bodies, &b);
  b.world_ = nullptr;
}

void PhysicsWorld::reinsert(Rigidbody& b) {
  btRigidBody& body = *b.body_;
  impl_->world.removeRigidBody(&body);
  if (!b.kinematic_) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  body.setInterpolationWorldTransform(body.getWorldTransform());
  b.applyMotionSettings();
  impl_->world.addRigidBody(&body);
}

void PhysicsWorld::castRay(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool includeTriggers,
                           bool nearestOnly, const ColliderFilter* accept, std::vector<RaycastHit>& hits) {
  hits.clear();
  const float length = glm::length(ray.direction);
  if (!(maxDistance > 0.f) || !(length > 0.f) || impl_->colliders.empty()) return;
  impl_->sync();
  const Vec3 direction = ray.direction / length;
  // An endless ray stops where the world's bounds do: a finite end keeps distances precise.
  const float reach = std::min(maxDistance, impl_->exitDistance(ray.origin, direction));
  if (!(reach > 0.f)) return;
  const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + direction * reach);
  RayCandidates candidates(from, to);
  impl_->broadphase.rayTest(from, to, candidates);
  // Nearest bounds first, so that a nearest-only cast stops at the first
  // bounds that start beyond its best hit.
  std::sort(candidates.found.begin(), candidates.found.end());
  Impl::RayQuery query(layerMask, includeTriggers, nearestOnly, accept);
  const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
  for (const auto& c : candidates.found) {
    if (nearestOnly && !query.found.empty() && c.enter > query.m_closestHitFraction * reach) break;
    if (!query.needsCollision(c.object->getBroadphaseHandle())) continue;
    btCollisionWorld::rayTestSingle(fromPose, toPose, c.object, c.object->getCollisionShape(),
                                    c.object->getWorldTransform(), query);
  }
  for (const auto& found : query.found) {
    RaycastHit hit;
    hit.collider = found.collider;
    hit.object = &found.collider->gameObject();
    hit.rigidbody = found.collider->body_;
    hit.distance = found.fraction * reach;
    hit.point = ray.origin + direction * hit.distance;
    const Vec3 normal = fromBt(found.normal);
    if (glm::dot(normal, normal) > 0.f) hit.normal = glm::normalize(normal);
    found.collider->completeHit(hit, found.part, direction);
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id_ < b.collider->id_;
  });
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit& out, std::uint32_t layerMask,
                           bool includeTriggers) {
  castRay(ray, maxDistance, layerMask, includeTriggers, true, nullptr, impl_->scratch);
  if (impl_->scratch.empty()) return false;
  out = impl_->scratch.front();
  return true;
}

bool PhysicsWorld::raycastWhere(const Ray& ray, float maxDistance, RaycastHit& out, std::uint32_t layerMask,
                                const ColliderFilter& accept, bool includeTriggers) {
  castRay(ray, maxDistance, layerMask, includeTriggers, true, &accept, impl_->scratch);
  if (impl_->scratch.empty()) return false;
  out = impl_->scratch.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                 bool includeTriggers) {
  std::vector<RaycastHit> hits;
  castRay(ray, maxDistance, layerMask, includeTriggers, false, nullptr, hits);
  return hits;
}

bool raycast(const Ray& ray, RaycastHit& out, float maxDistance, std::uint32_t layerMask) {
  return Engine::current().system<PhysicsWorld>().raycast(ray, maxDistance, out, layerMask);
}

}  // namespace spruce
