#pragma once
// The audio device backend: voices and one-shots played through SDL_mixer.
// Each voice owns a mixer channel while it sounds, so loops never cut each
// other off; one-shots take any free channel, and the channel count grows
// when every channel is busy. Clips are converted to the device's format once
// and kept while anything still holds them.
//
// A clip whose samples are not made yet is made and converted on a worker
// thread, never on the caller's: a voice or one-shot asked for meanwhile
// counts as playing and starts in the first update after the clip is ready.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/OpeningMixer.h"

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
  void prepare(const std::shared_ptr<AudioClip>& clip) override;
  void update(double realTime) override;

  int channelCount() const { return static_cast<int>(owner_.size()); }
  // What the device channel of a sounding voice is turned to (0..1); 0 for a silent voice.
  float deviceVolume(VoiceId voice) const;
  // Clips converted for the device and still held.
  std::size_t cachedClipCount() const { return chunks_.size(); }
  // Clips handed to the worker and not yet taken back by update().
  std::size_t clipsInPreparation() const { return preparing_.size(); }

 private:
  SdlMixer(int rate, unsigned short format, int channels);

  struct Converted {
    std::shared_ptr<AudioClip> clip;
    std::vector<unsigned char> bytes;
    Mix_Chunk* chunk = nullptr;
    std::string error;  // why there are no bytes
  };
  struct Voice {
    int channel = -1;  // -1 while silent
    Mix_Chunk* chunk = nullptr;
    float volume = 1.f;
    std::shared_ptr<AudioClip> waiting;  // asked for before it was ready
    bool loop = false;
  };
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volume;
  };
  // Makes and converts clips off the main thread, one at a time, in the order asked.
  struct Worker {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::shared_ptr<AudioClip>> queue;
    std::vector<Converted> done;  // bytes filled; empty bytes when the conversion failed
    bool quit = false;
    std::thread thread;
  };

  Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip);
  // Hands the clip to the worker unless it is converted or on its way; true when it is not converted yet.
  bool stillPreparing(const std::shared_ptr<AudioClip>& clip);
  // Takes the worker's finished clips and starts what waited for them.
  void collectPrepared();
  Mix_Chunk* load(Converted converted);
  void startVoice(VoiceId voice, Voice& v, Mix_Chunk* chunk, const std::string& clipName);
  void startOneShot(Mix_Chunk* chunk, float volume, const std::string& clipName);
  // A channel no voice owns and nothing plays on, growing the pool if needed.
  int freeChannel();
  void release(Voice& voice);
  bool sounding(const Voice& voice) const;
  void work();

  int rate_;
  unsigned short format_;
  int deviceChannels_;
  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> owner_;  // per mixer channel: the voice holding it, or 0
  std::unordered_set<const AudioClip*> preparing_;
  std::vector<OneShot> waitingOneShots_;
  Worker worker_;
};

// The mixer for a run with sound: the device backend, or the null mixer with
// a warning when no audio device can be opened.
std::unique_ptr<Mixer> openDeviceMixer();
// The same, with the device opened on a thread of its own while the game goes
// on (see OpeningMixer): for a window, whose first frame should not wait for it.
std::unique_ptr<OpeningMixer> openDeviceMixerAside();

}  // namespace spruce
