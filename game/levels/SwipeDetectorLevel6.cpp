/*
 * Recognises a horizontal swipe on the object and answers it by ramping a blend shape in a
 * routine. update follows the first touch from its press on the object to its release and gives
 * both positions to DetectSwipe, which filters by length and axis before calling
 * ApplyBlendShapeEffect. That picks a routine by the object's flags, and spreadStarted runs it
 * along with the sound, the hints and the next collider. Pressed, set by the first accepted swipe,
 * refuses later ones.
 */
#include "game/levels/SwipeDetectorLevel6.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace spruce {

namespace {
constexpr float kSpreadSeconds = 1.f;

void show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}
}  // namespace

void SwipeDetectorLevel6::update() {
  const Input& input = Engine::current().system<Input>();
  if (input.touchCount() == 0) return;
  const Touch& touch = input.touch(0);
  const Camera* camera = Camera::main();
  if (touch.phase == TouchPhase::Began) {
    RaycastHit hit;
    if (camera && raycast(camera->screenPointToRay(touch.position), hit) && hit.object == &gameObject()) {
      isTouchingObject = true;
      startTouchPosition = touch.position;
      // DetectSwipe returns None while this is set, so each new press has to clear it.
      swipeDetected = false;
    }
  } else if (touch.phase == TouchPhase::Ended && isTouchingObject) {
    // The release needs no ray test: a swipe may end off the object as long as it began on it.
    endTouchPosition = touch.position;
    lastSwipe = DetectSwipe();
    isTouchingObject = false;
  }
}

SwipeDirection SwipeDetectorLevel6::DetectSwipe() {
  if (swipeDetected) return SwipeDirection::None;
  const Vec2 d = endTouchPosition - startTouchPosition;
  if (glm::length(d) < swipeThreshold) return SwipeDirection::None;
  swipeDetected = true;
  // A move of (60, 10) passes; (50, 50) is long enough but a tie, and is refused. A refused
  // vertical swipe leaves Pressed clear, so the player can try again with a new touch.
  if (std::abs(d.x) <= std::abs(d.y) || Pressed) return SwipeDirection::None;
  Pressed = true;
  ApplyBlendShapeEffect();
  const bool right = d.x > 0.f;
  logInfo(right ? "➡️ Swipe Right on " : "⬅️ Swipe Left on ", gameObject().name());
  return right ? SwipeDirection::Right : SwipeDirection::Left;
}

void SwipeDetectorLevel6::ApplyBlendShapeEffect() {
  if (blendRoutine) stopRoutine(blendRoutine);
  if (clickCount != 0) return;
  if (first) {
    if (NextOn) NextOn2 = true;
    spreadStarted(ChangeBlendShape(0.f, 100.f, kSpreadSeconds), false);
  }
  if (Second) spreadStarted(ChangeBlendShape1(0.f, 100.f, kSpreadSeconds), false);
  if (Third) spreadStarted(ChangeBlendShape2(0.f, 100.f, kSpreadSeconds), false);
  if (Fourth) spreadStarted(ChangeBlendShape3(0.f, 100.f, kSpreadSeconds), true);
  NextOn = true;
  ++clickCount;
}

// nextCollider goes active as the ramp starts, not when it ends, so the next object can be swiped
// while this shape still spreads. The fourth object passes `last`, which hides Pointer2 instead of
// showing it.
void SwipeDetectorLevel6::spreadStarted(Routine spread, bool last) {
  blendRoutine = startRoutine(std::move(spread));
  shell::playEffect(&SoundManager::SlimeApplying);
  show(Pointer, false);
  show(Pointer2, !last);
  show(nextCollider, true);
}

// This and its three siblings run the same ramp; the shape that moves is chosen by index, not by
// which of them is called.
Routine SwipeDetectorLevel6::ChangeBlendShape(float start, float end, float duration) {
  return ramp(start, end, duration);
}
Routine SwipeDetectorLevel6::ChangeBlendShape1(float start, float end, float duration) {
  return ramp(start, end, duration);
}
Routine SwipeDetectorLevel6::ChangeBlendShape2(float start, float end, float duration) {
  return ramp(start, end, duration);
}
Routine SwipeDetectorLevel6::ChangeBlendShape3(float start, float end, float duration) {
  return ramp(start, end, duration);
}

Routine SwipeDetectorLevel6::ramp(float start, float end, float duration) {
  float t = 0.f;
  while (t < duration) {
    // Sckin is resolved again each frame because the mesh may go away between frames. A quarter of
    // the way through a 0 to 100 ramp the weight is 25.
    if (SkinnedMeshRenderer* mesh = Sckin.get()) mesh->setBlendShapeWeight(index, glm::mix(start, end, t / duration));
    t += static_cast<float>(Engine::current().time().frameTime());
    co_await nextFrame();
  }
  // The loop's last write falls short of `end`, since it stops once t reaches duration; this one
  // lands on it exactly. A duration of 0 skips the loop and sets `end` at once.
  if (SkinnedMeshRenderer* mesh = Sckin.get()) mesh->setBlendShapeWeight(index, end);
}

}  // namespace spruce
