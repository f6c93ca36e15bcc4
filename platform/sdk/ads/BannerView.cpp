/*
 * Puts a banner creative on the overlay and takes it through loading, hiding and removal. The
 * constructor registers the creative and keeps its id; later calls look it up through the runtime
 * of the engine that was current at construction. A load is decided when asked and answered after
 * the configured latency, with events going out through the runtime's delivery. Destruction is
 * final: destroyed_ stops new loads early and silences pending answers.
 */
#include "platform/sdk/ads/BannerView.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/sdk/ads/KorvoAds.h"

namespace spruce::ads {

namespace {
// Events of a banner the game destroyed before they arrive are dropped.
template <class Raise>
void raiseOnLiveBanner(const std::weak_ptr<BannerView>& weak, Raise raise) {
  // The banner is checked when the delivery runs, not when it is handed over, so a destroy() in
  // between still silences the event.
  AdsRuntime::current().deliver([weak, raise] {
    if (auto banner = weak.lock(); banner && !banner->isDestroyed()) raise(*banner);
  });
}
}  // namespace

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : engine_(&Engine::current()), unitId_(std::move(unitId)), size_(size), position_(position) {
  creativeId_ = AdsRuntime::current().overlay().addBanner(unitId_, size_, position_).id;
  Trace::call("ads", "bannerCreate",
              {{"unit", unitId_}, {"size", adSizeName(size_)}, {"position", adPositionName(position_)}});
}

BannerView::~BannerView() { release(); }

// Shared by destroy() and the destructor; the flag turns the second call into a no-op. The
// engine's runtime may be gone by then, hence the null test.
void BannerView::release() {
  if (destroyed_) return;
  destroyed_ = true;
  if (AdsRuntime* rt = AdsRuntime::of(engine_)) rt->removeBanner(creativeId_);
}

BannerCreative* BannerView::mutableCreative() const {
  if (destroyed_) return nullptr;
  AdsRuntime* rt = AdsRuntime::of(engine_);
  return rt ? rt->overlay().banner(creativeId_) : nullptr;
}

const BannerCreative* BannerView::creative() const { return mutableCreative(); }

void BannerView::loadAd(const AdRequest& request) {
  assert(!weak_from_this().expired() && "banner views live in a shared_ptr");
  Trace::call("ads", "bannerLoad", {{"unit", unitId_}, {"keywords", request.keywords}});
  if (destroyed_) return;
  AdsRuntime& rt = AdsRuntime::current();
  const std::weak_ptr<BannerView> weak = weak_from_this();
  if (!clickHandlerSet_) {
    clickHandlerSet_ = true;
    rt.setBannerClickHandler(creativeId_,
                             [weak] { raiseOnLiveBanner(weak, [](BannerView& b) { b.onAdClicked.raise(); }); });
  }
  // Two loads in a row make loads_ 2; the first answer still carries 1 and is dropped below.
  const uint64_t load = ++loads_;
  const FormatBehaviour& b = rt.config().banner;
  // decideLoad runs here, in the capture, so the outcome reflects the configuration at the call
  // and not after the latency.
  rt.schedule(b.answers ? b.latency : -1.0, [weak, load, error = KorvoAds::decideLoad(AdFormat::Banner, unitId_)] {
    auto self = weak.lock();
    if (!self || self->destroyed_ || load != self->loads_) return;
    if (error) {
      raiseOnLiveBanner(weak, [e = *error](BannerView& b) { b.onBannerAdLoadFailed.raise(e); });
      return;
    }
    if (BannerCreative* c = self->mutableCreative()) c->loaded = true;
    raiseOnLiveBanner(weak, [](BannerView& b) { b.onBannerAdLoaded.raise(); });
    // Visibility is read when this delivery runs, so a banner not visible by then records no
    // impression.
    raiseOnLiveBanner(weak, [](BannerView& b) {
      if (const BannerCreative* c = b.creative(); c && c->visible()) b.onAdImpressionRecorded.raise();
    });
  });
}

void BannerView::show() {
  Trace::call("ads", "bannerShow", {{"unit", unitId_}});
  if (BannerCreative* c = mutableCreative()) c->hidden = false;
}

void BannerView::hide() {
  Trace::call("ads", "bannerHide", {{"unit", unitId_}});
  if (BannerCreative* c = mutableCreative()) c->hidden = true;
}

void BannerView::destroy() {
  Trace::call("ads", "bannerDestroy", {{"unit", unitId_}});
  release();
}

}  // namespace spruce::ads
