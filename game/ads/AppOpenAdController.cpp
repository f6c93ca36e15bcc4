/*
 * Initializes the ads SDK, then works with a single ad slot. A load empties the slot and fills it
 * when the answer brings an ad, and closing a shown ad starts the next load. The SDK callbacks
 * hold a Ref to the controller and do nothing once it is gone.
 */
#include "game/ads/AppOpenAdController.h"

#include "game/ads/AppOpenAdEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/sdk/ads/KorvoAds.h"

namespace spruce {

void AppOpenAdController::start() {
  ads::KorvoAds::initialize([self = Ref<AppOpenAdController>(this)](const ads::InitializationStatus&) {
    if (self) self->LoadAppOpenAd();
  });
}

void AppOpenAdController::LoadAppOpenAd() {
  // The old ad goes before the new request is made, so IsAdAvailable turns false here and a failed
  // load does not bring the old ad back.
  if (appOpenAd) {
    appOpenAd->destroy();
    appOpenAd.reset();
  }
  logInfo("Loading the app open ad.");
  ads::AppOpenAd::load(_adUnitId, ads::AdRequest{},
                       [self = Ref<AppOpenAdController>(this)](std::shared_ptr<ads::AppOpenAd> ad,
                                                               std::optional<ads::LoadAdError> error) {
                         // Its scene may be gone by the time the network answers.
                         if (!self) return;
                         if (!ad || error) {
                           logError("app open ad failed to load an ad with error : ", errorText(error));
                           return;
                         }
                         logInfo("App open ad loaded with response : ",
                                 ad->responseInfo() ? ad->responseInfo()->toString() : "");
                         self->appOpenAd = ad;
                         // Handlers belong to one ad object, so each newly loaded ad needs its own
                         // set.
                         self->RegisterEventHandlers(*ad);
                       });
}

void AppOpenAdController::ShowAppOpenAd() {
  if (appOpenAd && appOpenAd->canShowAd()) {
    logInfo("Showing app open ad.");
    appOpenAd->show();
    return;
  }
  logError("App open ad is not ready yet.");
}

void AppOpenAdController::RegisterEventHandlers(ads::AppOpenAd& ad) {
  // Null means opening the ad has no effect beyond the shared log line.
  subscribeAppOpenEvents(ad, nullptr, [self = Ref<AppOpenAdController>(this)] {
    if (self) self->LoadAppOpenAd();
  });
}

}  // namespace spruce
