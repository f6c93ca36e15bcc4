#pragma once
// A long-lived countdown panel: every intervalTime seconds it shows
// "Showing AD: " counting down from countdownValue, one number a second, then
// closes the panel and logs a fresh debug identifier. It requests no ad.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace spruce {

class CountdownTimer : public Behaviour {
 public:
  Ref<GameObject> ShowingAdPanel;
  Ref<Text> countdownText;
  float intervalTime = 60.f;
  int countdownValue = 3;

  // Runs for as long as the countdown lives; all waits are in scaled time.
  Routine AdTimerLoop();
  Routine StartCountdown();
  void ShowAd();

 protected:
  void awake() override;
  void start() override;

 private:
  inline static std::shared_ptr<CountdownTimer> instance;
};

}  // namespace spruce
