#pragma once
// A peelable item (a sticker, a blob of slime) whose skinned mesh has one
// blend shape per peeling stage. A touch that begins on the item starts its
// current stage growing; a release over it toggles the growing; stages fill
// one after another from 0 to 100. From the stage at index 2 on, the item
// counts as peeled for its level (StikerCounter of the sticker laptop's or,
// with Level6 set, the slimy keyboard's controller), loses its box collider
// and goes on filling its remaining stages by itself. The eighth count brings
// the level's brush in. Each release over the item is also classified as a
// swipe, for the log only.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class SkinnedMeshRenderer;

class SwipeDetector : public Behaviour {
 public:
  Vec2 startTouchPosition{0.f};
  Vec2 endTouchPosition{0.f};
  bool swipeDetected = false;
  // The mesh whose blend-shape weights show the peeling stages.
  Ref<SkinnedMeshRenderer> Item;
  // Weight of the stage being filled, 0 to 100.
  float counter = 0.f;
  bool isCounting = false;
  // Weight units per second: a stage takes 2/3 s.
  float incrementSpeed = 150.f;
  // Index of the blend shape being filled.
  int CounterForIndex = 0;
  // The item is finished: touches and counting stop.
  bool Complete = false;
  // The item belongs to the slimy keyboard.
  bool Level6 = false;
  bool isPlayingSound = false;
  // Hint pointer, hidden at the first touch on the item.
  Ref<GameObject> Pointer;

  // The shortest release, in pixels, that is classified as a swipe.
  static constexpr float swipeLength = 50.f;
  // Peeled items that bring the brush in.
  static constexpr int peeledTarget = 8;

  void start() override;
  void update() override;

  void DetectSwipe();
  // Hides the slimy keyboard's stage-2 objects; a delayed call after a peel.
  void Lateo();

 private:
  void touchStep();
  void countingStep();
  // A stage at index 2 or more was completed.
  void peeledOnKeyboard();
  void peeledSticker();
  void removeBoxCollider();
};

}  // namespace spruce
