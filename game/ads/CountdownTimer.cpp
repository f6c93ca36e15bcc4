/*
 * Runs one endless routine that waits, counts down on the panel and then closes it. With the
 * defaults a round waits 57 seconds and shows 3, 2, 1 and 0 for a second each, about 61 seconds in
 * all.
 */
#include "game/ads/CountdownTimer.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace spruce {

namespace {
// The countdown's lead time is fixed; it does not follow countdownValue.
constexpr double kCountdownLead = 3.0;
}  // namespace

void CountdownTimer::awake() {
  // The static pointer can still hold a destroyed timer, so that case lets a new one take over; a
  // living one makes the newcomer destroy its whole game object.
  if (instance && !instance->isDestroyed()) {
    GameObject::destroy(gameObject());
    return;
  }
  instance = std::static_pointer_cast<CountdownTimer>(sharedFromThis());
  Engine::current().markPersistent(gameObject());
}

void CountdownTimer::start() {
  if (!ShowingAdPanel) logWarning("CountdownTimer on ", gameObject().name(), " has no panel to show");
  if (!countdownText) logWarning("CountdownTimer on ", gameObject().name(), " has no label to count on");
  startRoutine(AdTimerLoop());
}

Routine CountdownTimer::AdTimerLoop() {
  for (;;) {
    co_await waitSeconds(intervalTime - kCountdownLead);
    co_await StartCountdown();
    ShowAd();
  }
}

Routine CountdownTimer::StartCountdown() {
  if (ShowingAdPanel) ShowingAdPanel->setActive(true);
  int counter = countdownValue;
  // Zero is shown too, so a value of 3 takes four steps and leaves counter at -1, the number
  // logged below.
  while (counter >= 0) {
    if (countdownText) countdownText->text = "Showing AD: " + std::to_string(counter);
    co_await waitSeconds(1.0);
    --counter;
  }
  logInfo(counter);
}

void CountdownTimer::ShowAd() {
  if (ShowingAdPanel) ShowingAdPanel->setActive(false);
  if (!hasAppServices()) {
    logWarning("no device services to make a debug identifier");
    return;
  }
  logInfo("Debug ID: ", appServices().newUuid());
}

}  // namespace spruce
