#pragma once
// Tilts its object with pointer motion: moving the pointer up pitches it
// back, moving it right turns it right, two degrees per unit of the motion
// axes, each angle kept within its limits. Roll is left as it started.
#include "platform/core/Component.h"

namespace spruce {

class ClampTransformRotation : public Behaviour {
 public:
  float minX = -45.f;  // pitch limits, degrees
  float maxX = 45.f;
  float minY = -30.f;  // yaw limits, degrees
  float maxY = 30.f;
  Vec3 currentRotation{0.f};  // the wanted local Euler angles, degrees

  void start() override;
  void update() override;
};

}  // namespace spruce
