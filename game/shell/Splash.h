#pragma once
// A splash-screen timer: 9 real seconds after its first frame it sets the
// time scale to 1 and loads the level-selection scene directly, without the
// loading screen.
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace spruce {

class Splash : public Behaviour {
 public:
  Routine StayForSplash();

 protected:
  void start() override;
};

}  // namespace spruce
