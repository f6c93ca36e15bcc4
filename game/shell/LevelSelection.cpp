/*
 * Keeps the unlocked levels in the preferences and shows them on the level buttons. The unlock
 * methods end in sucess, which writes the key of level `value` and has CheckLock read the keys
 * back to update the screen. A level press stores Indexx, and 0.6 s later PlayBtnClick copies it
 * to Levelselectvalue, which the gameplay scene reads through Instance.
 */
#include "game/shell/LevelSelection.h"

#include "game/ads/MobAdsNetwork.h"
#include "game/shell/Loading.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/Scenes.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

void LevelselectioHandlinf::awake() { Instance = std::static_pointer_cast<LevelselectioHandlinf>(sharedFromThis()); }

void LevelselectioHandlinf::start() {
  if (MobAdsNetwork* ads = shell::adManager()) ads->HideCustomBanner();
  // Must come before CheckLock: on a fresh install the unlock keys read 0, and this opens the
  // first level.
  preferences().setInt(prefs::unlockKey(0), 1);
  CheckLock();
}

// The last unlocked index wins, gaps included: with keys 0, 1 and 4 set, `value` ends at 4.
// Overlays are hidden here but not shown again, and if no key is set `value` keeps its earlier
// number.
void LevelselectioHandlinf::CheckLock() {
  for (std::size_t i = 0; i < lockBG.size(); ++i) {
    if (preferences().getInt(prefs::unlockKey(static_cast<int>(i))) != 1) continue;
    if (lockBG[i]) lockBG[i]->setActive(false);
    value = static_cast<int>(i);
  }
  // All highlights go off first, so that one button at most is lit afterwards.
  for (const Ref<GameObject>& button : LevelButtons)
    if (button && button->transform().childCount() > 0) button->transform().child(0)->gameObject().setActive(false);
  // `value` can name a level beyond the buttons after UnlockLevel with an index past both lists.
  if (value < 0 || static_cast<std::size_t>(value) >= LevelButtons.size() || !LevelButtons[value]) {
    logWarning("level selection has no button for level index ", value, " to highlight");
    return;
  }
  Transform& button = LevelButtons[value]->transform();
  if (button.childCount() > 0) button.child(0)->gameObject().setActive(true);
}

void LevelselectioHandlinf::sucess() {
  if (UnlockBtn) UnlockBtn->setActive(false);
  if (NextBtn) NextBtn->setActive(true);
  // Written before CheckLock, which reads it back and may move `value`: unlocking index 2 while 5
  // is already open leaves the highlight on 5.
  preferences().setInt(prefs::unlockKey(value), 1);
  CheckLock();
}

// A second press during the 0.6 s replaces Indexx, so the later pick is the one played.
void LevelselectioHandlinf::LevelButtonsSelection(int Index) {
  shell::vibrateIfEnabled();
  shell::playEffect(&SoundManager::levelselect);
  Indexx = Index;
  invoke(&LevelselectioHandlinf::PlayBtnClick, 0.6f);
}

void LevelselectioHandlinf::PlayBtnClick() {
  for (const Ref<GameObject>& button : LevelButtons)
    if (button) tweens().scaleTo(button->transform(), Vec3(1.f), 0.1f);
  if (Indexx >= 0 && static_cast<std::size_t>(Indexx) < LevelButtons.size() && LevelButtons[Indexx])
    tweens().scaleTo(LevelButtons[Indexx]->transform(), Vec3(1.1f), 0.15f);
  // Stored without a range check; setUpLevel in the gameplay scene falls back to level 0 when the
  // index names no level.
  Levelselectvalue = Indexx;
  Loading::LoadingScene(scenes::kGameplay);
}

void LevelselectioHandlinf::BackBtn() {
  shell::playEffect(&SoundManager::NormalClick);
  Loading::LoadingScene(scenes::kMainMenu);
}

void LevelselectioHandlinf::BackBtnfun() {
  shell::playEffect(&SoundManager::NormalClick);
  invoke(&LevelselectioHandlinf::GoBack, 0.5f);
}

// Goes straight to the menu, whereas BackBtn passes through the loading screen.
void LevelselectioHandlinf::GoBack() { Engine::current().scenes().loadScene(scenes::kMainMenu); }

void LevelselectioHandlinf::PanelOpen() {
  shell::playEffect(&SoundManager::NormalClick);
  if (AvatarPanel) AvatarPanel->setActive(true);
}

void LevelselectioHandlinf::PanelClose() {
  shell::playEffect(&SoundManager::NormalClick);
  if (AvatarPanel) AvatarPanel->setActive(false);
}

void LevelselectioHandlinf::UnlockLevel(int index) {
  shell::playEffect(&SoundManager::buttonClick);
  value = index;
  sucess();
}

void LevelselectioHandlinf::UnlockL() { sucess(); }

void LevelselectioHandlinf::_UnlockLevel() {
  if (Rewardedpanel) Rewardedpanel->setActive(false);
  sucess();
}

void LevelselectioHandlinf::AvatarSelection(int) {}

void LevelselectioHandlinf::Fail() {}

}  // namespace spruce
