#pragma once
// Silent clips of a given length, and readable mixer calls in test failures.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullMixer.h"

namespace spruce {

inline void PrintTo(const MixerCall& c, std::ostream* os) {
  *os << c.name << "(voice " << c.voice << ", " << c.clip << ", " << c.volume << (c.loop ? ", loop)" : ")");
}

namespace test {

inline std::shared_ptr<AudioClip> silentClip(std::string name, double seconds, int channels = 1) {
  constexpr int rate = 8000;
  const auto frames = static_cast<std::size_t>(seconds * rate);
  return std::make_shared<AudioClip>(std::move(name), rate, channels,
                                     std::vector<float>(frames * static_cast<std::size_t>(channels), 0.f));
}

}  // namespace test
}  // namespace spruce
