/*
 * Picks a body by raycast at the press, steers it by velocity in fixedUpdate(), and tweens it back
 * to its recorded pose at the release. The pointer's press and release are read in update(), while
 * selectedObject and isDragging carry the drag over to the physics step. Nothing can be picked or
 * steered without mainCamera, which start() looks up.
 */
#include "game/interaction/SmoothDrag3D.h"

#include <glm/geometric.hpp>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {

constexpr float kLiftSeconds = 0.2f;
constexpr float kReturnSeconds = 0.6f;

Input& input() { return Engine::current().system<Input>(); }

}  // namespace

void SmoothDrag3D::start() {
  instance = std::static_pointer_cast<SmoothDrag3D>(sharedFromThis());
  mainCamera = Camera::main();
}

void SmoothDrag3D::update() {
  const Input& in = input();
  if (in.pointerDown()) pick();
  if (in.pointerUp() && isDragging) drop();
}

void SmoothDrag3D::pick() {
  const Camera* camera = mainCamera.get();
  if (!camera) return;
  const Vec2 pointer = input().pointerPosition();
  RaycastHit hit;
  if (!raycast(camera->screenPointToRay(pointer), hit, std::numeric_limits<float>::infinity(), draggableLayer) ||
      !hit.rigidbody)
    return;
  if (particle) particle->play();
  Rigidbody& body = *hit.rigidbody;
  Transform& t = body.transform();
  selectedObject = &body;
  initialPosition = t.position();
  initialRotation = t.rotation();
  distance = glm::distance(camera->transform().position(), hit.point);
  // Gravity would pull against the steering, and a kinematic body does not move by its velocity,
  // so both are off during the drag. The second call also frees a body that an earlier drop() left
  // kinematic.
  body.setUseGravity(false);
  body.setKinematic(false);
  isDragging = true;
  dragOffset = t.position() - hit.point;
  initialMouseOffset = camera->screenToWorldPoint(Vec3(pointer, distance)) - t.position();
  tweens().moveY(t, t.position().y + liftOffset, kLiftSeconds);
}

void SmoothDrag3D::fixedUpdate() {
  Rigidbody* body = selectedObject.get();
  const Camera* camera = mainCamera.get();
  if (!isDragging || !body || !camera) return;
  const Vec3 p = camera->screenPointToRay(input().pointerPosition()).at(distance);
  const Vec3 at = body->transform().position();
  // Speed is proportional to the remaining gap, so the body slows as it arrives: with smoothSpeed
  // 10, a gap of 0.3 gives 3 units per second. z ignores the pointer and aims at the depth
  // recorded at the press.
  body->setVelocity(smoothSpeed * Vec3(p.x + dragOffset.x - initialMouseOffset.x - at.x,
                                       p.y + dragOffset.y - initialMouseOffset.y - at.y, initialPosition.z - at.z));
}

void SmoothDrag3D::drop() {
  if (Rigidbody* body = selectedObject.get()) {
    if (particle) particle->stop();
    body->setUseGravity(false);
    // Kinematic, the body is left to the two tweens, and collisions cannot push it off its way
    // back.
    body->setKinematic(true);
    body->setVelocity(Vec3(0.f));
    tweens().moveTo(body->transform(), initialPosition, kReturnSeconds).ease(Ease::Linear);
    tweens().rotateTo(body->transform(), initialRotation, kReturnSeconds).ease(Ease::Linear);
    selectedObject.reset();
  }
  isDragging = false;
}

}  // namespace spruce
