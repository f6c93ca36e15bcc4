#pragma once
// The tool drag: a press anywhere on the 3D scene arms the tool, which then
// glides after the pointer on a plane facing the camera through the tool,
// keeping the offset it had from the pointer at the press, optionally clamped
// to a box in its parent's space. Press and release start and stop the tool's
// loops; moving starts and stops the brushing and wiping loops; the tool's
// first child (its effect) and the floor effect show while it is in use.
// Level scripts block it through ClickBlock and switch its effects off through
// Particalon.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace spruce {

class Camera;
class SoundManager;

class SmoothDrag3DObject : public Behaviour {
 public:
  // Catch-up rate towards the target, per second.
  float smoothSpeed = 10.f;
  // Seconds the release takes to restore the tool's scale.
  float scaleDuration = 0.2f;
  // The clamp box, in the parent's space.
  Vec3 clampMin{-5.f, -3.f, -2.f};
  Vec3 clampMax{5.f, 3.f, 2.f};
  // The tool never changes its local y.
  bool restrictYAxisDrag = false;
  // With clamping on: local z follows the pointer inside the box (else it stays).
  bool zUse = false;
  bool isDragging = false;
  // Tool position minus grab point, in the parent's space, taken at the press.
  Vec3 localOffset{0.f};
  Ref<Camera> mainCamera;
  Vec3 originalScale{0.f};
  // While set, presses, releases and drags are ignored; a drag under way freezes.
  bool ClickBlock = false;
  // A press turns the object it hit to the cleaning pin's poking angle.
  bool cleanpin = false;
  // A press hides the washing-machine level's laundry hints (pointers 1 and 4).
  bool WashingLevel = false;
  // A press hides Pointer.
  bool Pointeruse = false;
  Ref<GameObject> Pointer;
  // The press starts the spraying loops; movement plays the brushing loop; the
  // press starts the vacuum loop; movement plays the wiper loop.
  bool CleanSound = false;
  bool DustCleanSound = false;
  bool Vacume = false;
  bool Wiper = false;
  // Set 0.5 s after start; until then the effects are left alone.
  bool Ok = false;
  // The effects switch: the tool's first child and the floor effect show while set.
  bool Particalon = false;
  // No clamping at all (z free too).
  bool ClampNotUse = false;

  void start() override;
  void update() override;
  void lateUpdate() override;

  // Ends a drag like a release, but stops loop channel 1 only.
  void UpFun();
  // Whether a UI element on the "UI" layer is under the pointer.
  bool IsPointerOverUI() const;
  void SetDragOffset(const Ray& ray);
  void DragObject(const Vec2& screenPosition);
  Routine DealforNext();

 private:
  void HandleMouseInput();
  // False when the press was turned away; the frame's handling ends then.
  bool press();
  void release();
  void playPressLoops(SoundManager& sounds) const;
  void playMovementLoops(float distanceToTarget) const;
  void restoreScale();
  void showEffect(bool shown) const;
  // The sound manager, or null (said once per tool).
  SoundManager* sounds() const;
  bool blocked() const;

  mutable bool warnedNoSounds_ = false;
};

}  // namespace spruce
