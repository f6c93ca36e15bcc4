#pragma once
// Shows the on-screen joystick whenever its object is enabled: on a level's
// root, the stick comes with the level.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace spruce {

class OnObject : public Behaviour {
 public:
  Ref<GameObject> JoyStick;

 protected:
  void onEnable() override {
    if (JoyStick) JoyStick->setActive(true);
  }
};

}  // namespace spruce
