/*
 * Turns the component's state into calls on the mixer, which is fetched from the engine each time,
 * so a replaced mixer is used at once. The voice number taken at the first play() is kept, while
 * started_ decides whether stops and volume changes are sent to it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace spruce {

namespace {
Mixer& mixer() { return Engine::current().system<AudioSystem>().mixer(); }
}  // namespace

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
  if (clip_) mixer().prepare(clip_);
}

void AudioSource::setVolume(float volume) {
  const float before = effectiveVolume();
  volume_ = clamp01(volume);
  volumeChanged(before);
}

void AudioSource::setMute(bool mute) {
  const float before = effectiveVolume();
  mute_ = mute;
  volumeChanged(before);
}

void AudioSource::volumeChanged(float before) {
  // While muted the effective volume is 0 before and after, so a change from 0.5 to 0.8 sends
  // nothing; unmuting then sends 0.8.
  if (started_ && effectiveVolume() != before) mixer().setVolume(voice_, effectiveVolume());
}

bool AudioSource::canPlay(const char* what, const AudioClip* clip) const {
  if (!isActiveAndEnabled()) {
    logWarning("audio source on ", gameObject().name(), " is disabled or inactive; ", what, " ignored");
    return false;
  }
  if (!clip) {
    logWarning("audio source on ", gameObject().name(), " has no clip to play; ", what, " ignored");
    return false;
  }
  return true;
}

void AudioSource::play() {
  if (!canPlay("play", clip_.get())) return;
  if (voice_ == 0) voice_ = Engine::current().system<AudioSystem>().newVoice();
  mixer().play(voice_, clip_, effectiveVolume(), loop_);
  started_ = true;
}

void AudioSource::stop() {
  // Before its first play() a source still has voice 0, which is no voice, so nothing is sent.
  if (!started_) return;
  started_ = false;
  mixer().stop(voice_);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!canPlay("one-shot", clip.get())) return;
  mixer().playOneShot(clip, effectiveVolume() * volumeScale);
}

// started_ stays true after a clip ends by itself, so the mixer has the last word.
bool AudioSource::isPlaying() const { return started_ && mixer().isPlaying(voice_); }

void AudioSource::onEnable() {
  // Testing the clip here keeps a source without one from logging a warning when it is enabled.
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace spruce
