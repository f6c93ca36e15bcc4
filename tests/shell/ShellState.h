#pragma once
// Class-wide state of the shell and of the shared instances it calls outlives
// a test's engine; each test starts from a fresh process's.
#include "game/ads/MobAdsNetwork.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/analytics/TessikConnection.h"
#include "game/shell/GameManager.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/LevelSelection.h"
#include "game/shell/Loading.h"
#include "game/shell/MainMenu.h"
#include "game/shell/SoundManager.h"

namespace spruce::test {

inline void resetShellState() {
  *GameManager::Instance() = GameManager{};
  Loading::Iscounter = 0.f;
  Loading::SceneToLoad = 0;
  Loading::LoadingAd = false;
  Loading::AdsDisplayed = false;
  Loading::Icheckbool = false;
  Loading::Loc.clear();
  _1MainMenu::isPolicy = false;
  _1MainMenu::SelmarPackageLoc.clear();
  LevelselectioHandlinf::Instance.reset();
  GamePlayHandler::Instance.reset();
  SoundManager::instance.reset();
  BgSoundController::instance.reset();
  MobAdsNetwork::instance.reset();
  TessikAnalytics::instance.reset();
  TessikConnection::instance.reset();
}

}  // namespace spruce::test
