// Remote configuration: the values that parse, written as the cache writes them,
// parse back to the same values with nothing ignored.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/sdk/analytics/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spruce;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ParsedRemoteConfig first = parseRemoteConfig(text);
  if (!first.error.empty()) {
    fuzz::check(first.error.starts_with("line ") && first.values.empty(), "a bad text with values: " + first.error);
    return 0;
  }
  const std::string cache = formatRemoteConfig(first.values);
  const ParsedRemoteConfig again = parseRemoteConfig(cache);
  fuzz::check(again.error.empty(), "the cache text does not parse: " + again.error);
  fuzz::check(again.ignored.empty(), "the cache text has values that are not text");
  fuzz::check(again.values == first.values, "the cache reads back different values:\n" + cache);
  return 0;
}
