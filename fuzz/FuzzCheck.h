#pragma once
// What a fuzz target does when its oracle finds a fault: print what differs and
// abort, so libFuzzer saves the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace spruce::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "oracle failed: %s\n", what.c_str());
  std::abort();
}

inline void check(bool holds, const std::string& what) {
  if (!holds) fail(what);
}

}  // namespace spruce::fuzz
