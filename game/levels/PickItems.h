#pragma once
// Sits on the robot vacuum and picks up the crumbs (objects tagged "Item")
// that touch its trigger: each one is a step of the click bar, flies to
// Point and shrinks there, with an effect, a sound and the "Pick" pose.
// While one pick-up plays (0.2 s) the others are left for a later touch.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"

namespace spruce {

class PickItems : public Behaviour {
 public:
  // With the boolean parameters "Run" and "Pick".
  Ref<Animator> PlayerAnimator;
  // Set at a pick-up, cleared 0.2 s later.
  bool Picked = false;
  // Where picked items fly to.
  Ref<GameObject> Point;
  Ref<ParticleEffect> Partical;
  // Kept for the scenes that set them; nothing reads them.
  inline static int Counter = 0;
  // Picked items keep their size.
  bool WaterLevel = false;
  bool Level4b = false;
  // Which pick-up effect plays: Itempickup, ItempickupL5.
  bool Level4 = false;
  bool Level5 = false;
  // Played for 0.2 s at each pick-up.
  Ref<AudioSource> VacuumPickupSoundsource;
  std::shared_ptr<AudioClip> VacuumpickupClip;

  void onTriggerEnter(Collider& other) override;

 private:
  Routine pickPose();
};

}  // namespace spruce
