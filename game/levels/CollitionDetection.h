#pragma once
// A drop zone for the slimy keyboard's keys (tagged "Item"). The tray
// (LevelCompletebool off) takes keys into its child slots in order and, after
// the third, brings the brush in; the keyboard (LevelCompletebool on) presses
// each key into the child place of the same name and, after the third,
// completes the level. A zone takes one key at a time.
#include "platform/core/Component.h"

namespace spruce {

class CollitionDetection : public Behaviour {
 public:
  // Index of the last key taken.
  int Counter = -1;
  // While set, the zone takes nothing.
  bool Onetime = false;
  bool LevelCompletebool = false;

  // Keys a zone takes before it moves the level on.
  static constexpr int keysToTake = 3;

  void onTriggerEnter(Collider& other) override;

 protected:
  void onEnable() override;

 private:
  void takeIntoTray(GameObject& key);
  void pressIntoKeyboard(GameObject& key);
  bool lastKey() const { return Counter == keysToTake - 1; }
};

}  // namespace spruce
