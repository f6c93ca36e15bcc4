/*
 * Forwards calls to the device if there is one, else to the null mixer, and while the answer is
 * awaited also notes the voices and clips to hand over. The future doubles as the state: it is
 * valid until takeDevice() reads it, whatever the answer is, and from then on no notes are made.
 */
#include "platform/audio/OpeningMixer.h"

#include <chrono>

#include "platform/core/Log.h"

namespace spruce {

void warnNoAudioDevice(const std::string& why) {
  logWarning("no audio device (", why, "); the game runs without sound");
}

OpeningMixer::OpeningMixer(std::future<OpenedDevice> opening) : opening_(std::move(opening)) {}

void OpeningMixer::play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  current().play(voice, clip, volume, loop);
  if (opening()) voices_[voice] = {clip, volume, loop};
}

void OpeningMixer::stop(VoiceId voice) {
  current().stop(voice);
  voices_.erase(voice);
}

void OpeningMixer::setVolume(VoiceId voice, float volume) {
  current().setVolume(voice, volume);
  if (auto found = voices_.find(voice); found != voices_.end()) found->second.volume = volume;
}

bool OpeningMixer::isPlaying(VoiceId voice) const {
  return device_ ? device_->isPlaying(voice) : standIn_.isPlaying(voice);
}

void OpeningMixer::playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
  current().playOneShot(clip, volume);
}

void OpeningMixer::prepare(const std::shared_ptr<AudioClip>& clip) {
  current().prepare(clip);
  if (opening()) prepared_.push_back(clip);
}

void OpeningMixer::update(double realTime) {
  // The null mixer's clock moves first, so that takeDevice() judges by this frame's time which
  // voices have ended.
  if (!device_) standIn_.update(realTime);
  // A wait of 0 seconds only polls; opening() is tested first because a future that was already
  // read must not be waited on.
  if (opening() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeDevice(realTime);
  if (device_) device_->update(realTime);
}

void OpeningMixer::waitForDevice(double realTime) {
  if (!opening()) return;
  if (!device_) standIn_.update(realTime);
  takeDevice(realTime);
}

void OpeningMixer::takeDevice(double realTime) {
  // Blocks until the answer is there and leaves the future invalid, which ends the opening state.
  OpenedDevice opened = opening_.get();
  if (!opened.mixer) {
    warnNoAudioDevice(opened.error);
  } else {
    device_ = std::move(opened.mixer);
    device_->update(realTime);
    for (const auto& clip : prepared_) device_->prepare(clip);
    // The notes still hold voices that ran out: a 0.3-second sound started at 0 is skipped when
    // the device is taken at 0.5.
    for (const auto& [voice, v] : voices_)
      if (standIn_.isPlaying(voice)) device_->play(voice, v.clip, v.volume, v.loop);
  }
  voices_.clear();
  prepared_.clear();
}

}  // namespace spruce
