/*
 * Drags an object by casting rays from the camera through the pointer. A press that hits this
 * object records its offset from the grab point; fixedUpdate then eases it towards the pointer's
 * point on the plane plus that offset, and lateUpdate eases the camera after it. A release clears
 * isDragging, which stops both, and starts the tweens home.
 */
#include "game/interaction/BrushDragController.h"

#include <cmath>

#include "game/shell/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {

constexpr float kHomeSeconds = 0.6f;

Input& input() { return Engine::current().system<Input>(); }

bool inputBlocked() { return GameManager::Instance()->ForUI; }

}  // namespace

bool DragPlane::raycast(const Ray& ray, float& enter) const {
  const float facing = glm::dot(normal, ray.direction);
  // A ray nearly parallel to the plane would make the division below blow up.
  if (std::abs(facing) < 1e-6f) return false;
  // Solves dot(normal, origin + enter * direction) + distance = 0. With the default plane, an
  // origin at z = -10 and direction (0, 0, 1) give enter = 10.
  enter = -(glm::dot(normal, ray.origin) + distance) / facing;
  return enter > 0.f;
}

void BrushDragController::start() {
  mainCamera = Camera::main();
  originalPosition = transform().position();
}

void BrushDragController::update() {
  const Input& in = input();
  if (in.pointerDown() && !inputBlocked()) grab();
  // Not subject to the input block, so a drag still ends if the UI takes over while the pointer is
  // held.
  if (in.pointerUp()) sendHome();
}

void BrushDragController::grab() {
  const Camera* camera = mainCamera.get();
  if (!camera) return;
  const Ray ray = camera->screenPointToRay(input().pointerPosition());
  RaycastHit hit;
  if (!raycast(ray, hit) || hit.object != &gameObject()) return;
  isDragging = true;
  // Keeping this offset stops the brush from jumping its centre to the pointer when it is grabbed
  // off-centre.
  if (float enter = 0.f; dragPlane.raycast(ray, enter)) dragOffset = transform().position() - ray.at(enter);
  tweens().moveY(transform(), transform().position().y + liftOffset, liftDuration);
}

void BrushDragController::sendHome() {
  isDragging = false;
  tweens().moveTo(transform(), originalPosition, kHomeSeconds).ease(Ease::Linear);
  tweens().rotateTo(transform(), Quat(1.f, 0.f, 0.f, 0.f), kHomeSeconds).ease(Ease::Linear);
}

bool BrushDragController::pointerOnPlane(Vec3& point) const {
  const Camera* camera = mainCamera.get();
  if (!camera) return false;
  const Ray ray = camera->screenPointToRay(input().pointerPosition());
  float enter = 0.f;
  if (!dragPlane.raycast(ray, enter)) return false;
  point = ray.at(enter);
  return true;
}

void BrushDragController::fixedUpdate() {
  if (!isDragging || inputBlocked()) return;
  Vec3 point;
  if (!pointerOnPlane(point)) return;
  const Vec3 target(point.x + dragOffset.x, point.y + dragOffset.y, 0.f);
  // At the default speed of 10, a time of 0.02 s covers a fifth of the remaining gap; the clamp
  // keeps a long frame from overshooting.
  const float t = clamp01(smoothSpeed * static_cast<float>(Engine::current().time().frameTime()));
  const Vec3 position = transform().position();
  transform().setPosition(position + (target - position) * t);
}

Transform* BrushDragController::followingCamera() const {
  Camera* camera = mainCamera.get();
  if (!camera) return nullptr;
  if (const CameraRig* rig = Engine::current().findSystem<CameraRig>(); rig && camera == Camera::main())
    if (VirtualCamera* shot = rig->liveCamera()) return &shot->transform();
  return &camera->transform();
}

void BrushDragController::lateUpdate() {
  if (!cameraFollow || !isDragging) return;
  Transform* camera = followingCamera();
  if (!camera) return;
  const Vec3 brush = transform().position();
  const Vec3 from = camera->position();
  // The camera keeps its own z, so it pans with the brush without closing in on it.
  const Vec3 target(brush.x, brush.y, from.z);
  const float t = clamp01(smoothSpeed * static_cast<float>(Engine::current().time().deltaTime));
  camera->setPosition(from + (target - from) * t);
}

}  // namespace spruce
