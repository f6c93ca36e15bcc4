#pragma once
// The primary ad network: start-up and its options. Its banners and
// full-screen formats are in BannerView.h and FullScreenAd.h.
#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/ads/AdTypes.h"

namespace spruce::ads {

class KorvoAds {
 public:
  // On: every ad event and callback reaches the game through the engine's
  // main-thread queue at the start of the next frame. Off (the default): they
  // are raised at the moment the network produces them, mid-frame.
  static void setEventsOnMainThread(bool on);
  // Completes after the configured start-up latency; every call gets its own callback.
  static void initialize(std::function<void(const InitializationStatus&)> onComplete);
  static bool isInitialized();

  // What a request for `format` from `unitId`, made now, will answer: an error,
  // or none when it fills. Draws the format's next fill decision.
  static std::optional<LoadAdError> decideLoad(AdFormat format, const std::string& unitId);
  // The response information a filled ad of this format carries, if the network gives one.
  static std::optional<ResponseInfo> responseFor(AdFormat format);
};

}  // namespace spruce::ads
