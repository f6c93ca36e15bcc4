#pragma once
// Answers the device's back key (Escape) on a screen that has a way back,
// unless a popup, a scene change or the completion owns the screen (ForUI).
#include <functional>

#include "platform/core/Component.h"

namespace spruce {

class BackKey : public Behaviour {
 public:
  std::function<void()> action;

  void update() override;
};

}  // namespace spruce
