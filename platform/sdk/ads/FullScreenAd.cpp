/*
 * Carries a full-screen ad from load to close. The typed load functions go through loadAs and
 * requestAd, which settle the outcome at once and deliver it after the latency. The typed show
 * functions go through present, which either refuses with a failure event or hands the runtime a
 * presentation whose callbacks raise the ad's later events. An ad must live in a shared_ptr, as
 * loadAs makes it, because present and fail call shared_from_this().
 */
#include "platform/sdk/ads/FullScreenAd.h"

#include "platform/core/Trace.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/sdk/ads/KorvoAds.h"

namespace spruce::ads {

namespace {
std::string method(AdFormat format, const char* verb) { return std::string(adFormatName(format)) + verb; }
}  // namespace

FullScreenAd::FullScreenAd(Key, AdFormat format, std::string unitId, std::optional<ResponseInfo> response)
    : format_(format), unitId_(std::move(unitId)), response_(std::move(response)) {}

// True promises only that this ad is unused: present() still refuses while another full-screen ad
// is showing or a show error is configured.
bool FullScreenAd::canShowAd() const {
  Trace::call("ads", method(format_, "CanShow"), {{"unit", unitId_}});
  return !shown_ && !destroyed_;
}

void FullScreenAd::destroy() {
  Trace::call("ads", method(format_, "Destroy"), {{"unit", unitId_}});
  destroyed_ = true;
}

void FullScreenAd::requestAd(AdFormat format, const std::string& unitId, const AdRequest& request, Filled filled,
                             Failed failed) {
  Trace::call("ads", method(format, "Load"), {{"unit", unitId}, {"keywords", request.keywords}});
  AdsRuntime& rt = AdsRuntime::current();
  const FormatBehaviour& b = rt.config().format(format);
  // Error and response are fixed at the call, so configuration changes during the latency do not
  // alter them.
  auto error = KorvoAds::decideLoad(format, unitId);
  auto response = error ? std::nullopt : KorvoAds::responseFor(format);
  rt.schedule(b.answers ? b.latency : -1.0, [error = std::move(error), response = std::move(response),
                                             filled = std::move(filled), failed = std::move(failed)] {
    AdsRuntime::current().deliver([error, response, filled, failed] {
      if (error)
        failed(*error);
      else
        filled(response);
    });
  });
}

void FullScreenAd::fail(int code, std::string message) {
  AdError e;
  e.code = code;
  e.message = std::move(message);
  // The captured handle keeps the ad alive until its event is raised, even if the game lets go at
  // once.
  auto self = shared_from_this();
  AdsRuntime::current().deliver([self, e] { self->onAdFullScreenContentFailed.raise(e); });
}

void FullScreenAd::present(std::function<void()> onCountdownOver) {
  Trace::call("ads", method(format_, "Show"), {{"unit", unitId_}});
  AdsRuntime& rt = AdsRuntime::current();
  const FormatBehaviour& b = rt.config().format(format_);
  // The order decides which reason is reported: an ad that was shown and then destroyed reports
  // notReady, not alreadyShown.
  if (destroyed_) return fail(errorCode::notReady, "The ad has been destroyed.");
  if (shown_) return fail(errorCode::alreadyShown, "The ad has already been shown.");
  if (rt.fullScreenShowing()) return fail(errorCode::anotherAdShowing, "Another full-screen ad is showing.");
  if (!b.showError.empty()) return fail(errorCode::internal, b.showError);
  // The refusals above leave this false, so an ad turned down because another was showing can be
  // shown later.
  shown_ = true;

  // The ad stays alive while it is on screen, whatever the game does with its handle.
  auto self = shared_from_this();
  AdsRuntime::Presentation p;
  p.creative.network = "korvo";
  p.creative.unit = unitId_;
  p.creative.label = std::string("Test ad: ") + adFormatName(format_);
  p.creative.rewarded = format_ == AdFormat::Rewarded;
  p.creative.skippable = b.skippable;
  p.creative.countdown = b.countdown;
  p.autoClose = b.autoClose;
  p.onCountdownOver = std::move(onCountdownOver);
  p.onClicked = [self] { AdsRuntime::current().deliver([self] { self->onAdClicked.raise(); }); };
  p.onClosed = [self](bool) { AdsRuntime::current().deliver([self] { self->onAdFullScreenContentClosed.raise(); }); };
  rt.present(std::move(p));

  const AdValue value{b.paidMicros, b.currency};
  // Handed over only after present(), in the order opened, impression, paid.
  rt.deliver([self] { self->onAdFullScreenContentOpened.raise(); });
  rt.deliver([self] { self->onAdImpressionRecorded.raise(); });
  rt.deliver([self, value] { self->onAdPaid.raise(value); });
}

// The template is used only by the load functions below, so its definition can stay out of the
// header; a use in another source file would need it there.
template <class Ad>
void FullScreenAd::loadAs(AdFormat format, const std::string& unitId, const AdRequest& request,
                          typename Ad::LoadCallback onLoaded) {
  requestAd(
      format, unitId, request,
      [format, unitId, onLoaded](std::optional<ResponseInfo> response) {
        // make_shared needs a public constructor, which is why that constructor asks for a Key.
        onLoaded(std::make_shared<Ad>(Key{}, format, unitId, std::move(response)), std::nullopt);
      },
      [onLoaded](const LoadAdError& e) { onLoaded(nullptr, e); });
}

void InterstitialAd::load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
  loadAs<InterstitialAd>(AdFormat::Interstitial, unitId, request, std::move(onLoaded));
}

void InterstitialAd::show() { present(nullptr); }

void RewardedAd::load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
  loadAs<RewardedAd>(AdFormat::Rewarded, unitId, request, std::move(onLoaded));
}

void RewardedAd::show(std::function<void(const Reward&)> onUserEarnedReward) {
  const FormatBehaviour& b = AdsRuntime::current().config().rewarded;
  // Read at show time and copied, so a configuration change during the countdown does not alter
  // the reward.
  const Reward reward{b.rewardType, b.rewardAmount};
  // When present() refuses, this closure is dropped and no reward follows. A null callback is
  // allowed; the countdown then ends without a delivery.
  present([onUserEarnedReward = std::move(onUserEarnedReward), reward] {
    if (onUserEarnedReward) AdsRuntime::current().deliver([onUserEarnedReward, reward] { onUserEarnedReward(reward); });
  });
}

void AppOpenAd::load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) {
  loadAs<AppOpenAd>(AdFormat::AppOpen, unitId, request, std::move(onLoaded));
}

void AppOpenAd::show() { present(nullptr); }

}  // namespace spruce::ads
