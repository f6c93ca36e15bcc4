#pragma once
// The primary ad network's plain values: formats, banner sizes and positions,
// requests, errors, paid values and rewards.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace spruce::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* adFormatName(AdFormat format);

// The network's screen positions, numbered as the network numbers them.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
const char* adPositionName(AdPosition position);

// Banner sizes in density-independent points. A smart banner spans the screen's
// width and the network picks its height from the screen's height.
struct AdSize {
  enum class Kind { Standard, Smart, MediumRectangle };
  Kind kind = Kind::Standard;
  int width = 320;
  int height = 50;

  static AdSize banner() { return {Kind::Standard, 320, 50}; }
  static AdSize smartBanner() { return {Kind::Smart, -1, -1}; }
  static AdSize mediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
  bool operator==(const AdSize&) const = default;
};
const char* adSizeName(const AdSize& size);

// What the game asks for with every load; the game sends it empty.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

struct ResponseInfo {
  std::string responseId;
  std::string adapter;
  std::string toString() const;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string domain = "korvo.ads";
  std::string toString() const;
};

// Error codes the network reports.
namespace errorCode {
inline constexpr int internal = 0;
inline constexpr int invalidRequest = 1;
inline constexpr int network = 2;
inline constexpr int noFill = 3;
inline constexpr int formatMismatch = 8;
inline constexpr int alreadyShown = 19;
inline constexpr int notReady = 20;
inline constexpr int anotherAdShowing = 21;
}  // namespace errorCode

struct LoadAdError : AdError {
  std::optional<ResponseInfo> response;
};

// What an impression earned, in millionths of the currency unit.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct Reward {
  std::string type;
  double amount = 0.0;
};

// One entry per mediation adapter, as the network reports them after start-up.
struct AdapterStatus {
  bool ready = false;
  std::string description;
};
struct InitializationStatus {
  std::map<std::string, AdapterStatus> adapters;
};

// The network's published test units, one per format (two for app-open ads), in
// its "publisher/unit" form. They always serve test creatives of their format.
namespace testUnits {
inline constexpr const char* banner = "1000000000000000/1000000001";
inline constexpr const char* interstitial = "1000000000000000/1000000002";
inline constexpr const char* rewarded = "1000000000000000/1000000003";
inline constexpr const char* appOpen = "1000000000000000/1000000004";
inline constexpr const char* appOpenAlternate = "1000000000000000/1000000005";
// The format a published test unit serves, if `unitId` is one.
std::optional<AdFormat> formatOf(const std::string& unitId);
}  // namespace testUnits

// Whether `unitId` has the network's form: digits, a slash, digits.
bool isWellFormedUnitId(const std::string& unitId);

}  // namespace spruce::ads
