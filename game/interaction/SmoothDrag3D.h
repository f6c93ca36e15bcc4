#pragma once
// Lifts loose props: a press on a rigid body in the draggable layers picks it
// up; it rises a little and follows the pointer by velocity, so it still
// collides, pulled back to the depth it was picked at; at the release it flies
// back to where and how it was picked up and stays there, kinematic. One per
// scene; it acts on other objects' bodies, not on its own object.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class Camera;
class ParticleEffect;
class Rigidbody;

class SmoothDrag3D : public Behaviour {
 public:
  // Set before its first frame.
  inline static std::shared_ptr<SmoothDrag3D> instance;

  Ref<Camera> mainCamera;
  Ref<Rigidbody> selectedObject;
  // From the camera's position to the grab point, at the press.
  float distance = 0.f;
  bool isDragging = false;
  // The held body's world pose at the press.
  Vec3 initialPosition{0.f};
  Quat initialRotation{1.f, 0.f, 0.f, 0.f};
  // Body position minus grab point.
  Vec3 dragOffset{0.f};
  // The pointer's point at depth `distance` minus the body position, at the press.
  Vec3 initialMouseOffset{0.f};
  // Velocity per unit of distance to the target.
  float smoothSpeed = 10.f;
  // World units the body rises at the press.
  float liftOffset = 0.5f;
  // Only colliders on these layers can be picked.
  std::uint32_t draggableLayer = Layers::mask(Layers::defaultLayer);
  // Plays while a body is held.
  Ref<ParticleEffect> particle;

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  void pick();
  void drop();
};

}  // namespace spruce
