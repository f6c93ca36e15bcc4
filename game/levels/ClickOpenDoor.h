#pragma once
// The washing machine's door. The first tap opens it and starts loading; the
// second, once the four pieces are in, closes it and starts the machine a
// second later. Every other tap does nothing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace spruce {

class ClickOpenDoor : public Behaviour {
 public:
  bool hasClicked = false;
  bool secondClick = false;
  bool clickBlocked = false;
  // The wash bubbles, shown from the second tap on.
  Ref<GameObject> BubblePartical;

  void onPointerPress() override;
  void MachineOn();

 protected:
  void awake() override;

 private:
  void setDoorOpen(bool open);
};

}  // namespace spruce
