/*
 * Starts ads as soon as the consent controller permits requests, then asks the primary network for
 * ads of each format. Closing a full-screen ad requests its successor, so the slots refill without
 * the caller's help. Interstitial and rewarded requests try the primary ad first and may turn to
 * the secondary network, whose results arrive through the listener methods at the end.
 * isAdRunning, isAdClosed and isAppOpenRunning are shared by these paths, and onApplicationPause
 * reads them to decide whether a resume may bring up an app-open ad.
 */
#include "game/ads/MobAdsNetwork.h"

#include <exception>

#include "game/ads/AppOpenAdEvents.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/analytics/TessikConnection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/ads/KorvoAds.h"
#include "platform/services/Services.h"

namespace spruce {

namespace {

// Until the remote switches exist, every format is on, as it is before their values arrive.
bool switchOn(bool (TessikConnection::*query)() const) {
  // The static pointer keeps the object's memory alive after the engine has destroyed it, so a
  // null test alone is not enough.
  const auto& switches = TessikConnection::instance;
  return !switches || switches->isDestroyed() || ((*switches).*query)();
}

template <class Report>
void report(Report send) {
  const auto& reporter = TessikAnalytics::instance;
  if (reporter && !reporter->isDestroyed())
    send(*reporter);
  else
    logWarning("no analytics reporter: an ad report was not sent");
}

// Runs a request's steps; a failure inside them ends the request with its message in the log, and the game goes on.
template <class Steps>
void guarded(Steps steps) {
  // Covers only what the steps do before they return; a load or close callback that runs later is
  // outside this try.
  try {
    steps();
  } catch (const std::exception& e) {
    logInfo(e.what());
  }
}

// A rewarded request's action, which its caller may have left empty.
void runAction(const std::function<void()>& action, const char* which, const std::string& location) {
  if (action)
    action();
  else
    logWarning("rewarded request at ", location, " has no ", which, " action; nothing to run");
}

}  // namespace

// Shares ownership with this behaviour but points at the wanted listener base. The temporary
// shared_ptr dies on return, yet the weak one stays valid as long as the behaviour lives, and
// handing it over does not keep the behaviour alive.
template <class Listener>
std::weak_ptr<Listener> MobAdsNetwork::asListener() {
  return std::shared_ptr<Listener>(sharedFromThis(), static_cast<Listener*>(this));
}

void MobAdsNetwork::awake() {
  Engine::current().markPersistent(gameObject());
  // The first live manager wins: a later one destroys its own object and leaves instance alone,
  // while a destroyed one may be replaced.
  if (instance && !instance->isDestroyed()) {
    GameObject::destroy(gameObject());
    return;
  }
  instance = std::static_pointer_cast<MobAdsNetwork>(sharedFromThis());
}

void MobAdsNetwork::start() { InitializeConsentBasedAds(); }

// --- start-up ---

bool MobAdsNetwork::hasConsentController() const {
  if (_consentController) return true;
  logError("MobAdsNetwork has no consent controller: ads stay off");
  return false;
}

void MobAdsNetwork::InitializeConsentBasedAds() {
  if (!hasConsentController()) return;
  // When requests are already permitted, ads need not wait for the consent answer, which is
  // gathered in either case.
  if (_consentController->canRequestAds()) InitializeAds();
  InitializeSelmarMobileAdsConsent();
}

void MobAdsNetwork::InitializeSelmarMobileAdsConsent() {
  if (!hasConsentController()) return;
  _consentController->gatherConsent([self = Ref<MobAdsNetwork>(this)](std::optional<std::string> error) {
    if (!self) return;
    if (error)
      logError("Failed to gather consent with error: ", *error);
    else
      logInfo("Selmar Mobile Ads consent updated.");
    // An error does not decide by itself: the controller is asked again, so ads can still start if
    // it permits requests.
    if (self->hasConsentController() && self->_consentController->canRequestAds()) self->InitializeAds();
  });
}

void MobAdsNetwork::InitializeAds() {
  ads::KorvoAds::setEventsOnMainThread(true);
  ads::KorvoAds::initialize([self = Ref<MobAdsNetwork>(this)](const ads::InitializationStatus& status) {
    if (self) self->InitComplete(status);
  });
  _gameId = QuarnIdAndroid;
  // InitializeAds can be reached twice, from InitializeConsentBasedAds and from the consent
  // callback; this test keeps the second call from starting the secondary network again once it is
  // ready.
  if (!ads::QuarnAds::isInitialized() && ads::QuarnAds::isSupported())
    ads::QuarnAds::initialize(_gameId, TestMode, asListener<ads::QuarnInitializationListener>());
}

void MobAdsNetwork::InitComplete(const ads::InitializationStatus&) {
  Engine::current().post([self = Ref<MobAdsNetwork>(this)] {
    if (!self) return;
    self->initialized = true;
    self->RequestBannerRight();
    self->RequestCustomBanner();
    self->RequestInterstitial1();
    self->CreateAndLoadRewardedAd();
    self->LoadAppOpenAd();
  });
}

ads::AdRequest MobAdsNetwork::CreateAdRequest() const { return ads::AdRequest{}; }

// --- banners ---

void MobAdsNetwork::requestBanner(std::shared_ptr<ads::BannerView>& slot, const std::string& unitId,
                                  const ads::AdSize& size, ads::AdPosition position,
                                  void (MobAdsNetwork::*onLoaded)()) {
  if (slot) {
    slot->destroy();
    slot.reset();
  }
  slot = std::make_shared<ads::BannerView>(unitId, size, position);
  // Subscribed before loadAd, so a load that finishes quickly is not missed. onLoaded is a member
  // pointer, which lets both banners share this code.
  slot->onBannerAdLoaded.add([self = Ref<MobAdsNetwork>(this), onLoaded] {
    if (self) (self.get()->*onLoaded)();
  });
  slot->loadAd(CreateAdRequest());
}

void MobAdsNetwork::RequestBannerRight() {
  const ads::AdSize size = _bannerType == AdSizes::Banner ? ads::AdSize::banner() : ads::AdSize::smartBanner();
  requestBanner(bannerViewRight, Korvo_BannerRight, size, _bannerPositionRight, &MobAdsNetwork::BannerAdLoadedRight);
}

// Applies the last wish once loading ends. If HideBannerRight was called while the banner loaded,
// the status is Hide and the new banner is hidden instead of shown.
void MobAdsNetwork::BannerAdLoadedRight() {
  if (statusOfBannerRight != BannerStatus::Hide)
    ShowBannerRight();
  else
    HideBannerRight();
}

// Shows the banner or, with an empty slot, requests one. After RemoveBannerRight, for example, the
// status becomes Show, a banner is requested, and its load comes back here through
// BannerAdLoadedRight to show it.
void MobAdsNetwork::ShowBannerRight() {
  // Leaves before the status changes, so a call made while the switch is off is not remembered.
  if (!switchOn(&TessikConnection::returnBannerRightState)) return;
  statusOfBannerRight = BannerStatus::Show;
  if (bannerViewRight)
    bannerViewRight->show();
  else
    RequestBannerRight();
}

void MobAdsNetwork::HideBannerRight() {
  statusOfBannerRight = BannerStatus::Hide;
  if (bannerViewRight) bannerViewRight->hide();
}

void MobAdsNetwork::RemoveBannerRight() {
  if (!bannerViewRight) return;
  guarded([this] {
    bannerViewRight->destroy();
    bannerViewRight.reset();
  });
}

void MobAdsNetwork::RequestCustomBanner() {
  requestBanner(customBannerView, Korvo_Custom_Banner, ads::AdSize::mediumRectangle(), _customBannerPosition,
                &MobAdsNetwork::CustomBannerAdLoaded);
}

void MobAdsNetwork::CustomBannerAdLoaded() {
  if (statusOfCustomBanner != BannerStatus::Hide)
    ShowCustomBanner();
  else
    HideCustomBanner();
}

void MobAdsNetwork::ShowCustomBanner() {
  if (!switchOn(&TessikConnection::returnCustomBannerState)) return;
  statusOfCustomBanner = BannerStatus::Show;
  if (customBannerView)
    customBannerView->show();
  else
    RequestCustomBanner();
}

void MobAdsNetwork::HideCustomBanner() {
  statusOfCustomBanner = BannerStatus::Hide;
  if (customBannerView) customBannerView->hide();
}

// --- interstitials ---

void MobAdsNetwork::trackRunning(ads::FullScreenAd& ad) {
  const Ref<MobAdsNetwork> self(this);
  ad.onAdFullScreenContentOpened.add([self] {
    if (self) self->isAdRunning = true;
  });
  ad.onAdFullScreenContentFailed.add([self](const ads::AdError&) {
    if (self) self->isAdRunning = false;
  });
}

void MobAdsNetwork::showQuarnPlacement(const std::string& placementId) {
  // Set before the show so that a resume after the ad is used up by onApplicationPause instead of
  // opening an app-open ad.
  isAdClosed = true;
  ads::QuarnAds::show(placementId, asListener<ads::QuarnShowListener>());
}

void MobAdsNetwork::ShowInterstitial(const std::string& adLocation) {
  // Stored before the switch test because the report is made later, when the ad closes or
  // completes, and reads it from here.
  AdLocationInterstitial = adLocation;
  if (!switchOn(&TessikConnection::returnInterstitial)) return;
  guarded([this] {
    if (interstitial1 && interstitial1->canShowAd()) {
      // The handlers are attached just before showing; no new request follows here, because the
      // close handler makes it.
      CheckinterstitialStatus(*interstitial1);
      interstitial1->show();
      return;
    }
    if (ads::QuarnAds::isInitialized()) {
      showQuarnPlacement(InterstitialPlacementId);
    } else {
      logInfo("No Interstital was Loaded");
      LoadQuarnInterstitial();
    }
    RequestInterstitial1();
  });
}

void MobAdsNetwork::RequestInterstitial1() {
  // Empties the slot at once, so until a load succeeds ShowInterstitial takes the secondary path.
  // After a failed load the slot stays empty until another request.
  if (interstitial1) {
    interstitial1->destroy();
    interstitial1.reset();
  }
  ads::InterstitialAd::load(
      Korvo_Interstitial1, CreateAdRequest(),
      [self = Ref<MobAdsNetwork>(this)](std::shared_ptr<ads::InterstitialAd> ad,
                                        std::optional<ads::LoadAdError> error) {
        if (!self) return;
        if (!ad || error) {
          self->isAdRunning = false;
          logError("interstitial ad1 failed to load an ad with error : ", errorText(error));
          return;
        }
        logInfo("Interstitial ad1 loaded with response : ");
        self->interstitial1 = ad;
        ad->onAdFullScreenContentClosed.add([self] {
          if (!self) return;
          logInfo("Interstitial ad1 full screen content closed.");
          self->RequestInterstitial1();
          self->isAdRunning = false;
          self->isAdClosed = true;
          // Reads the location at close time, since the ad was loaded before the place it would be
          // shown at was known.
          report([&](TessikAnalytics& a) { a.IntersititalKorvoShown(self->AdLocationInterstitial); });
        });
      });
}

void MobAdsNetwork::CheckinterstitialStatus(ads::InterstitialAd& ad) { trackRunning(ad); }

void MobAdsNetwork::LoadQuarnInterstitial() {
  ads::QuarnAds::load(InterstitialPlacementId, asListener<ads::QuarnLoadListener>());
}

void MobAdsNetwork::ShowQuarnInterstitial() {
  guarded([this] {
    if (ads::QuarnAds::isInitialized())
      showQuarnPlacement(InterstitialPlacementId);
    else
      LoadQuarnInterstitial();
  });
}

// --- rewarded ads ---

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                                   const std::string& adLocation) {
  // The actions and the location are kept as members because the ad ends later: the primary reward
  // callback reads successAction, and the secondary network's completion reads both successAction
  // and rewardedLocation. A new request replaces them.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  rewardedLocation = adLocation;
  guarded([this, &adLocation] {
    if (isRewardedAdLoaded) {
      // Between a close and the next load the flag is still set but the ad is gone.
      if (!rewardedAd) {
        logInfo("Rewarded ad is being replaced; request at ", adLocation, " ended");
        return;
      }
      CheckRewardAdStatus(*rewardedAd);
      // The success action is tied to the reward callback and not to the close handler, which just
      // requests the next ad and updates the flags.
      if (rewardedAd->canShowAd())
        rewardedAd->show([self = Ref<MobAdsNetwork>(this), adLocation](const ads::Reward&) {
          if (!self) return;
          runAction(self->successAction, "success", adLocation);
          report([&](TessikAnalytics& a) { a.RewardedKorvoShown(adLocation); });
        });
      return;
    }
    if (ads::QuarnAds::isInitialized()) {
      showQuarnPlacement(RewardedPlacementId);
      return;
    }
    // The fail action runs only here, when no primary ad is flagged as loaded and the secondary
    // network is not initialized; a new load then prepares for the next request.
    runAction(failAction, "fail", adLocation);
    CreateAndLoadRewardedAd();
  });
}

