/*
 * Runs one play of a level: it takes the level index from the level-selection record, shows that
 * level's root and, on completion, saves progress and moves the record on to the next level. Two
 * timed routines then run side by side, one for the effects and the completion panel, one for the
 * interstitial. CurrentLevel stays on the level just finished while the record already names the
 * next, so the effects still use the right camera and star, and Next has nothing to choose.
 */
#include "game/shell/GamePlayHandler.h"

#include <string>

#include "game/ads/MobAdsNetwork.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/shell/LevelSelection.h"
#include "game/shell/Loading.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/Scenes.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/VirtualCamera.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {

// Scene references may be left unset; a null one is skipped.
void show(const Ref<GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// The per-level lists may be shorter than Levels, so callers test each list on its own. A negative
// index is refused before the cast to the unsigned size type.
template <class T>
bool hasIndex(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Levels 3 to 11 and 14 keep their camera where it is when they complete.
bool cameraMovesOnCompletion(int level) { return (level < 3 || level > 11) && level != 14; }

}  // namespace

// Instance shares ownership, so the controller object stays alive until another one takes the
// slot. Running this from onEnable as well gives the slot back to a controller that is enabled
// again.
void GamePlayHandler::becomeInstance() { Instance = std::static_pointer_cast<GamePlayHandler>(sharedFromThis()); }

void GamePlayHandler::awake() {
  becomeInstance();
  startRoutine(DealyForBlackScreen());
  // With Testing set, CurrentLevel keeps its scene value and no camera end positions are added
  // here.
  if (!Testing) setUpLevel();
  if (MobAdsNetwork* ads = shell::adManager()) {
    ads->ShowBannerRight();
    ads->HideCustomBanner();
  }
}

void GamePlayHandler::onEnable() { becomeInstance(); }

void GamePlayHandler::setUpLevel() {
  LevelselectioHandlinf* record = LevelselectioHandlinf::Instance.get();
  if (record) {
    CurrentLevel = record->Levelselectvalue;
  } else {
    logWarning("no level was picked on the level-selection screen: playing level 0");
    CurrentLevel = 0;
  }
  // The record is corrected along with CurrentLevel because ActivityComplete adds one to the
  // record. With 5 levels and a record of 7, both become 0 and completing the level selects index
  // 1; a record left at 7 would go to 8 and wrap back to level 0.
  if (!hasIndex(Levels, CurrentLevel)) {
    logWarning("level index ", CurrentLevel, " is outside the ", Levels.size(), " levels: playing level 0");
    CurrentLevel = 0;
    if (record) record->Levelselectvalue = 0;
  }
  if (Completeimage && hasIndex(LevelCompleteSprites, CurrentLevel))
    Completeimage->sprite = LevelCompleteSprites[CurrentLevel];
  if (TessikAnalytics* analytics = shell::reporter()) analytics->LevelStarted(shell::reportedLevelNumber());
  // Players see numbers from one: index 4 reads "Level : 5".
  const std::string number = std::to_string(CurrentLevel + 1);
  if (Levelno) Levelno->text = "Level : " + number;
  if (LevelCompleteText) LevelCompleteText->text = "LEVEL " + number + " COMPLETED";
  // Tested again because with an empty Levels list even the fallback index 0 is out of range.
  if (hasIndex(Levels, CurrentLevel)) show(Levels[CurrentLevel], true);

  for (std::size_t i = 0; i < VarCameras.size(); ++i) {
    if (const GameObject* camera = VarCameras[i].get()) {
      const Transform& t = camera->transform();
      // One unit backwards along the camera's own Z axis: an unrotated camera at (0, 2, -10) ends
      // at (0, 2, -11). Entries are appended, so the list must start empty for its indices to
      // match the levels.
      LevelComp_Cam_pos.push_back(t.localPosition() + t.transformDirection(Vec3(0.f, 0.f, -1.f)));
    } else {
      logError("VarCameras[", i, "] is null!");
      // Keeps the later cameras' end positions at their own level index; this
      // level has no camera to move, so the value is never used.
      LevelComp_Cam_pos.push_back(Vec3(0.f));
    }
  }
}

GameObject* GamePlayHandler::currentCamera() const {
  if (hasIndex(VarCameras, CurrentLevel) && VarCameras[CurrentLevel]) return VarCameras[CurrentLevel].get();
  logWarning("level ", CurrentLevel, " has no virtual camera");
  return nullptr;
}

// Each call counts another completion and moves the record one level on, so a level must call this
// once per play.
void GamePlayHandler::ShowLevelComplete() {
  shell::vibrateIfEnabled();
  SoundManager* sounds = shell::soundManager();
  if (sounds) sounds->StopLoop();
  ActivityComplete();
  startRoutine(DealyForLoadingad());
  if (sounds) {
    sounds->StopLoop();
    sounds->StopLoop2();
    sounds->StopLoop3();
  }
  shell::gameState().ForUI = true;
  startRoutine(LevelCompleteDealy());
}

// The completion count is stored before the record is looked up, so it grows even when there is no
// record to advance.
void GamePlayHandler::ActivityComplete() {
  const int completions = preferences().getInt(prefs::kLevelsCompleted) + 1;
  preferences().setInt(prefs::kLevelsCompleted, completions);
  if (TessikAnalytics* analytics = shell::reporter()) analytics->LevelCompleted(std::to_string(completions + 1));
  shell::gameState().ForUI = true;
  shell::setTimeScale(1.0);

  LevelselectioHandlinf* record = LevelselectioHandlinf::Instance.get();
  if (!record) {
    logWarning("no level-selection record: the next level is neither selected nor unlocked");
    return;
  }
  record->Levelselectvalue += 1;
  // With ten levels, finishing index 9 gives 10, which wraps to 0; the key of level 0 is then
  // simply written again.
  if (record->Levelselectvalue >= static_cast<int>(Levels.size())) record->Levelselectvalue = 0;
  const std::string key = prefs::unlockKey(record->Levelselectvalue);
  preferences().setInt(key, 1);
  if (appServices().isEditor()) logInfo("__LevelsLoad_", record->Levelselectvalue, "__Key_", key);
}

Routine GamePlayHandler::DealyForBlackScreen() {
  show(BlackScreen, true);
  co_await waitSeconds(1.5);
  show(BlackScreen, false);
}

// Counted from completion, the notice appears at 1.5 s, the interstitial is asked for at 4.0 s and
// the notice goes at 4.2 s. The panel of LevelCompleteDealy opens at about 3.8 s, shortly before
// the interstitial.
Routine GamePlayHandler::DealyForLoadingad() {
  co_await waitSeconds(1.5);
  show(LoadingAdv, true);
  co_await waitSeconds(2.5);
  if (MobAdsNetwork* ads = shell::adManager()) ads->ShowInterstitial("LevelComplete");
  co_await waitSeconds(0.2);
  show(LoadingAdv, false);
}

Routine GamePlayHandler::LevelCompleteDealy() {
  const Ref<GameObject> camera(currentCamera());
  // The follow target is dropped before any move starts, and also on the levels whose camera then
  // stays in place.
  if (camera)
    if (auto* shot = camera->getComponent<VirtualCamera>()) shot->clearFollow();
  co_await waitSeconds(0.01);
  if (camera && cameraMovesOnCompletion(CurrentLevel)) {
    if (hasIndex(LevelComp_Cam_pos, CurrentLevel))
      tweens().moveLocal(camera->transform(), LevelComp_Cam_pos[CurrentLevel], 1.f);
    else
      logWarning("level ", CurrentLevel, " has no camera end position: its camera stays where it is");
  }
  shell::playEffect(&SoundManager::LevelCmplete);
  show(ConfityPartical, true);
  if (ProgressBar) ProgressBar->gameObject().setActive(false);
  co_await waitSeconds(1.3);
  if (hasIndex(StarPartical, CurrentLevel)) show(StarPartical[CurrentLevel], true);
  co_await waitSeconds(1.5);
  show(ConfityPartical, true);
  co_await waitSeconds(1.0);
  show(LevelCompletePanel, true);
}

// Reloads the active scene without the loading screen. The new controller reads the record that
// ActivityComplete has already advanced, so the reload brings up the next level.
void GamePlayHandler::Next() {
  shell::playEffect(&SoundManager::NormalClick);
  SceneManager& manager = Engine::current().scenes();
  manager.loadScene(manager.activeScene().name());
}

void GamePlayHandler::Restrt() {
  if (TessikAnalytics* analytics = shell::reporter()) analytics->LevelRestarted(shell::reportedLevelNumber());
  shell::playEffect(&SoundManager::NormalClick);
  Loading::LoadingScene(scenes::kGameplay);
}

void GamePlayHandler::HomeBtn() {
  shell::playEffect(&SoundManager::NormalClick);
  Loading::LoadingScene(scenes::kMainMenu);
}

// Leaves 0.6 s after the press; backbtn is the same exit without the wait.
void GamePlayHandler::Selection_fun() {
  shell::playEffect(&SoundManager::NormalClick);
  invoke(&GamePlayHandler::backbtn, 0.6f);
}

void GamePlayHandler::backbtn() {
  shell::playEffect(&SoundManager::NormalClick);
  Loading::LoadingScene(scenes::kLevelSelection);
}

}  // namespace spruce
