#pragma once
// The crumby keyboard level's set-up: it shows the click bar in place of the
// level's other bars, sets how many popped keys fill it, and clears
// Level4part2 of the shared Level4Handler so that the full bar completes the
// level directly.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace spruce {

class KeboardLevelHandler : public Behaviour {
 public:
  // Hidden when the level is enabled.
  Ref<GameObject> DemoBar;
  Ref<GameObject> Notuse;
  // Shown when the level is enabled.
  Ref<GameObject> Use;
  // Steps that fill the click bar.
  int CompleteValue = 0;

  void start() override;

 protected:
  void onEnable() override;
};

}  // namespace spruce
