/*
 * Looks up the shared instances afresh on each call instead of keeping them, so a screen notices
 * when one was replaced or destroyed. Callers of the pointer getters must test for null.
 */
#include "game/shell/ShellCalls.h"

#include <memory>

#include "game/ads/MobAdsNetwork.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/shell/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"

namespace spruce {

namespace shell {

namespace {

// The static pointer can keep an object in memory after the engine destroyed it, so a non-null
// pointer alone is not enough.
template <class T>
T* live(const std::shared_ptr<T>& instance, const char* what) {
  if (instance && !instance->isDestroyed()) return instance.get();
  logWarning("no ", what, " is running: the call to it is skipped");
  return nullptr;
}

}  // namespace

SoundManager* soundManager() { return live(SoundManager::instance, "sound manager"); }
MobAdsNetwork* adManager() { return live(MobAdsNetwork::instance, "ad manager"); }
TessikAnalytics* reporter() { return live(TessikAnalytics::instance, "analytics reporter"); }

// Takes a member pointer, so the clip is read only once a manager is found.
void playEffect(Clip SoundManager::*clip) {
  if (SoundManager* sounds = soundManager()) sounds->PlayEffect(sounds->*clip);
}

GameManager& gameState() { return *GameManager::Instance(); }

void setTimeScale(double scale) { Engine::current().time().timeScale = scale; }

void vibrateIfEnabled() {
  if (preferences().getInt(prefs::kVibration) == 1) appServices().vibrate();
}

std::string reportedLevelNumber() { return std::to_string(preferences().getInt(prefs::kLevelsCompleted) + 1); }

}  // namespace shell
}  // namespace spruce
