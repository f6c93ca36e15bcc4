/*
 * Runs the blink as a routine that restarts itself: a cycle shows the open sprite, waits, shows
 * the closed one, waits again, then calls Blink for the next. StopBlinkEffect is read only when a
 * cycle begins, so setting it ends the chain at the next restart.
 */
#include "game/interaction/BlinkEffect.h"

namespace spruce {

namespace {

// Only element 0 is touched, and its tint becomes white along with the new alpha.
void setAlpha(const std::vector<Ref<SpriteRenderer>>& sprites, float alpha) {
  if (sprites.empty()) return;
  if (SpriteRenderer* s = sprites[0].get()) s->setColor(Vec4(1.f, 1.f, 1.f, alpha));
}

}  // namespace

void BlinkEffect::awake() { Instance = std::static_pointer_cast<BlinkEffect>(sharedFromThis()); }

void BlinkEffect::start() { instance = std::static_pointer_cast<BlinkEffect>(sharedFromThis()); }

void BlinkEffect::onEnable() { Blink(); }

void BlinkEffect::Blink() { startRoutine(blinkEffect()); }

void BlinkEffect::forceCloseEyes() {
  StopBlinkEffect = true;
  EyesClose();
}

void BlinkEffect::enableEyes() {
  // Without this guard, a call while blinking is on would start an extra cycle.
  if (!StopBlinkEffect) return;
  StopBlinkEffect = false;
  Blink();
}

void BlinkEffect::TURNoFF() {
  if (GetObject) GetObject->setActive(false);
}

Routine BlinkEffect::blinkEffect() {
  if (StopBlinkEffect) co_return;
  EyesOpen();
  time = random01();
  co_await waitSeconds(time);
  EyesClose();
  time = random01();
  co_await waitSeconds(time);
  Blink();
}

void BlinkEffect::EyesOpen() {
  setAlpha(eyes, 0.f);
  setAlpha(Backeyes, 1.f);
}

void BlinkEffect::EyesClose() {
  setAlpha(eyes, 1.f);
  setAlpha(Backeyes, 0.f);
}

float BlinkEffect::random01() { return std::uniform_real_distribution<float>(0.f, 1.f)(random_); }

}  // namespace spruce
