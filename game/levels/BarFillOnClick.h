#pragma once
// The click bar: each step (a crumb picked up, a key popped, a button click)
// raises its fill image by 1 / maxClicks, animated at a fixed rate. Whichever
// fill animation reaches the full bar acts on it once: it starts the robot
// vacuum level's sink part when that level wants it (Level4part2 of the
// shared Level4Handler), and completes the level otherwise.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace spruce {

class BarFillOnClick : public Behaviour {
 public:
  // Set when its object wakes.
  inline static std::shared_ptr<BarFillOnClick> Instance;

  Ref<Image> fillImage;
  int clickCount = 0;
  // Overwritten at start by the level that uses the bar.
  int maxClicks = 5;
  // Fill per second; a constant of the bar, not a scene value.
  const float fillSpeed = 0.5f;
  RoutineHandle fillCoroutine;
  // Kept for the scenes that set it; nothing reads it.
  bool Level4b = false;

  // Adds one step, up to maxClicks.
  void OnButtonClick();
  Routine FillBarGradually(float targetFill);

 protected:
  void awake() override;

 private:
  void whenFull();
};

}  // namespace spruce
