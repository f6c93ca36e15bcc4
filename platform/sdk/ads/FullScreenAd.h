#pragma once
// The primary network's full-screen formats: interstitial, rewarded and
// app-open ads. Each is loaded with a callback that gets the ad or an error,
// shows once, and covers the game with a counting-down creative until it is
// closed. A rewarded ad grants its reward when the countdown ends.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/ads/AdEvent.h"
#include "platform/sdk/ads/AdTypes.h"

namespace spruce::ads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 protected:
  // Only the network makes ads, through load().
  struct Key {};

 public:
  FullScreenAd(Key, AdFormat format, std::string unitId, std::optional<ResponseInfo> response);
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  const std::optional<ResponseInfo>& responseInfo() const { return response_; }
  // Not shown yet and not destroyed.
  bool canShowAd() const;
  void destroy();
  bool isDestroyed() const { return destroyed_; }

  AdEvent<AdValue> onAdPaid;
  AdEvent<> onAdImpressionRecorded;
  AdEvent<> onAdClicked;
  AdEvent<> onAdFullScreenContentOpened;
  AdEvent<> onAdFullScreenContentClosed;
  AdEvent<AdError> onAdFullScreenContentFailed;

 protected:
  using Filled = std::function<void(std::optional<ResponseInfo>)>;
  using Failed = std::function<void(const LoadAdError&)>;
  // Answers a load after the format's latency with one of the two callbacks.
  static void requestAd(AdFormat format, const std::string& unitId, const AdRequest& request, Filled filled,
                        Failed failed);
  // requestAd for a format whose ad type is Ad.
  template <class Ad>
  static void loadAs(AdFormat format, const std::string& unitId, const AdRequest& request,
                     typename Ad::LoadCallback onLoaded);
  // Shows the ad, or raises the failed-to-open event with the reason it cannot.
  void present(std::function<void()> onCountdownOver);

 private:
  void fail(int code, std::string message);

  AdFormat format_;
  std::string unitId_;
  std::optional<ResponseInfo> response_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class InterstitialAd final : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  using FullScreenAd::FullScreenAd;
  static void load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);
  void show();
};

class RewardedAd final : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  using FullScreenAd::FullScreenAd;
  static void load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);
  // The reward callback runs when the countdown ends; closing earlier earns nothing.
  void show(std::function<void(const Reward&)> onUserEarnedReward);
};

class AppOpenAd final : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
  using FullScreenAd::FullScreenAd;
  static void load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);
  void show();
};

}  // namespace spruce::ads
