#pragma once
// A banner of the primary network: made with its unit, size and position, it
// appears on the overlay once a load fills (unless hidden) and stays until
// destroyed. Hold it in a shared_ptr: pending loads keep only a weak handle.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdk/ads/AdEvent.h"
#include "platform/sdk/ads/AdOverlay.h"
#include "platform/sdk/ads/AdTypes.h"

namespace spruce {
class Engine;
}

namespace spruce::ads {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // A newer load replaces the answer of one still pending.
  void loadAd(const AdRequest& request);
  void show();
  void hide();
  // Takes the banner off the screen for good; later loads and events are dropped.
  void destroy();

  const std::string& unitId() const { return unitId_; }
  const AdSize& size() const { return size_; }
  AdPosition position() const { return position_; }
  bool isDestroyed() const { return destroyed_; }
  // Its creative on the overlay; null once destroyed.
  const BannerCreative* creative() const;

  AdEvent<> onBannerAdLoaded;
  AdEvent<LoadAdError> onBannerAdLoadFailed;
  AdEvent<> onAdImpressionRecorded;
  AdEvent<> onAdClicked;

 private:
  void release();
  BannerCreative* mutableCreative() const;

  const Engine* engine_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  uint64_t creativeId_;
  uint64_t loads_ = 0;  // numbers loads, so only the newest one's answer counts
  bool clickHandlerSet_ = false;
  bool destroyed_ = false;
};

}  // namespace spruce::ads
