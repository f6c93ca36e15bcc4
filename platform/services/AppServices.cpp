/*
 * Turns network states into text and checks a link's scheme and characters before it may be
 * opened.
 */
#include "platform/services/AppServices.h"

#include <algorithm>
#include <cctype>

namespace spruce {

const char* reachabilityName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::CarrierData: return "CarrierData";
    case NetworkReachability::LocalNetwork: return "LocalNetwork";
  }
  return "?";
}

bool isOpenableUrl(const std::string& url) {
  size_t separator = url.find("://");
  if (separator == std::string::npos || separator + 3 == url.size()) return false;
  std::string scheme = url.substr(0, separator);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace spruce
