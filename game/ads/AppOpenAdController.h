#pragma once
// Keeps one app-open ad of its own loaded and shows it on request, apart from
// the ad manager: it starts the primary network itself, without the consent
// gate, and reports nothing.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/sdk/ads/AdTypes.h"
#include "platform/sdk/ads/FullScreenAd.h"

namespace spruce {

class AppOpenAdController : public Behaviour {
 public:
  std::string _adUnitId = ads::testUnits::appOpenAlternate;
  std::shared_ptr<ads::AppOpenAd> appOpenAd;

  // A held ad counts however old it is.
  bool IsAdAvailable() const { return appOpenAd != nullptr; }

  void LoadAppOpenAd();
  // Does not load when no ad is ready.
  void ShowAppOpenAd();
  void RegisterEventHandlers(ads::AppOpenAd& ad);

 protected:
  void start() override;
};

}  // namespace spruce
