#pragma once
// An engine with the desktop ad networks, set up per test, and helpers to run
// frames until something happens and to tap the overlay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "platform/sdk/ads/AdsRuntime.h"

namespace spruce::test {

class AdsTest : public EngineTest {
 protected:
  ads::AdsRuntime& runtime() { return ads::AdsRuntime::current(); }
  ads::AdsConfig& config() { return runtime().config(); }

  // Runs frames until `done` holds, at most `limit`; returns how many ran.
  int framesUntil(const std::function<bool()>& done, int limit = 1200) {
    int n = 0;
    while (!done() && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }

  // Whether a line at `level` holds `piece`.
  bool logHas(const std::string& piece, LogLevel level) const {
    for (const auto& line : log->lines())
      if (line.level == level && line.text.find(piece) != std::string::npos) return true;
    return false;
  }

  void tapCloseButton() {
    const auto& fullScreen = runtime().overlay().fullScreen();
    ASSERT_TRUE(fullScreen.has_value()) << "no full-screen ad is showing";
    runtime().press(fullScreen->closeButton.center());
  }

  // Lines the test's handlers write, in the order the events arrived; the
  // fixture's journal, which outlives the engine's shutdown hooks.
  std::vector<std::string>& events = journal;
};

}  // namespace spruce::test
