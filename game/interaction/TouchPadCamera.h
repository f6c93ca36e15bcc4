#pragma once
// Turns its object (a camera, or the pivot a camera hangs from) in place by
// pointer drags on a touch pad: a collider or UI element of the same object.
// A drag sets the wanted pitch and yaw within their limits; every frame the
// object eases towards that rotation, roll always 0, so a released drag
// settles smoothly where the player left it.
#include "platform/core/Component.h"

namespace spruce {

class TouchPadCamera : public Behaviour {
 public:
  // Degrees of turn per screen pixel of drag.
  float rotationSpeed = 0.2f;
  // How fast the rotation closes in on the wanted one, per second.
  float damping = 10.f;
  float pitchMin = -30.f;
  float pitchMax = 60.f;
  float yawMin = -60.f;
  float yawMax = 60.f;
  // The wanted rotation, degrees.
  float pitch = 0.f;
  float yaw = 0.f;
  // A pointer went down on the pad and has not come up.
  bool isDragging = false;

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void update() override;
};

}  // namespace spruce
