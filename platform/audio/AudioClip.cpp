#include "platform/audio/AudioClip.h"

#include <cassert>

namespace spruce {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  assert(sampleRate_ > 0 && "sample rate must be positive");
  assert((channels_ == 1 || channels_ == 2) && "clips are mono or stereo");
  assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "samples must fill whole frames");
}

}  // namespace spruce
