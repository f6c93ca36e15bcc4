// Ads settings: whatever parses formats back to a file that parses to the same settings, without a warning.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/sdk/ads/AdsConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spruce;
  MemoryLogSink& log = fuzz::capturedLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ads::AdsConfig first = ads::parseAdsConfig(text, "ads.json");
  const std::string formatted = ads::formatAdsConfig(first);
  log.clear();
  const ads::AdsConfig again = ads::parseAdsConfig(formatted, "formatted.json");
  fuzz::checkNoLogLines("formatted settings draw a warning");
  fuzz::check(again == first, "formatted settings read back different:\n" + formatted);
  log.clear();
  return 0;
}
