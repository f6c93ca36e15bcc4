#pragma once
// Keeps its object's world x and y inside a rectangle, whatever moved it
// this frame; z is left alone. Add it after the behaviours that move the
// object, so it runs after them.
#include "platform/core/Component.h"

namespace spruce {

class ClampPosition : public Behaviour {
 public:
  float minX = -5.f;
  float maxX = 5.f;
  float minY = -3.f;
  float maxY = 3.f;

  void update() override;
};

}  // namespace spruce
