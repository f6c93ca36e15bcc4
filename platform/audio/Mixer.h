#pragma once
// The audio backend behind every audio source: numbered voices that each play
// one clip, plus fire-and-forget one-shots. The null mixer stands in for a
// device in headless runs and tests; a device backend implements the same.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace spruce {

// 0 is never a voice; the audio system hands out the rest.
using VoiceId = std::uint64_t;

class Mixer {
 public:
  virtual ~Mixer() = default;
  // Starts `clip` on `voice` from its beginning, replacing what the voice played.
  virtual void play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  // Until stopped, or until the clip's end unless it loops.
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Plays `clip` once, on top of every voice, stopping none of them.
  virtual void playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) = 0;
  // Starts making a clip ready to play ahead of its first play; a backend
  // without a device has nothing to make.
  virtual void prepare(const std::shared_ptr<AudioClip>& clip) { (void)clip; }
  // Once a frame, with the real seconds since start.
  virtual void update(double realTime) = 0;
};

}  // namespace spruce
