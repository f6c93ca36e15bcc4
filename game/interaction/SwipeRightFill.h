#pragma once
// Fills a UI bar while its object moves to the right under a held pointer
// (the object is moved by something else, a dragged wiper say), and lets the
// bar drain otherwise. The test is per frame, so slow movement fills nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class Image;

class SwipeRightFill : public Behaviour {
 public:
  Ref<Image> fillImage;
  // Fill gained a second while swiping, and lost a second otherwise.
  float fillSpeed = 0.5f;
  float decaySpeed = 0.3f;
  // The object's world position one frame ago.
  Vec3 lastPosition{0.f};
  bool isSwiping = false;
  // World units the object must move right in one frame to count.
  static constexpr float movementThreshold = 0.02f;

  void start() override;
  void update() override;

 private:
  bool warnedNoImage_ = false;
};

}  // namespace spruce