// Repeats the last request's actions at a new location. The parameters are taken by value, so the
// members are copied before ShowRewardedAd overwrites them. The primary ad is still tried first,
// as in any other request.
void MobAdsNetwork::ShowQuarnRewarded(const std::string& adLocation) {
  ShowRewardedAd(successAction, failAction, adLocation);
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd.reset();
  }
  ads::RewardedAd::load(
      Korvo_Rewarded, CreateAdRequest(),
      [self = Ref<MobAdsNetwork>(this)](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::LoadAdError> error) {
        if (!self) return;
        if (ad && !error) {
          logInfo("Rewarded ad loaded with response : ");
          self->rewardedAd = ad;
          // Set by a successful load and cleared by a failed one; starting a load leaves it as it
          // was.
          self->isRewardedAdLoaded = true;
          ad->onAdFullScreenContentClosed.add([self] {
            if (!self) return;
            self->CreateAndLoadRewardedAd();
            logInfo("Rewarded ad full screen content closed.");
            self->isAdRunning = false;
            self->isAdClosed = true;
          });
          return;
        }
        self->isAdRunning = false;
        logError("Rewarded ad failed to load an ad with error : ", errorText(error));
        self->isRewardedAdLoaded = false;
      });
}

void MobAdsNetwork::CheckRewardAdStatus(ads::RewardedAd& ad) { trackRunning(ad); }

