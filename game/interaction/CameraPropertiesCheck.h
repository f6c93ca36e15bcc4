#pragma once
// Fits an orthographic camera once per installation so that its view is
// 10.24 world units wide at the bottom edge, on a 0.01 grid of sizes, and
// stores the size under "CameraSize"; every later start applies the stored
// size as it is, whatever the screen.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace spruce {

class Camera;
class GameObject;

class CameraPropertiesCheck : public Behaviour {
 public:
  static constexpr float kViewWidth = 10.24f;
  static constexpr float kStep = 0.01f;
  // A camera whose view width does not follow its size would never fit; the search gives up after this many steps.
  static constexpr int kMaxSteps = 100000;

  Ref<Camera> mainCam;        // the scene's main camera when unset
  Ref<GameObject> leftSide;   // moved to the view's bottom-left corner while fitting
  Ref<GameObject> rightSide;  // moved to the view's bottom-right corner while fitting
  static float cameraSize;    // the fitted size, shared by every check in the run

  void start() override;

 private:
  // Moves the markers to the bottom corners at depth 10 and returns the distance between them.
  float placeMarkers() const;
  void fit();
};

}  // namespace spruce
