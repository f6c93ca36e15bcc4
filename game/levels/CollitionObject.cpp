/*
 * Enter and stay contacts both go through accept(), which puts a tagged piece into the first child
 * slot that is empty and closes the zone for a second through Ok. It blocks the piece's drag,
 * tweens it to the slot's origin, starts the blend shape routine and reports a count to the level.
 */
#include "game/levels/CollitionObject.h"

#include <algorithm>

#include "game/levels/Drag3DXY.h"
#include "game/levels/WashingMachineLevel.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

void CollitionObject::onTriggerEnter(Collider& other) { accept(other, true); }
// A piece that arrived while Ok was set is picked up here once Ok clears, without having to leave
// and enter again.
void CollitionObject::onTriggerStay(Collider& other) { accept(other, false); }

void CollitionObject::accept(Collider& other, bool entered) {
  GameObject& piece = other.gameObject();
  if (!piece.compareTag("Item") || Ok) return;
  Transform* slot = nullptr;
  for (Transform* child : transform().children())
    if (child->childCount() == 0) {
      slot = child;
      break;
    }
  if (!slot) return;

  Ok = true;
  if (entered) {
    logInfo("entering in machine");
    shell::playEffect(&SoundManager::BasketToWashingMachine);
  }
  // With its box still on, a piece resting in the zone could be accepted again through its stay
  // contacts as soon as Ok clears.
  if (auto* box = piece.getComponent<BoxCollider>()) box->setEnabled(false);
  auto* drag = piece.getComponent<Drag3DXY>();
  if (drag) drag->clickBlock = true;
  piece.transform().setParent(slot, true);
  if (drag) drag->useClamp = false;
  tweens().moveLocal(piece.transform(), Vec3(0.f), 1.f);
  startRoutine(ReduceBlendShape(piece.getComponentInChildren<SkinnedMeshRenderer>()));
  Coun += 1;

  WashingMachineLevel* level = WashingMachineLevel::Insrtance.get();
  if (level && level->isDestroyed()) level = nullptr;
  if (!level) logWarning("CollitionObject: no washing-machine level is running to take the piece");
  if (final) {
    Coun2 += 1;
    if (level) level->UpdateAfterClean(Coun2);
    if (entered) shell::playEffect(&SoundManager::WashingMachineToBasket);
    if (level) startRoutine(level->DealyForSome2());
  } else if (level) {
    level->UpdateShirt(Coun);
  }
  invoke(&CollitionObject::OnCliicder, 1.f);
}

void CollitionObject::OnCliicder() { Ok = false; }

Routine CollitionObject::ReduceBlendShape(Ref<SkinnedMeshRenderer> mesh) {
  if (!mesh) co_return;
  float w = mesh->blendShapeWeight(0);
  while (w < 100.f) {
    // The default speed is negative, so subtracting raises the weight: at -3 it gains 3 a second
    // and needs about 33 s to go from 0 to 100. The loop ends only if speed stays negative.
    w -= static_cast<float>(Engine::current().time().frameTime()) * speed;
    mesh->setBlendShapeWeight(0, std::max(0.f, w));
    co_await nextFrame();
    // The piece can be destroyed during the wait, so the reference is tested after each resume.
    if (!mesh) co_return;
  }
}

}  // namespace spruce
