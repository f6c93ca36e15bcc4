#pragma once
// The physics simulation of one engine. Once per fixed step it mirrors the
// transforms that changed into the simulation, steps it by the fixed delta,
// writes dynamic bodies back to their transforms and reports trigger
// overlaps. Ray casts see the current transforms at any time.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/math/Math.h"

namespace spruce {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;    // the collider's object
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  Vec3 point{0.f};
  Vec3 normal{0.f};  // unit surface normal on the side the ray came from
  float distance = 0.f;
  int triangleIndex = -1;  // mesh colliders: the triangle hit, in index-list order
  Vec2 uv{0.f};            // mesh colliders with UVs: interpolated at the point
};

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void onPhase(FramePhase phase, Engine& engine) override;

  Vec3 gravity() const;
  void setGravity(const Vec3& gravity);

  // The nearest hit within maxDistance on the mask's layers.
  bool raycast(const Ray& ray, float maxDistance, RaycastHit& out, std::uint32_t layerMask = Layers::defaultRaycastMask,
               bool includeTriggers = true);
  // Which colliders a ray may stop at; the others it passes through.
  using ColliderFilter = std::function<bool(const Collider&)>;
  // The nearest hit within maxDistance among the colliders on the mask's layers
  // that `accept` lets through: the first such hit of raycastAll, at the cost of one nearest-hit cast.
  bool raycastWhere(const Ray& ray, float maxDistance, RaycastHit& out, std::uint32_t layerMask,
                    const ColliderFilter& accept, bool includeTriggers = true);
  // Every hit within maxDistance, nearest first.
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance,
                                     std::uint32_t layerMask = Layers::defaultRaycastMask, bool includeTriggers = true);

  // Mirrors every transform changed since the last call into the simulation.
  // Steps and ray casts call it first.
  void syncTransforms();

  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void add(Collider& collider);
  void remove(Collider& collider);
  // The collider's world pose may have changed: the next sync looks at it.
  void moved(Collider& collider);
  // Takes the collider out of the simulation until the next sync places it again.
  void unplace(Collider& collider);
  // Rebuilds the collider's shape at the next sync.
  void reshape(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  // Re-adds a body whose kind (kinematic or dynamic) changed.
  void reinsert(Rigidbody& body);
  void step(float seconds);
  void castRay(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool includeTriggers, bool nearestOnly,
               const ColliderFilter* accept, std::vector<RaycastHit>& hits);

  std::unique_ptr<Impl> impl_;
};

// A ray cast into the current engine's physics world.
bool raycast(const Ray& ray, RaycastHit& out, float maxDistance = std::numeric_limits<float>::infinity(),
             std::uint32_t layerMask = Layers::defaultRaycastMask);

}  // namespace spruce
