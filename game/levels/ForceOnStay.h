#pragma once
// A trigger that counts what it sweeps over: each animated object (a key)
// that enters it loses its box collider, starts its animation and adds one
// step to the click bar. Contacts 0.01 s apart or less count once.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace spruce {

class ForceOnStay : public Behaviour {
 public:
  // Kept for the scenes that set them; nothing reads them.
  float forceMultiplier = 10.f;
  Vec3 forceDirection{0.f, 1.f, 0.f};
  Ref<GameObject> referencePoint;
  // Set at a counted contact, cleared 0.01 s later.
  bool ColliderGEt = false;

  void onTriggerEnter(Collider& other) override;
  // A collider that stays changes nothing.
  void onTriggerStay(Collider&) override {}

 private:
  Routine countStep();
};

}  // namespace spruce