void MobAdsNetwork::LoadQuarnRewarded() {
  ads::QuarnAds::load(RewardedPlacementId, asListener<ads::QuarnLoadListener>());
}

// --- app-open ads ---

void MobAdsNetwork::LoadAppOpenAd() {
  if (appOpenAd) {
    appOpenAd->destroy();
    appOpenAd.reset();
  }
  ads::AppOpenAd::load(
      KorvoAppOpen, CreateAdRequest(),
      [self = Ref<MobAdsNetwork>(this)](std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::LoadAdError> error) {
        if (!self) return;
        if (!ad || error) {
          logError("app open ad failed to load an ad with error : ", errorText(error));
          return;
        }
        logInfo("App open ad loaded with response : ", ad->responseInfo() ? ad->responseInfo()->toString() : "");
        self->appOpenAd = ad;
        self->RegisterEventHandlers(*ad);
      });
}

void MobAdsNetwork::ShowAppOpenAd() {
  if (!switchOn(&TessikConnection::returnOpenApp)) return;
  if (appOpenAd && appOpenAd->canShowAd()) {
    appOpenAd->show();
    return;
  }
  logInfo("App open ad is not ready yet.");
  LoadAppOpenAd();
}

void MobAdsNetwork::RegisterEventHandlers(ads::AppOpenAd& ad) {
  const Ref<MobAdsNetwork> self(this);
  subscribeAppOpenEvents(
      ad,
      [self] {
        if (self) self->isAppOpenRunning = true;
      },
      [self] {
        if (!self) return;
        self->isAppOpenRunning = false;
        self->LoadAppOpenAd();
        report([](TessikAnalytics& a) { a.OpenAppKorvoShown(); });
      });
}

