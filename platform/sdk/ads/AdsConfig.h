#pragma once
// How the desktop ad networks behave: per format, whether and how fast requests
// fill, what failures they report and how full-screen ads count down; the consent
// service's answers; the secondary network's placements. Read from ads.json in
// the data directory. The defaults are a test mode in which everything fills
// after a short latency and the simulated player accepts consent and closes
// every full-screen ad.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/sdk/ads/AdTypes.h"

namespace spruce::ads {

struct FormatBehaviour {
  // Chance that a request fills, drawn from the generator seeded by AdsConfig::seed.
  double fillRate = 1.0;
  // When above 0, exactly every Nth request fills (the Nth, the 2Nth, ...) and
  // fillRate is not used.
  int fillEvery = 0;
  double latency = 0.3;  // real seconds from a request to its answer
  bool answers = true;   // false: requests never answer
  std::string noFillError = "No fill.";
  std::string loadError;  // when set, every request fails with this text
  std::string showError;  // when set, every show fails with this text
  // Full-screen formats: seconds the countdown runs; whether the close button
  // works before it ends; when the simulated player closes the ad (seconds
  // after the countdown; below 0 waits for a press).
  double countdown = 5.0;
  bool skippable = false;
  double autoClose = 1.0;
  int64_t paidMicros = 1500;
  std::string currency = "USD";
  bool responseInfo = true;  // false: loaded ads carry no response information
  std::string rewardType = "coins";
  double rewardAmount = 10.0;
  bool operator==(const FormatBehaviour&) const = default;
};

enum class Region { EEA, Other };
enum class ConsentAnswer { Accept, Decline, None };

struct ConsentBehaviour {
  Region region = Region::EEA;  // where the device is, unless a debug geography applies
  // This device's hashed identifier; a request's debug geography applies only
  // when its test-device list holds it.
  std::string deviceHashedId = "00000000000000000000000000000000";
  double latency = 0.2;
  bool formAvailable = true;
  std::string updateError;
  std::string formLoadError;
  std::string formShowError;
  // What the simulated player answers, answerDelay real seconds after the form
  // shows; None waits for a press on the form's buttons.
  ConsentAnswer answer = ConsentAnswer::Accept;
  double answerDelay = 1.0;
  bool operator==(const ConsentBehaviour&) const = default;
};

struct PlacementBehaviour {
  bool rewarded = false;
  FormatBehaviour behaviour;
  bool operator==(const PlacementBehaviour&) const = default;
};

struct SecondaryBehaviour {
  bool supported = true;
  double initLatency = 0.5;
  std::string initError;  // when set, initialization fails with this text
  std::map<std::string, PlacementBehaviour> placements;
  bool operator==(const SecondaryBehaviour&) const = default;
};

// The screen the overlay lays creatives out on: pixels, and pixels per point.
struct ScreenMetrics {
  float width = 1920.f;
  float height = 1080.f;
  float density = 1.f;
  bool operator==(const ScreenMetrics&) const = default;
};

struct AdsConfig {
  uint64_t seed = 1;
  bool offline = false;  // every request fails with a network error
  double initLatency = 0.2;
  ScreenMetrics screen;
  FormatBehaviour banner;
  FormatBehaviour interstitial;
  FormatBehaviour rewarded;
  FormatBehaviour appOpen;
  ConsentBehaviour consent;
  SecondaryBehaviour secondary;

  AdsConfig();
  bool operator==(const AdsConfig&) const = default;
  FormatBehaviour& format(AdFormat format);
  const FormatBehaviour& format(AdFormat format) const;
};

inline constexpr const char* adsConfigFileName = "ads.json";

// Settings the text leaves out keep their defaults. A syntax error (named with
// its file, line and column) gives the defaults; a bad or unknown setting is
// named with its file, line and key and keeps its default. Problems go to the
// log as warnings.
AdsConfig parseAdsConfig(const std::string& text, const std::string& fileName);
// Every setting of `config` as the text of a file that parses back to it.
std::string formatAdsConfig(const AdsConfig& config);
// A missing file gives the defaults.
AdsConfig loadAdsConfig(const std::filesystem::path& file);

}  // namespace spruce::ads
