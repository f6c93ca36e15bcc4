#include "platform/audio/AudioSystem.h"

#include <cassert>

#include "platform/audio/NullMixer.h"

namespace spruce {

AudioSystem::AudioSystem() { setMixer(std::make_unique<NullMixer>()); }

void AudioSystem::onPhase(FramePhase phase, Engine& engine) {
  // Early in the frame, so that hooks asking whether a clip still plays see this frame's time.
  if (phase == FramePhase::Callbacks) mixer_->update(engine.time().unscaledTime);
}

void AudioSystem::setMixer(std::unique_ptr<Mixer> mixer) {
  assert(mixer && "an audio system always has a mixer");
  mixer_ = std::move(mixer);
  // A mixer installed mid-run starts its clock from now, not from zero.
  mixer_->update(Engine::current().time().unscaledTime);
}

}  // namespace spruce
