/*
 * Builds a clip from finished samples or from a function that makes them later. One once-flag
 * serves both, so samples() has a single path: the first caller of a deferred clip renders it,
 * others wait, and the samples stay unchanged from then on.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>

#include "platform/core/Log.h"

namespace spruce {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frameCount_(samples.size() / static_cast<std::size_t>(channels)),
      samples_(std::move(samples)) {
  assert(sampleRate_ > 0 && "sample rate must be positive");
  assert((channels_ == 1 || channels_ == 2) && "clips are mono or stereo");
  assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "samples must fill whole frames");
  // Uses up the flag, so samples() never calls the empty render_ of this clip.
  std::call_once(made_, [] {});
  ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount, Render render)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frameCount_(frameCount),
      render_(std::move(render)) {
  assert(sampleRate_ > 0 && "sample rate must be positive");
  assert((channels_ == 1 || channels_ == 2) && "clips are mono or stereo");
  assert(render_ && "a deferred clip needs a way to make its samples");
}

const std::vector<float>& AudioClip::samples() const {
  std::call_once(made_, [this] {
    samples_ = render_();
    render_ = nullptr;
    const std::size_t expected = frameCount_ * static_cast<std::size_t>(channels_);
    if (samples_.size() != expected) {
      // The length was promised to every source already: keep it, padded with silence or cut.
      logWarning("audio: clip \"", name_, "\" made ", samples_.size(), " samples instead of ", expected);
      // For 100 stereo frames 200 samples are expected: 180 get 20 zeros added, 210 lose the last
      // 10.
      samples_.resize(expected, 0.f);
    }
    // Set last: a thread that sees ready() return true also sees the finished samples.
    ready_.store(true, std::memory_order_release);
  });
  return samples_;
}

}  // namespace spruce