// Called with false when the app comes back, and only then can an ad be shown. With
// AppOpenRequired set, suppose an interstitial closes and sets isAdClosed: the next resume clears
// the flag and shows nothing, and the one after it can call ShowAppOpenAd.
void MobAdsNetwork::onApplicationPause(bool pause) {
  if (!AppOpenRequired || pause || isAdRunning) return;
  if (isAdClosed) {
    isAdClosed = false;
    return;
  }
  if (!isAppOpenRunning) ShowAppOpenAd();
}

// --- other ---

void MobAdsNetwork::RateUs() {
  report([](TessikAnalytics& a) { a.Rateus(); });
  const std::string link = "market://details?id=" + PackageName;
  if (hasAppServices())
    appServices().openUrl(link);
  else
    logWarning("no device services to open ", link);
}

Routine MobAdsNetwork::LoadSceneWithoutAds() {
  co_await waitRealSeconds(1.5);
  Engine::current().scenes().loadScene(1);
}

// --- secondary network listener ---

void MobAdsNetwork::onInitializationComplete() {
  LoadQuarnInterstitial();
  LoadQuarnRewarded();
  logInfo("QuarnAds OnInitializationComplete");
}

void MobAdsNetwork::onInitializationFailed(ads::QuarnInitializationError, const std::string&) {
  logError("QuarnAds OnInitializationFailed");
}

