#pragma once
// The run trace: JSON Lines of every log line and every call the game makes
// into the ad, consent and analytics services, each stamped with frame and
// game time. Two headless runs with the same input give the same trace.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"

namespace spruce {

class Trace {
 public:
  // Starts writing to `path` (truncating it); false if it cannot be opened.
  static bool open(const std::string& path);
  static void close();
  static bool isOpen();
  // Records a call into a service, e.g. call("ads", "loadInterstitial", {{"unit", id}}).
  static void call(const std::string& service, const std::string& method, nlohmann::json args = nlohmann::json::object());
};

}  // namespace spruce
