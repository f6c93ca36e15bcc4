#pragma once
// The game's one ad manager, alive for the whole run. It starts the two ad
// networks behind the consent gate, keeps the right banner and the custom
// banner (the medium rectangle) in the visibility callers last asked for,
// and shows interstitial, rewarded and app-open ads, falling back to the
// secondary network when the primary one has nothing ready. The remote
// switches can turn each format off; every impression is reported.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/sdk/ads/AdEvent.h"
#include "platform/sdk/ads/AdTypes.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/ConsentController.h"
#include "platform/sdk/ads/FullScreenAd.h"
#include "platform/sdk/ads/QuarnAds.h"

namespace spruce {

enum class AdSizes : int32_t { Banner = 0, SmartBanner = 1 };
enum class BannerStatus : int32_t { Show = 0, Hide = 1 };
enum class BannerQuantity : int32_t { Single = 0, Double = 1 };

class MobAdsNetwork : public Behaviour,
                      public ads::QuarnInitializationListener,
                      public ads::QuarnLoadListener,
                      public ads::QuarnShowListener {
 public:
  inline static ads::AdEvent<std::string> OnRewardCompleted;
  inline static std::shared_ptr<MobAdsNetwork> instance;

  std::shared_ptr<ads::InterstitialAd> interstitial1;
  std::shared_ptr<ads::BannerView> bannerViewRight;
  std::shared_ptr<ads::BannerView> bannerViewLeft;
  std::shared_ptr<ads::BannerView> customBannerView;
  std::shared_ptr<ads::RewardedAd> rewardedAd;
  std::shared_ptr<ads::AppOpenAd> appOpenAd;
  Ref<ads::ConsentController> _consentController;
  std::string PackageName;
  bool TestMode = false;
  std::string QuarnIdAndroid;
  std::string QuarnIdIOS;
  std::string _gameId;
  std::string RewardedPlacementId = "Rewarded_Android";
  std::string InterstitialPlacementId = "Interstitial_Android";
  AdSizes _bannerType = AdSizes::Banner;
  ads::AdPosition _bannerPositionRight = ads::AdPosition::TopRight;
  BannerStatus statusOfBannerRight = BannerStatus::Show;
  std::string Korvo_BannerRight = ads::testUnits::banner;
  ads::AdPosition _customBannerPosition = ads::AdPosition::Top;
  BannerStatus statusOfCustomBanner = BannerStatus::Show;
  std::string Korvo_Custom_Banner = ads::testUnits::banner;
  std::string Korvo_Interstitial1 = ads::testUnits::interstitial;
  std::string Korvo_Rewarded = ads::testUnits::rewarded;
  bool AppOpenRequired = false;
  std::string KorvoAppOpen = ads::testUnits::appOpen;
  bool initialized = false;
  bool isAdRunning = false;
  bool isAdClosed = false;
  bool isAppOpenRunning = false;
  inline static std::vector<std::string> TestDeviceIds{"SIMULATOR", ""};
  bool isRewardedAdLoaded = false;
  std::string AdLocationInterstitial;
  std::function<void()> successAction;
  std::function<void()> failAction;
  std::string rewardedLocation;

  // Start-up.
  void InitializeConsentBasedAds();
  void InitializeSelmarMobileAdsConsent();
  void InitializeAds();
  void InitComplete(const ads::InitializationStatus& status);
  ads::AdRequest CreateAdRequest() const;

  // Banners.
  void RequestBannerRight();
  void BannerAdLoadedRight();
  void ShowBannerRight();
  void HideBannerRight();
  void RemoveBannerRight();
  void RequestCustomBanner();
  void CustomBannerAdLoaded();
  void ShowCustomBanner();
  void HideCustomBanner();

  // Interstitials.
  void ShowInterstitial(const std::string& adLocation);
  void RequestInterstitial1();
  void CheckinterstitialStatus(ads::InterstitialAd& ad);
  void LoadQuarnInterstitial();
  void ShowQuarnInterstitial();

  // Rewarded ads. An action left empty is skipped with a warning where it would run.
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail, const std::string& adLocation);
  void ShowQuarnRewarded(const std::string& adLocation);
  void CreateAndLoadRewardedAd();
  void CheckRewardAdStatus(ads::RewardedAd& ad);
  void LoadQuarnRewarded();

  // App-open ads.
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void RegisterEventHandlers(ads::AppOpenAd& ad);

  void RateUs();
  Routine LoadSceneWithoutAds();

  // Secondary network listener.
  void onInitializationComplete() override;
  void onInitializationFailed(ads::QuarnInitializationError error, const std::string& message) override;
  void onQuarnAdsAdLoaded(const std::string& placementId) override;
  void onQuarnAdsFailedToLoad(const std::string& placementId, ads::QuarnLoadError error,
                              const std::string& message) override;
  void onQuarnAdsShowFailure(const std::string& placementId, ads::QuarnShowError error,
                             const std::string& message) override;
  void onQuarnAdsShowStart(const std::string& placementId) override;
  void onQuarnAdsShowClick(const std::string& placementId) override;
  void onQuarnAdsShowComplete(const std::string& placementId, ads::QuarnShowCompletionState state) override;

 protected:
  void awake() override;
  void start() override;
  void onApplicationPause(bool pause) override;

 private:
  // Replaces the banner in `slot` with a new one that calls `onLoaded` when it has loaded.
  void requestBanner(std::shared_ptr<ads::BannerView>& slot, const std::string& unitId, const ads::AdSize& size,
                     ads::AdPosition position, void (MobAdsNetwork::*onLoaded)());
  // Opened marks a full-screen ad as running, a failure to open as not.
  void trackRunning(ads::FullScreenAd& ad);
  void showQuarnPlacement(const std::string& placementId);
  // The scene must set the consent controller; without one ads stay off, and the log says so.
  bool hasConsentController() const;
  template <class Listener>
  std::weak_ptr<Listener> asListener();
};

}  // namespace spruce
