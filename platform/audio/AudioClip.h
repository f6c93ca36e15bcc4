#pragma once
// A sound the game plays: float samples in [-1, 1], mono or interleaved
// stereo. Clips are shared assets; sources and mixers hold them by shared_ptr.
//
// A clip made by code may be deferred: its length is known at once, its
// samples are made the first time anything reads them (on any thread, once).
// A run without a sound device only needs lengths, so it never pays for them.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace spruce {

class AudioClip {
 public:
  using Render = std::function<std::vector<float>()>;

  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // `render` must give frameCount * channels samples; it runs at most once.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount, Render render);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Interleaved by channel. Makes a deferred clip's samples first, blocking
  // until they are made when another thread is making them.
  const std::vector<float>& samples() const;
  // Whether samples() returns without making anything.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  std::size_t frameCount() const { return frameCount_; }
  // Seconds.
  double length() const { return static_cast<double>(frameCount()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frameCount_;
  mutable Render render_;
  mutable std::once_flag made_;
  mutable std::vector<float> samples_;
  mutable std::atomic<bool> ready_{false};
};

}  // namespace spruce
