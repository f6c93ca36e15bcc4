/*
 * Turns joystick input into movement, rotation, animation and motor sound in each physics step.
 * Without a stick the direction is zero, and an unset body or animator is skipped. The audio
 * source's playing state records whether the motor runs, so motorSounds can be called every step
 * and acts only on a change.
 */
#include "game/interaction/PlayerController.h"

#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace spruce {

void PlayerController::fixedUpdate() {
  const Joystick* stick = _joystick.get();
  const float h = stick ? stick->horizontal() : 0.f;
  const float v = stick ? stick->vertical() : 0.f;
  _movementDirection = Vec3(-h, 0.f, -v);
  // Full diagonal input (1, 1) has length 1.41 and would move 41% too fast; shorter input keeps
  // its length for slower movement.
  if (glm::length(_movementDirection) > 1.f) _movementDirection = glm::normalize(_movementDirection);

  const float step = static_cast<float>(Engine::current().time().fixedDeltaTime);
  if (Rigidbody* body = _rigidbody.get()) {
    const Transform& t = body->transform();
    body->movePosition(t.position() + _movementDirection * _moveSpeed * step);
    // A zero vector cannot be normalised, so with the stick centred no new heading is set.
    if (_movementDirection != Vec3(0.f)) {
      const Quat heading = glm::quatLookAtLH(glm::normalize(_movementDirection), axis::up);
      body->moveRotation(glm::slerp(t.rotation(), heading, _rotationSpeed * step));
    }
  }
  const bool moving = glm::length(_movementDirection) > 0.f;
  if (Animator* animator = _animator.get()) animator->setBool("Run", moving);
  motorSounds(moving);
}

void PlayerController::motorSounds(bool moving) {
  AudioSource* source = _audioSource.get();
  if (!Vacuume || !source || !_runSound) return;
  if (moving && !source->isPlaying()) {
    if (SoundManager* sounds = shell::soundManager()) sounds->PlayLoop(sounds->Vacume);
    source->setClip(_runSound);
    source->setLoop(true);
    source->play();
  } else if (!moving && source->isPlaying()) {
    if (SoundManager* sounds = shell::soundManager()) sounds->StopLoop();
    source->stop();
  }
}

void PlayerController::onDisable() { motorSounds(false); }

}  // namespace spruce
