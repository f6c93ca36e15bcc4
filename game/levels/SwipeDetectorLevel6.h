#pragma once
// One of the four swipe objects of the slimy keyboard's first stage. A
// horizontal swipe of a touch that began on the object ramps one blend shape
// of the keyboard's slime from 0 to 100 over a second, plays the slime sound,
// moves the hint on and activates the next swipe object. Each object takes
// exactly one swipe; the direction does not matter.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace spruce {

class SkinnedMeshRenderer;

enum class SwipeDirection { None = 0, Left = 1, Right = 2 };

class SwipeDetectorLevel6 : public Behaviour {
 public:
  Vec2 startTouchPosition{0.f};
  Vec2 endTouchPosition{0.f};
  // Shortest swipe that counts, in pixels.
  float swipeThreshold = 50.f;
  // A gesture of this touch has been evaluated.
  bool swipeDetected = false;
  // The current touch began on this object.
  bool isTouchingObject = false;
  Ref<GameObject> nextCollider;
  SwipeDirection lastSwipe = SwipeDirection::None;
  Ref<SkinnedMeshRenderer> Sckin;
  // Effects applied so far (at most one).
  int clickCount = 0;
  RoutineHandle blendRoutine{};
  // The blend shape of Sckin this object ramps.
  int index = 0;
  bool Pointeruse = false;
  Ref<GameObject> Pointer;
  Ref<GameObject> Pointer2;
  // The swipe of this object has been taken.
  bool Pressed = false;
  // Which of the four swipe objects this is.
  bool first = false;
  bool Second = false;
  bool Third = false;
  bool Fourth = false;

  // Set by counted swipes; nothing reads them.
  inline static bool NextOn = false;
  inline static bool NextOn2 = false;

  void update() override;

  SwipeDirection DetectSwipe();
  void ApplyBlendShapeEffect();
  Routine ChangeBlendShape(float start, float end, float duration);
  Routine ChangeBlendShape1(float start, float end, float duration);
  Routine ChangeBlendShape2(float start, float end, float duration);
  Routine ChangeBlendShape3(float start, float end, float duration);

 private:
  Routine ramp(float start, float end, float duration);
  void spreadStarted(Routine ramp, bool last);
};

}  // namespace spruce
