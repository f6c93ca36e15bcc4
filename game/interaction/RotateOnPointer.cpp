/*
 * Switches a spin on and off from pointer events and applies it in update() while isRotating is
 * set. The effect and the sound loop go on and off as a pair, and Soundplay records that they are
 * on, so a repeated press starts nothing twice. The spin does not depend on them: a pivot without
 * a child still gets its turn, without effect or sound.
 */
#include "game/interaction/RotateOnPointer.h"

#include "game/shell/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace spruce {

GameObject* RotateOnPointer::effect() const {
  GameObject* pivot = pivotPoint.get();
  if (!pivot || pivot->transform().childCount() == 0) return nullptr;
  return &pivot->transform().child(0)->gameObject();
}

void RotateOnPointer::onPointerDown(const PointerEvent&) {
  if (GameObject* shown = effect(); shown && !Soundplay) {
    shown->setActive(true);
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayLoop(sounds->ToiletBrush);
    Soundplay = true;
  }
  isRotating = true;
}

void RotateOnPointer::onPointerUp(const PointerEvent&) {
  if (GameObject* shown = effect(); shown && Soundplay) {
    shown->setActive(false);
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->StopLoop();
    Soundplay = false;
  }
  isRotating = false;
}

void RotateOnPointer::update() {
  GameObject* pivot = pivotPoint.get();
  if (!isRotating || !pivot) return;
  deltaTimeFactor = static_cast<float>(Engine::current().time().unscaledDeltaTime);
  const Quat turn = glm::angleAxis(glm::radians(deltaTimeFactor * rotationSpeed), axis::up);
  const Vec3 centre = pivot->transform().position();
  Transform& self = transform();
  // Turning the offset from the centre keeps the radius, and the same turn on the rotation keeps
  // the same side towards the pivot. At 100 degrees per second a 0.02 s frame turns both by 2
  // degrees.
  self.setPositionAndRotation(centre + turn * (self.position() - centre), turn * self.rotation());
}

}  // namespace spruce
