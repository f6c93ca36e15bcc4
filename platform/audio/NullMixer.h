#pragma once
// A mixer without a device: it keeps each voice "playing" by the clock the
// audio system gives it and records every call, in order, for tests and
// headless runs.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Mixer.h"

namespace spruce {

struct MixerCall {
  std::string name;  // "play", "stop", "setVolume" or "playOneShot"
  std::string clip;  // the clip played, or the voice's clip for stop and setVolume ("" if none)
  float volume = 0.f;
  bool loop = false;
  VoiceId voice = 0;  // 0 for one-shots

  bool operator==(const MixerCall&) const = default;
};

class NullMixer : public Mixer {
 public:
  void play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) override;
  void update(double realTime) override { now_ = realTime; }

  const std::vector<MixerCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // One-shots whose clip has not yet ended.
  int oneShotsPlaying() const;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volume = 0.f;
    bool loop = false;
    double start = 0.0;
  };
  bool sounding(const Voice& v) const;
  std::string clipNameOf(VoiceId voice) const;

  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<Voice> oneShots_;
  std::vector<MixerCall> calls_;
  double now_ = 0.0;
};

}  // namespace spruce
