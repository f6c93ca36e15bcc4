#pragma once
// A component that plays clips through the audio system's mixer on a voice of
// its own, plus one-shots on top. Disabling or destroying it stops its voice;
// a source on a persistent object plays on across scene loads.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

namespace spruce {

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the one playing; play() starts the new one.
  void setClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  // Takes effect on the next play().
  void setLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  // Clamped to [0, 1]; a playing voice follows at once.
  void setVolume(float volume);
  bool mute() const { return mute_; }
  // A muted source keeps playing, silently, one-shots included.
  void setMute(bool mute);
  // On (the default): the source plays its clip whenever it is enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its beginning, restarting it if it plays.
  void play();
  void stop();
  // Plays `clip` once at volume * volumeScale, leaving the source's own clip playing.
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
  // Whether the source's own clip plays (one-shots do not count).
  bool isPlaying() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  float effectiveVolume() const { return mute_ ? 0.f : volume_; }
  // Pushes a volume change to a started voice; `before` is the effective volume before it.
  void volumeChanged(float before);
  bool canPlay(const char* what, const AudioClip* clip) const;

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.f;
  bool mute_ = false;
  bool playOnAwake_ = true;
  VoiceId voice_ = 0;     // handed out at the first play()
  bool started_ = false;  // played since the last stop
};

}  // namespace spruce
