/*
 * Compares the object's world x with its value one frame earlier and raises or lowers the bar
 * accordingly. The motion test and isSwiping work without a bar, whose absence is logged once.
 */
#include "game/interaction/SwipeRightFill.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace spruce {

void SwipeRightFill::start() {
  // Without this the first frame would measure from the origin and could count as a swipe.
  lastPosition = transform().position();
  if (fillImage) fillImage->setFillAmount(0.f);
}

void SwipeRightFill::update() {
  Image* image = fillImage.get();
  if (!image && !warnedNoImage_) {
    logWarning(gameObject().name(), ": SwipeRightFill has no bar to fill");
    warnedNoImage_ = true;
  }
  const Vec3 position = transform().position();
  const float dt = static_cast<float>(Engine::current().time().frameTime());
  if (Engine::current().system<Input>().pointerHeld() && position.x - lastPosition.x > movementThreshold) {
    isSwiping = true;
    // With the default speeds a 0.02 s frame adds 0.01 here or takes 0.006 away below; clamp01
    // keeps the bar within 0 to 1.
    if (image) image->setFillAmount(clamp01(image->fillAmount() + fillSpeed * dt));
  } else {
    isSwiping = false;
    if (image && image->fillAmount() > 0.f) image->setFillAmount(clamp01(image->fillAmount() - decaySpeed * dt));
  }
  // Updated whether or not the pointer is held, so movement made before a press is not counted
  // when the press comes.
  lastPosition = position;
}

}  // namespace spruce
