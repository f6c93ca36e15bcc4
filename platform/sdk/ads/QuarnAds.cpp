/*
 * Answers the game's calls to the secondary network from the runtime's configuration, picking the
 * first failure that applies or reporting success to a weakly held listener. initialize and load
 * decide their outcome when called, but change the shared state only when the scheduled answer
 * runs. show checks everything and presents at once. The calls therefore build on each other: load
 * is refused until a successful initialisation has been answered, and show uses up the loaded mark
 * that load left.
 */
#include "platform/sdk/ads/QuarnAds.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Trace.h"
#include "platform/sdk/ads/AdsRuntime.h"

namespace spruce::ads {

namespace {

// Calls the listener on the main thread, if it is still there.
template <class Listener, class Call>
void notify(const std::weak_ptr<Listener>& weak, Call call) {
  // The weak pointer is locked when the posted task runs, not when notify is called, so a listener
  // destroyed in between is skipped. The lock then keeps it alive for the length of the call.
  AdsRuntime::current().post([weak, call] {
    if (auto listener = weak.lock()) call(*listener);
  });
}

// Null means the id is not configured. Otherwise the pointer leads into the placements map, so
// callers copy out of it whatever a later callback needs.
const PlacementBehaviour* placement(const std::string& id) {
  const auto& placements = AdsRuntime::current().config().secondary.placements;
  const auto it = placements.find(id);
  return it == placements.end() ? nullptr : &it->second;
}

// std::all_of is true for an empty range, so without the first test "" would pass as a game id.
// The parameter is unsigned char because std::isdigit is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
bool isDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

bool QuarnAds::isSupported() {
  Trace::call("ads", "secondaryIsSupported");
  return AdsRuntime::current().config().secondary.supported;
}

bool QuarnAds::isInitialized() {
  Trace::call("ads", "secondaryIsInitialized");
  return AdsRuntime::current().secondary().initialized;
}

void QuarnAds::initialize(const std::string& gameId, bool testMode,
                          std::weak_ptr<QuarnInitializationListener> listener) {
  Trace::call("ads", "secondaryInitialize", {{"gameId", gameId}, {"testMode", testMode}});
  AdsRuntime& rt = AdsRuntime::current();
  const SecondaryBehaviour& s = rt.config().secondary;
  rt.secondary().initializing = true;
  std::optional<std::pair<QuarnInitializationError, std::string>> failure;
  // The first cause that applies wins: on an unsupported device the id "12a" is answered with
  // NotSupported, not InvalidArgument.
  if (!s.supported)
    failure = {QuarnInitializationError::NotSupported, "QuarnAds is not supported on this device."};
  else if (!isDigits(gameId))
    failure = {QuarnInitializationError::InvalidArgument, "Invalid game id '" + gameId + "'."};
  else if (!s.initError.empty())
    failure = {QuarnInitializationError::Internal, s.initError};
  // The outcome is already fixed here; only its delivery waits. Game id and test mode are stored
  // on success alone, so a failed repeat leaves the values of an earlier success, and its
  // initialized flag, as they were.
  rt.schedule(s.initLatency, [gameId, testMode, listener = std::move(listener), failure] {
    auto& state = AdsRuntime::current().secondary();
    state.initializing = false;
    if (failure) {
      notify(listener,
             [failure](QuarnInitializationListener& l) { l.onInitializationFailed(failure->first, failure->second); });
      return;
    }
    state.initialized = true;
    state.gameId = gameId;
    state.testMode = testMode;
    notify(listener, [](QuarnInitializationListener& l) { l.onInitializationComplete(); });
  });
}

void QuarnAds::load(const std::string& placementId, std::weak_ptr<QuarnLoadListener> listener) {
  Trace::call("ads", "secondaryLoad", {{"placement", placementId}});
  AdsRuntime& rt = AdsRuntime::current();
  const PlacementBehaviour* p = placement(placementId);
  std::optional<std::pair<QuarnLoadError, std::string>> failure;
  // The null test on p must come before the branches that read p->behaviour. rt.fills stands last
  // so that it is asked only for a request nothing else has refused.
  if (!rt.secondary().initialized)
    failure = {QuarnLoadError::Initialize, "QuarnAds is not initialized."};
  else if (!p)
    failure = {QuarnLoadError::InvalidArgument, "Placement '" + placementId + "' does not exist."};
  else if (!rt.reachable())
    failure = {QuarnLoadError::Timeout, "Network error."};
  else if (!p->behaviour.loadError.empty())
    failure = {QuarnLoadError::Internal, p->behaviour.loadError};
  else if (!rt.fills("quarn:" + placementId, p->behaviour))
    failure = {QuarnLoadError::NoFill, p->behaviour.noFillError};
  // Worked out apart from the failure, since p can be null here too: an unknown placement has no
  // latency of its own and borrows the start-up one. A placement with latency 0.5 gives 0.5 when
  // it answers and -1.0 when it does not.
  const double latency = !p ? rt.config().secondary.initLatency : p->behaviour.answers ? p->behaviour.latency : -1.0;
  rt.schedule(latency, [placementId, listener = std::move(listener), failure] {
    if (failure) {
      notify(listener, [placementId, failure](QuarnLoadListener& l) {
        l.onQuarnAdsFailedToLoad(placementId, failure->first, failure->second);
      });
      return;
    }
    // Marked before the listener is told, so a show called from onQuarnAdsAdLoaded finds the
    // placement ready.
    AdsRuntime::current().secondary().loaded.insert(placementId);
    notify(listener, [placementId](QuarnLoadListener& l) { l.onQuarnAdsAdLoaded(placementId); });
  });
}

void QuarnAds::show(const std::string& placementId, std::weak_ptr<QuarnShowListener> listener) {
  Trace::call("ads", "secondaryShow", {{"placement", placementId}});
  AdsRuntime& rt = AdsRuntime::current();
  auto& state = rt.secondary();
  const PlacementBehaviour* p = placement(placementId);
  // Captures by reference because it is used only before show returns. The inner lambda runs later
  // from the queue and so takes copies.
  const auto fail = [&](QuarnShowError error, std::string message) {
    notify(listener, [placementId, error, message](QuarnShowListener& l) {
      l.onQuarnAdsShowFailure(placementId, error, message);
    });
  };
  // Each refusal returns before the loaded mark is erased, so a placement refused for lack of a
  // connection, for instance, can be shown later without loading it again.
  if (!state.initialized) return fail(QuarnShowError::NotInitialized, "QuarnAds is not initialized.");
  if (!p) return fail(QuarnShowError::InvalidArgument, "Placement '" + placementId + "' does not exist.");
  if (!state.loaded.contains(placementId))
    return fail(QuarnShowError::NotReady, "Placement '" + placementId + "' is not ready.");
  if (rt.fullScreenShowing()) return fail(QuarnShowError::AlreadyShowing, "Another ad is showing.");
  if (!rt.reachable()) return fail(QuarnShowError::NoConnection, "Network error.");
  if (!p->behaviour.showError.empty()) return fail(QuarnShowError::VideoPlayerError, p->behaviour.showError);
  // One load pays for one show: a second show without another load in between is answered with
  // NotReady.
  state.loaded.erase(placementId);

  AdsRuntime::Presentation presentation;
  presentation.creative.network = "quarn";
  presentation.creative.unit = placementId;
  presentation.creative.label = (state.testMode ? "Test ad: " : "Ad: ") + placementId;
  presentation.creative.rewarded = p->rewarded;
  presentation.creative.skippable = p->behaviour.skippable;
  presentation.creative.countdown = p->behaviour.countdown;
  presentation.autoClose = p->behaviour.autoClose;
  // Both callbacks hold their own copies of the id and the weak listener, because they outlive
  // this call and must not keep the listener alive.
  presentation.onClicked = [placementId, listener] {
    notify(listener, [placementId](QuarnShowListener& l) { l.onQuarnAdsShowClick(placementId); });
  };
  presentation.onClosed = [placementId, listener](bool countdownOver) {
    const auto state = countdownOver ? QuarnShowCompletionState::Completed : QuarnShowCompletionState::Skipped;
    notify(listener, [placementId, state](QuarnShowListener& l) { l.onQuarnAdsShowComplete(placementId, state); });
  };
  rt.present(std::move(presentation));
  notify(listener, [placementId](QuarnShowListener& l) { l.onQuarnAdsShowStart(placementId); });
}

}  // namespace spruce::ads
