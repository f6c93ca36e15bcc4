#pragma once
// A reward switch for one object: until its reward is granted the offer shows
// and the rewarded button cannot be used; the grant is kept in the preferences
// under objname + "unlock".
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace spruce {

class GiveReward : public Behaviour {
 public:
  std::string objname;
  Ref<GameObject> btns;
  Ref<GameObject> btn2;

  // Meant to be bound to a control in the scene.
  void GiveRewardFun();

 protected:
  void start() override;

 private:
  std::string key() const { return objname + "unlock"; }
  void showGranted(bool granted);
};

}  // namespace spruce
