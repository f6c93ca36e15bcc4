#pragma once
// Keeps its object (a camera) at the offset it had from a target before the
// first frame, catching up at smoothSpeed after every frame.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class CameraFollow : public Behaviour {
 public:
  // Nothing happens while unset.
  Ref<GameObject> player;
  float smoothSpeed = 2.5f;
  // Own position minus the target's, taken before the first frame.
  Vec3 offset{0.f};

  void start() override;
  void lateUpdate() override;
};

}  // namespace spruce
