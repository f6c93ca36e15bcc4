#pragma once
// Shows the ad manager's custom banner while its object is enabled and hides it
// when the object is disabled.
#include "platform/core/GameObject.h"

namespace spruce {

class CustomBannern : public Behaviour {
 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace spruce
