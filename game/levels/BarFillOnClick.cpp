/*
 * Turns clicks into fill targets and runs one routine at a time that raises the bar to the latest
 * target. The routine that brings the fill to 1 calls whenFull(), which hands over to the level or
 * completes it.
 */
#include "game/levels/BarFillOnClick.h"

#include "game/levels/Level4Handler.h"
#include "game/shell/GamePlayHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace spruce {

void BarFillOnClick::awake() { Instance = std::static_pointer_cast<BarFillOnClick>(sharedFromThis()); }

void BarFillOnClick::OnButtonClick() {
  // Also covers maxClicks of 0, so the division below never has a zero divisor.
  if (clickCount >= maxClicks) return;
  clickCount += 1;
  // A new click replaces the running animation, which goes on from the present fill. The target is
  // a float division: 2 of 5 clicks give 0.4, where integers would give 0.
  if (fillCoroutine) stopRoutine(fillCoroutine);
  fillCoroutine = startRoutine(FillBarGradually(static_cast<float>(clickCount) / static_cast<float>(maxClicks)));
}

Routine BarFillOnClick::FillBarGradually(float targetFill) {
  if (!fillImage) {
    logError(gameObject().name(), ": the click bar has no fill image");
    co_return;
  }
  while (fillImage && fillImage->fillAmount() < targetFill) {
    fillImage->setFillAmount(fillImage->fillAmount() +
                             static_cast<float>(Engine::current().time().frameTime()) * fillSpeed);
    co_await nextFrame();
  }
  if (!fillImage) co_return;
  // Removes the overshoot of the last frame. The final click's target is exactly 1, so the test
  // below can rely on it.
  fillImage->setFillAmount(targetFill);
  fillCoroutine = {};
  if (fillImage->fillAmount() >= 1.f) whenFull();
}

void BarFillOnClick::whenFull() {
  Level4Handler* level = Level4Handler::Instnace.get();
  if (level && !level->isDestroyed() && level->Level4part2) {
    level->part2Fun();
    return;
  }
  if (GamePlayHandler* gameplay = GamePlayHandler::Instance.get(); gameplay && !gameplay->isDestroyed())
    gameplay->ShowLevelComplete();
  else
    logWarning(gameObject().name(), ": no gameplay controller to tell the level is complete");
}

}  // namespace spruce
