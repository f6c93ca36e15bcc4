#pragma once
// The slimy keyboard's controller. Stage 1: four swipes spread slime over the
// keyboard (SwipeDetectorLevel6, one blend shape of Before each). Stage 2:
// held touches peel the slime off (SwipeDetector with Level6 set, under
// Part2Collider). Stage 3: three keys are dragged out into the tray
// (DragSystem, CollitionDetection); the third brings the brush in. Stage 4:
// the brush scrubs until FillingBar is nearly empty. Stage 5: the keys go
// back into their places; the third completes the level.
//
// The swipe detectors reach this controller through `instance` and write the
// fields they name; the fields are read without linking this library, which
// is why the instance is inline.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace spruce {

class BoxCollider;
class DragSystem;
class Image;
class SkinnedMeshRenderer;

class Level6Handler : public Behaviour {
 public:
  inline static std::shared_ptr<Level6Handler> instance;

  // Blend shapes 0 to 3 take one swipe each.
  Ref<SkinnedMeshRenderer> Before;
  // Shown from the end of stage 1.
  Ref<SkinnedMeshRenderer> After;
  Ref<GameObject> Part1Collider;
  Ref<GameObject> Part2Collider;
  Ref<GameObject> DemoKeyBoard;
  Ref<GameObject> MainKeyBoard;
  // The brush: a SmoothDrag3DObject (blocked until BurishIn), a box collider, its hint as child 1.
  Ref<GameObject> Burish;
  bool Part1Complete = false;
  bool Part2Complete = false;
  // The brush stage is armed.
  bool BarfillingCheck = false;
  // Removed when the brush stage ends.
  Ref<BoxCollider> MainDetectionColider;
  // The dirt layer, hidden when the brush stage ends.
  Ref<GameObject> MainLayer;
  // Falls as the brush cleans; read only.
  Ref<Image> FillingBar;
  Ref<GameObject> Cam;
  // Written by the swipe detectors.
  int StikerCounter = 0;
  // The keyboard's drop zone, activated when the brush stage ends.
  Ref<GameObject> FinalBoxCollider;
  // The keys: tag "Item", a DragSystem, a collider and a rigid body each.
  std::vector<Ref<DragSystem>> IntractableObjects;
  Ref<GameObject> Tetorial1;
  Ref<GameObject> Finaltetorial;
  Ref<GameObject> NextObj;

  void start() override;
  void update() override;
  // Brings the brush in; the tray calls it after its third key.
  void BurishIn();

 protected:
  void awake() override;
  void onEnable() override;

 private:
  bool slimeSpread() const;
  void endStage1();
  void endBrushStage();
};

}  // namespace spruce
