#pragma once
// The game's own consent notice: a panel with one button. Tapping it records
// the fact in the preferences and closes the panel.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace spruce {

class AdsConsent : public Behaviour {
 public:
  Ref<Button> PolicyButton;

  void ButtonTapped();

 protected:
  void start() override;
};

}  // namespace spruce
