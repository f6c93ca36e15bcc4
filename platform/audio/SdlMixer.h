#pragma once
// The audio device backend: voices and one-shots played through SDL_mixer.
// Each voice owns a mixer channel while it sounds, so loops never cut each
// other off; one-shots take any free channel, and the channel count grows
// when every channel is busy. Clips are converted to the device's format once
// and kept while anything still holds them.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/Mixer.h"

struct Mix_Chunk;

namespace spruce {

class SdlMixer : public Mixer {
 public:
  // Opens the default audio device; null, with `error` saying why, when there is none.
  static std::unique_ptr<SdlMixer> open(std::string& error);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  void play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) override;
  void update(double realTime) override;

  int channelCount() const { return static_cast<int>(owner_.size()); }
  // What the device channel of a sounding voice is turned to (0..1); 0 for a silent voice.
  float deviceVolume(VoiceId voice) const;
  // Clips converted for the device and still held.
  std::size_t cachedClipCount() const { return chunks_.size(); }

 private:
  SdlMixer(int rate, unsigned short format, int channels);

  struct Converted {
    std::shared_ptr<AudioClip> clip;
    std::vector<unsigned char> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel = -1;  // -1 while silent
    Mix_Chunk* chunk = nullptr;
    float volume = 1.f;
  };

  Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip);
  // A channel no voice owns and nothing plays on, growing the pool if needed.
  int freeChannel();
  void release(Voice& voice);
  bool sounding(const Voice& voice) const;

  int rate_;
  unsigned short format_;
  int deviceChannels_;
  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> owner_;  // per mixer channel: the voice holding it, or 0
};

// The mixer for a run with sound: the device backend, or the null mixer with
// a warning when no audio device can be opened.
std::unique_ptr<Mixer> openDeviceMixer();

}  // namespace spruce
