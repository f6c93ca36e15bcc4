/*
 * Turns ad enums, errors and responses into text, and recognises and checks ad-unit ids. The name
 * functions return string literals, so callers never free them. The two id checks are independent:
 * one matches known test ids exactly, the other looks at the shape alone.
 */
#include "platform/sdk/ads/AdTypes.h"

#include <algorithm>
#include <cctype>

namespace spruce::ads {

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appOpen";
  }
  // Reached only by a value outside the listed formats, since each case returns.
  return "?";
}

const char* adPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "topLeft";
    case AdPosition::TopRight: return "topRight";
    case AdPosition::BottomLeft: return "bottomLeft";
    case AdPosition::BottomRight: return "bottomRight";
    case AdPosition::Center: return "center";
  }
  return "?";
}

const char* adSizeName(const AdSize& size) {
  switch (size.kind) {
    case AdSize::Kind::Standard: return "banner";
    case AdSize::Kind::Smart: return "smartBanner";
    case AdSize::Kind::MediumRectangle: return "mediumRectangle";
  }
  return "?";
}

std::string ResponseInfo::toString() const { return "{ResponseId: " + responseId + ", Adapter: " + adapter + "}"; }

std::string AdError::toString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

namespace testUnits {
std::optional<AdFormat> formatOf(const std::string& unitId) {
  if (unitId == banner) return AdFormat::Banner;
  if (unitId == interstitial) return AdFormat::Interstitial;
  if (unitId == rewarded) return AdFormat::Rewarded;
  // Two different ids stand for the same format.
  if (unitId == appOpen || unitId == appOpenAlternate) return AdFormat::AppOpen;
  // An empty result means the id is not one of the test units, not that it is malformed.
  return std::nullopt;
}
}  // namespace testUnits

bool isWellFormedUnitId(const std::string& unitId) {
  const auto slash = unitId.find('/');
  // Both sides of the first slash must hold something: "/12", "12/" and "12" all fail here.
  if (slash == std::string::npos || slash == 0 || slash + 1 == unitId.size()) return false;
  // Taking an unsigned char matters, because isdigit is undefined for negative values other than
  // EOF.
  const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
  // "12/34" passes, while "12/3/4" fails because the second slash is not a digit.
  return std::all_of(unitId.begin(), unitId.begin() + static_cast<long>(slash), digit) &&
         std::all_of(unitId.begin() + static_cast<long>(slash) + 1, unitId.end(), digit);
}

}  // namespace spruce::ads
