/*
 * Switches an offer off and its rewarded button on once the reward is granted, at scene start from
 * the stored value or straight away from GiveRewardFun; both go through showGranted, which sets
 * the two objects together.
 */
#include "game/ads/GiveReward.h"

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"

namespace spruce {

void GiveReward::start() {
  if (!hasPreferences()) {
    logWarning("no preference store: reward ", objname, " reads as not granted");
    showGranted(false);
    return;
  }
  // A stored 1 means granted; other values keep the offer up.
  showGranted(preferences().getInt(key()) == 1);
}

void GiveReward::GiveRewardFun() {
  if (hasPreferences())
    preferences().setInt(key(), 1);
  else
    logWarning("no preference store: reward ", objname, " is granted for this scene only");
  showGranted(true);
}

void GiveReward::showGranted(bool granted) {
  if (btns) btns->setActive(!granted);
  Button* button = btn2 ? btn2->getComponent<Button>() : nullptr;
  if (button)
    button->setInteractable(granted);
  else
    logWarning("GiveReward ", objname, " has no button to unlock");
}

}  // namespace spruce
