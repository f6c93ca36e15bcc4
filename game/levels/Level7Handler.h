#pragma once
// The sticker laptop's controller. Stage 1: eight stickers under Part1 are
// peeled by touching and holding them (SwipeDetector on each, which counts
// them here and, at the eighth, brings the brush in and starts stage 2).
// Stage 2: the brush cleans MainLayer until FillingBar is nearly empty; the
// brush then slides out, the camera moves and the level completes.
//
// The swipe detectors reach this controller through `Instance` without
// linking this library, which is why the instance and stickersCompleted are
// inline.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/MeshCollider.h"

namespace spruce {

class Image;

class Level7Handler : public Behaviour {
 public:
  inline static std::shared_ptr<Level7Handler> Instance;

  // The brush: a box collider and a SmoothDrag3DObject; child 1 shows when stage 2 begins.
  Ref<GameObject> Burish;
  // The sticker-covered look, hidden when stage 2 begins.
  Ref<GameObject> DemoLayer;
  // The layer cleaned in stage 2, with a mesh collider enabled once the stickers are done.
  Ref<GameObject> MainLayer;
  Ref<GameObject> Cam;
  Ref<Image> FillingBar;
  // Raised by the swipe detectors.
  int StikerCounter = 0;
  // The bar's parent: hidden when this wakes, shown when stage 2 begins.
  Ref<GameObject> FillingBarPar;
  // The stickers' parent, named "Part1".
  Ref<GameObject> Part1;
  // Stage 2 is on: the bar is watched.
  bool LevelComplete = false;
  Ref<GameObject> pointer;

  void start() override;
  void update() override;

  void stickersCompleted() {
    if (GameObject* part = Part1.get()) part->setActive(false);
    if (GameObject* layer = MainLayer.get())
      if (MeshCollider* collider = layer->getComponent<MeshCollider>()) collider->setEnabled(true);
  }

 protected:
  void awake() override;

 private:
  void finish();
};

}  // namespace spruce
