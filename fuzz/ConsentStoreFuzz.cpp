// The consent decision: a record that parses formats back to text that parses to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/sdk/ads/ConsentStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spruce;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto record = ads::parseConsentRecord(text, problem);
  if (!record) {
    fuzz::check(!problem.empty(), "refused without a reason");
    return 0;
  }
  const std::string formatted = ads::formatConsentRecord(*record);
  const auto again = ads::parseConsentRecord(formatted, problem);
  fuzz::check(again.has_value(), "a formatted decision does not parse: " + problem);
  fuzz::check(*again == *record, "a formatted decision reads back different: " + formatted);
  return 0;
}
