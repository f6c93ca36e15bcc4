#pragma once
// Steers a character across the floor with the on-screen joystick: every
// physics step it moves the body along (-horizontal, 0, -vertical) at up to
// _moveSpeed, turns it towards its heading, drives the animator's "Run" and,
// for a vacuum, runs the motor sound while it moves. It does not test the
// input block: the robot vacuum level keeps tools blocked while the player
// steers.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/ui/Joystick.h"

namespace spruce {

class PlayerController : public Behaviour {
 public:
  Ref<Rigidbody> _rigidbody;
  Ref<Joystick> _joystick;
  // May be unset.
  Ref<Animator> _animator;
  Ref<AudioSource> _audioSource;
  std::shared_ptr<AudioClip> _runSound;
  // The character is a vacuum: play its motor sounds.
  bool Vacuume = false;
  // World units per second at full stick.
  float _moveSpeed = 5.f;
  // Turning rate factor per second.
  float _rotationSpeed = 10.f;
  // The heading of the last physics step.
  Vec3 _movementDirection{0.f};

  void fixedUpdate() override;

 protected:
  // A controller taken off a moving vacuum stops the motor it started.
  void onDisable() override;

 private:
  void motorSounds(bool moving);
};

}  // namespace spruce
