/*
 * Answers from a clock instead of a device: play() stamps a voice with the current time, and
 * whether it still sounds is worked out from that stamp when asked. A voice that reached its end
 * stays in the map until it is stopped or played again.
 */
#include "platform/audio/NullMixer.h"

#include <algorithm>

namespace spruce {

void NullMixer::play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  calls_.push_back({"play", clip ? clip->name() : "", volume, loop, voice});
  voices_[voice] = Voice{clip, volume, loop, now_};
}

void NullMixer::stop(VoiceId voice) {
  // Recorded before the erase, while the voice's clip name can still be found.
  calls_.push_back({"stop", clipNameOf(voice), 0.f, false, voice});
  voices_.erase(voice);
}

void NullMixer::setVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  calls_.push_back({"setVolume", clipNameOf(voice), volume, it != voices_.end() && it->second.loop, voice});
  if (it != voices_.end()) it->second.volume = volume;
}

bool NullMixer::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && sounding(it->second);
}

void NullMixer::playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
  calls_.push_back({"playOneShot", clip ? clip->name() : "", volume, false, 0});
  // Drops ended one-shots, as nothing else removes them from the list.
  std::erase_if(oneShots_, [this](const Voice& v) { return !sounding(v); });
  oneShots_.push_back(Voice{clip, volume, false, now_});
}

int NullMixer::oneShotsPlaying() const {
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [this](const Voice& v) { return sounding(v); }));
}

bool NullMixer::sounding(const Voice& v) const {
  if (!v.clip) return false;
  // A 2-second clip started at 10 sounds at 11.9 but no longer at 12.
  return v.loop || now_ - v.start < v.clip->length();
}

std::string NullMixer::clipNameOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.clip ? it->second.clip->name() : "";
}

}  // namespace spruce
