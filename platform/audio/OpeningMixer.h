#pragma once
// A mixer whose device opens on a thread of its own, so that the first frames
// do not wait for it: opening a device can take a tenth of a second, and
// finding that there is none as long. Until the device answers, a null mixer
// keeps the voices by the clock; the voices still playing then start on the
// device from their beginning, so the sound of the first frames comes late
// rather than never (their one-shots are not heard). Without a device the
// null mixer goes on for the run, as it would have from the start.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/NullMixer.h"

namespace spruce {

// What opening a device gave: its mixer, or null and why there is none.
struct OpenedDevice {
  std::unique_ptr<Mixer> mixer;
  std::string error;
};

// The warning for a run whose audio device cannot be opened.
void warnNoAudioDevice(const std::string& why);

class OpeningMixer : public Mixer {
 public:
  explicit OpeningMixer(std::future<OpenedDevice> opening);

  void play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) override;
  void prepare(const std::shared_ptr<AudioClip>& clip) override;
  // Takes the device once it has answered (a missing one is logged as a warning, from this thread).
  void update(double realTime) override;

  // Waits for the device's answer and takes it. A window calls it before it
  // closes, so that SDL's video does not stop while the audio is starting.
  void waitForDevice(double realTime);

  // The device's mixer once it is open; null before, and for good when there is none.
  Mixer* device() const { return device_.get(); }

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volume;
    bool loop;
  };
  bool opening() const { return opening_.valid(); }
  Mixer& current() { return device_ ? *device_ : standIn_; }
  void takeDevice(double realTime);

  std::future<OpenedDevice> opening_;
  std::unique_ptr<Mixer> device_;
  NullMixer standIn_;
  // While the device opens: what it is to be handed.
  std::map<VoiceId, Voice> voices_;  // by number, which is the order they started in
  std::vector<std::shared_ptr<AudioClip>> prepared_;
};

}  // namespace spruce
