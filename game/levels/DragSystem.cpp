/*
 * A press stores the key's world position and its local offset from the pointer and turns gravity
 * off; drags steer the rigid body to the pointer plus that offset; release turns gravity on and
 * puts the key back. ClickBlocker or the game's ForUI flag suspends all three handlers. A press
 * also hides the level's Tetorial1 and Finaltetorial objects.
 */
#include "game/levels/DragSystem.h"

#include <glm/common.hpp>

#include "game/levels/Level6Handler.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/ColliderPointerEvents.h"

namespace spruce {

namespace {

// Treats a destroyed level as no level, so callers need only a null test.
Level6Handler* level() {
  Level6Handler* l = Level6Handler::instance.get();
  return l && !l->isDestroyed() ? l : nullptr;
}

void hide(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) o->setActive(false);
}

}  // namespace

void DragSystem::awake() { Engine::current().system<ColliderPointerEvents>(); }

void DragSystem::start() {
  mainCamera = Camera::main();
  rb = gameObject().getComponent<Rigidbody>();
  if (!rb) logError("Rigidbody is missing on ", gameObject().name());
  if (!mainCamera) logError("Main Camera is not found in the scene!");
}

bool DragSystem::blocked() const { return ClickBlocker || GameManager::Instance()->ForUI; }

Vec3 DragSystem::localPointerPoint() const {
  const Camera* camera = mainCamera.get();
  // Without a camera this position is used as it is, so the offset comes out as zero and a drag
  // leaves the key in place.
  Vec3 world = transform().position();
  if (camera) {
    const float depth = camera->worldToScreenPoint(world).z;
    world = camera->screenToWorldPoint(Vec3(Engine::current().system<Input>().pointerPosition(), depth));
  }
  const Transform* parent = transform().parent();
  return parent ? parent->inverseTransformPoint(world) : world;
}

void DragSystem::onPointerPress() {
  if (blocked()) return;
  Level6Handler* l = level();
  // The sound is for keys pulled while the level's FinalBoxCollider object is absent or inactive;
  // with no level it does not play.
  if (l && !(l->FinalBoxCollider && l->FinalBoxCollider->activeSelf()))
    shell::playEffect(&SoundManager::KeyboardKeysPullingOut);
  InitialPOS = transform().position();
  isDragging = true;
  if (Rigidbody* body = rb.get()) body->setUseGravity(false);
  offset = transform().localPosition() - localPointerPoint();
  if (l) {
    hide(l->Tetorial1);
    hide(l->Finaltetorial);
  }
}

void DragSystem::onPointerDrag() {
  if (blocked() || !isDragging) return;
  const Vec3 p = localPointerPoint();
  float z = p.z + offset.z;
  // The limits apply after the offset is added: with limits of -0.5 and 0.5, a pointer z of 0.4
  // and an offset of 0.3 give 0.7, which is held at 0.5.
  if (ClampEnabled) z = glm::clamp(z, minClampZ, maxClampZ);
  Rigidbody* body = rb.get();
  if (!body) return;
  const Vec3 target(p.x + offset.x, p.y + offset.y, z);
  const Transform* parent = transform().parent();
  // The target is in the parent's space, while movePosition() is given world coordinates.
  body->movePosition(parent ? parent->transformPoint(target) : target);
}

void DragSystem::onPointerRelease() {
  if (blocked()) return;
  isDragging = false;
  if (Rigidbody* body = rb.get()) {
    body->setUseGravity(true);
    // A move asked for by the last drag must not carry the key off again.
    body->movePosition(InitialPOS);
  }
  transform().setPosition(InitialPOS);
}

}  // namespace spruce
