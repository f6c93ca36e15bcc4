/*
 * Passes enabling and disabling on to the ad manager, and does nothing but warn when none is
 * running.
 */
#include "game/ads/CustomBannern.h"

#include "game/ads/MobAdsNetwork.h"
#include "platform/core/Log.h"

namespace spruce {

namespace {
// The shared instance may outlive its destruction, hence both tests.
MobAdsNetwork* adManager() {
  const auto& manager = MobAdsNetwork::instance;
  if (manager && !manager->isDestroyed()) return manager.get();
  logWarning("CustomBannern: no ad manager is running");
  return nullptr;
}
}  // namespace

void CustomBannern::onEnable() {
  if (MobAdsNetwork* manager = adManager()) manager->ShowCustomBanner();
}

void CustomBannern::onDisable() {
  if (MobAdsNetwork* manager = adManager()) manager->HideCustomBanner();
}

}  // namespace spruce
