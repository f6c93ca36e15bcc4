#pragma once
// What a fuzz target does when its oracle finds a fault: print what differs and
// abort, so libFuzzer saves the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace spruce::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "oracle failed: %s\n", what.c_str());
  std::abort();
}

inline void check(bool holds, const std::string& what) {
  if (!holds) fail(what);
}

// The log lines of the run, kept in memory (a target clears it between its steps).
inline MemoryLogSink& capturedLog() {
  static const auto sink = [] {
    auto s = std::make_shared<MemoryLogSink>();
    Log::addSink(s);
    return s;
  }();
  return *sink;
}

// Fails with the first line when the log holds any since it was last cleared.
inline void checkNoLogLines(const std::string& what) {
  const auto lines = capturedLog().lines();
  if (!lines.empty()) fail(what + ": " + lines.front().text);
}

}  // namespace spruce::fuzz
