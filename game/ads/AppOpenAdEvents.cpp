/*
 * Attaches log lines to an app-open ad's events and runs the owner's callbacks on opening and
 * closing, after the log line.
 */
#include "game/ads/AppOpenAdEvents.h"

#include "platform/core/Log.h"

namespace spruce {

// An empty onOpened is skipped, but onClosed is called untested and must hold a function, since
// calling an empty std::function throws. Both are moved into the handlers, so whatever they
// capture must stay valid as long as those handlers can run.
void subscribeAppOpenEvents(ads::AppOpenAd& ad, std::function<void()> onOpened, std::function<void()> onClosed) {
  ad.onAdPaid.add(
      [](const ads::AdValue& value) { logInfo("App open ad paid ", value.valueMicros, " ", value.currencyCode, "."); });
  ad.onAdImpressionRecorded.add([] { logInfo("App open ad recorded an impression."); });
  ad.onAdClicked.add([] { logInfo("App open ad was clicked."); });
  ad.onAdFullScreenContentOpened.add([onOpened = std::move(onOpened)] {
    logInfo("App open ad full screen content opened.");
    if (onOpened) onOpened();
  });
  ad.onAdFullScreenContentClosed.add([onClosed = std::move(onClosed)] {
    logInfo("App open ad full screen content closed.");
    onClosed();
  });
  ad.onAdFullScreenContentFailed.add([](const ads::AdError& error) {
    logError("App open ad failed to open full screen content with error : ", error.toString());
  });
}

std::string errorText(const std::optional<ads::LoadAdError>& error) {
  return error ? error->toString() : std::string();
}

}  // namespace spruce
