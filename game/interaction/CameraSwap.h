#pragma once
// On each press of the primary pointer, glides a camera from where it is to
// the other of two viewpoints (right first, then left, and so on) over about
// 1 / moveSpeed seconds. Presses during a glide are ignored; a press on a
// button swaps as well.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace spruce {

class Camera;
class GameObject;

class CameraSwap : public Behaviour {
 public:
  Ref<Camera> targetCamera;  // the main camera when unset
  Ref<GameObject> leftPosition;
  Ref<GameObject> rightPosition;
  float moveSpeed = 5.f;  // glide progress per second
  bool isLeft = true;     // at, or last sent to, the left viewpoint
  bool isMoving = false;

  void start() override;
  void update() override;

 private:
  Routine SwapCamera();
};

}  // namespace spruce
