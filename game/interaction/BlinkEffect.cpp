#include "game/interaction/BlinkEffect.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace spruce {

std::shared_ptr<BlinkEffect> BlinkEffect::Instance;
std::shared_ptr<BlinkEffect> BlinkEffect::instance;

namespace {

void setOpacity(const std::vector<Ref<SpriteRenderer>>& sprites, float alpha) {
  // The tint set in the scene is replaced: white, fully shown or fully hidden.
  if (!sprites.empty() && sprites[0]) sprites[0]->setColor(Vec4(1.f, 1.f, 1.f, alpha));
}

}  // namespace

BlinkEffect::BlinkEffect()
    : random([this] { return std::uniform_real_distribution<float>(0.f, 1.f)(generator_); }) {}

void BlinkEffect::awake() { Instance = std::static_pointer_cast<BlinkEffect>(sharedFromThis()); }

void BlinkEffect::start() { instance = std::static_pointer_cast<BlinkEffect>(sharedFromThis()); }

void BlinkEffect::onEnable() { startRoutine(blinkEffect()); }

void BlinkEffect::Blink() { startRoutine(blinkEffect()); }

void BlinkEffect::forceCloseEyes() {
  StopBlinkEffect = true;
  EyesClose();
}

void BlinkEffect::enableEyes() {
  if (!StopBlinkEffect) return;
  StopBlinkEffect = false;
  startRoutine(blinkEffect());
}

void BlinkEffect::TURNoFF() {
  if (GetObject) GetObject->setActive(false);
}

void BlinkEffect::EyesOpen() {
  setOpacity(eyes, 0.f);
  setOpacity(Backeyes, 1.f);
}

void BlinkEffect::EyesClose() {
  setOpacity(eyes, 1.f);
  setOpacity(Backeyes, 0.f);
}

Routine BlinkEffect::blinkEffect() {
  if (StopBlinkEffect) co_return;
  EyesOpen();
  time = random();
  co_await waitSeconds(time);
  EyesClose();
  time = random();
  co_await waitSeconds(time);
  // A fresh cycle rather than a loop, so a cycle started beside this one by
  // Blink or enableEyes runs on its own.
  startRoutine(blinkEffect());
}

}  // namespace spruce
