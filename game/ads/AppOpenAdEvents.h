#pragma once
// The event handlers every app-open ad of the game gets: the same log lines
// for the ad manager and the stand-alone app-open controller, with each
// owner's own effects when the ad opens and closes.
#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/ads/FullScreenAd.h"

namespace spruce {

void subscribeAppOpenEvents(ads::AppOpenAd& ad, std::function<void()> onOpened, std::function<void()> onClosed);

// The SDK's error as the log lines carry it; empty when it gave none.
std::string errorText(const std::optional<ads::LoadAdError>& error);

}  // namespace spruce
