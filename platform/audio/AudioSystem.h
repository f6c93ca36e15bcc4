#pragma once
// Owns the mixer every audio source plays through (a null mixer until a
// device backend is installed) and moves the mixer's clock on each frame.
#include <memory>

#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"

namespace spruce {

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  void onPhase(FramePhase phase, Engine& engine) override;

  Mixer& mixer() { return *mixer_; }
  // Voices of the old mixer end with it; sources start again on their next play().
  void setMixer(std::unique_ptr<Mixer> mixer);
  VoiceId newVoice() { return nextVoice_++; }

 private:
  std::unique_ptr<Mixer> mixer_;
  VoiceId nextVoice_ = 1;
};

}  // namespace spruce
