/*
 * Holds the network-wide side of the ads: initialization, and the rules that decide whether a load
 * fills. Initialization completes after a configured latency. Load outcomes come from the unit id
 * and the runtime's configuration, and both banner and full-screen loads ask decideLoad before
 * they wait.
 */
#include "platform/sdk/ads/KorvoAds.h"

#include "platform/core/Trace.h"
#include "platform/sdk/ads/AdsRuntime.h"

namespace spruce::ads {

void KorvoAds::setEventsOnMainThread(bool on) {
  Trace::call("ads", "setEventsOnMainThread", {{"on", on}});
  AdsRuntime::current().setEventsOnMainThread(on);
}

void KorvoAds::initialize(std::function<void(const InitializationStatus&)> onComplete) {
  Trace::call("ads", "initialize");
  AdsRuntime& rt = AdsRuntime::current();
  rt.schedule(rt.config().initLatency, [onComplete = std::move(onComplete)] {
    AdsRuntime& rt = AdsRuntime::current();
    // Set before the completion is handed over, so isInitialized() is already true when the
    // callback runs.
    rt.primary().initialized = true;
    InitializationStatus status;
    status.adapters["korvo"] = {true, "Ready"};
    rt.deliver([onComplete, status] { onComplete(status); });
  });
}

bool KorvoAds::isInitialized() {
  Trace::call("ads", "isInitialized");
  return AdsRuntime::current().primary().initialized;
}

// Returns nullopt when the load fills. The first failing test wins: a malformed id while the
// network is unreachable reports invalidRequest, not network.
std::optional<LoadAdError> KorvoAds::decideLoad(AdFormat format, const std::string& unitId) {
  AdsRuntime& rt = AdsRuntime::current();
  const FormatBehaviour& b = rt.config().format(format);
  const auto fail = [](int code, std::string message) {
    LoadAdError e;
    e.code = code;
    e.message = std::move(message);
    return std::optional<LoadAdError>(std::move(e));
  };
  if (!isWellFormedUnitId(unitId))
    return fail(errorCode::invalidRequest, "Invalid ad unit id '" + unitId + "': expected publisher/unit digits.");
  // An id for which formatOf has no answer passes this test whatever the format.
  if (const auto served = testUnits::formatOf(unitId); served && *served != format)
    return fail(errorCode::formatMismatch, "Ad unit '" + unitId + "' serves " + adFormatName(*served) + " ads, not " +
                                               adFormatName(format) + " ads.");
  if (!rt.reachable()) return fail(errorCode::network, "Network error.");
  if (!b.loadError.empty()) return fail(errorCode::internal, b.loadError);
  if (!rt.fills(adFormatName(format), b)) return fail(errorCode::noFill, b.noFillError);
  return std::nullopt;
}

std::optional<ResponseInfo> KorvoAds::responseFor(AdFormat format) {
  AdsRuntime& rt = AdsRuntime::current();
  if (!rt.config().format(format).responseInfo) return std::nullopt;
  // With serial 7 the id is "test-", the format's name and "-7". A serial is drawn only when
  // response info is configured.
  return ResponseInfo{std::string("test-") + adFormatName(format) + "-" + std::to_string(rt.nextSerial()),
                      "KorvoTestAdapter"};
}

}  // namespace spruce::ads