void MobAdsNetwork::onQuarnAdsAdLoaded(const std::string&) { logInfo("QuarnAds OnQuarnAdsAdLoaded"); }

void MobAdsNetwork::onQuarnAdsFailedToLoad(const std::string&, ads::QuarnLoadError, const std::string&) {
  logError("QuarnAds OnQuarnAdsFailedToLoad");
}

void MobAdsNetwork::onQuarnAdsShowFailure(const std::string&, ads::QuarnShowError, const std::string&) {
  isAdRunning = false;
  logError("QuarnAds OnQuarnAdsShowFailure");
}

void MobAdsNetwork::onQuarnAdsShowStart(const std::string&) {
  isAdRunning = true;
  logInfo("QuarnAds OnQuarnAdsShowStart");
}

void MobAdsNetwork::onQuarnAdsShowClick(const std::string&) { logInfo("QuarnAds OnQuarnAdsShowClick"); }

// Picks the follow-up by placement id: the interstitial one is loaded again and reported, while
// the rewarded one runs successAction before its reload and report. An id that matches neither
// changes only the flags.
void MobAdsNetwork::onQuarnAdsShowComplete(const std::string& placementId, ads::QuarnShowCompletionState) {
  // A skipped ad counts as complete.
  if (placementId == InterstitialPlacementId) {
    LoadQuarnInterstitial();
    report([this](TessikAnalytics& a) { a.IntersititalQuarnShown(AdLocationInterstitial); });
  } else if (placementId == RewardedPlacementId) {
    runAction(successAction, "success", rewardedLocation);
    LoadQuarnRewarded();
    report([this](TessikAnalytics& a) { a.RewardedQuarnShown(rewardedLocation); });
  }
  isAdRunning = false;
  isAdClosed = true;
  logInfo("QuarnAds OnQuarnAdsShowComplete");
}

}  // namespace spruce
