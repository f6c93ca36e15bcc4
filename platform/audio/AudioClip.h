#pragma once
// A sound the game plays: float samples in [-1, 1], mono or interleaved
// stereo. Clips are shared assets; sources and mixers hold them by shared_ptr.
#include <memory>
#include <string>
#include <vector>

namespace spruce {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Interleaved by channel.
  const std::vector<float>& samples() const { return samples_; }
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  // Seconds.
  double length() const { return static_cast<double>(frameCount()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace spruce
