#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cassert>
#include <cmath>

#include "platform/audio/NullMixer.h"
#include "platform/core/Log.h"
#include "platform/math/Math.h"

namespace spruce {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kInitialChannels = 16;

int mixVolume(float volume) { return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)); }

// SDL_mixer's device is process-wide: one backend at a time.
bool deviceOpen = false;
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::open(std::string& error) {
  assert(!deviceOpen && "only one SdlMixer at a time");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  deviceOpen = true;
  return std::unique_ptr<SdlMixer>(new SdlMixer(rate, format, channels));
}

SdlMixer::SdlMixer(int rate, unsigned short format, int channels)
    : rate_(rate), format_(format), deviceChannels_(channels) {
  owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
}

SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

Mix_Chunk* SdlMixer::chunkFor(const std::shared_ptr<AudioClip>& clip) {
  if (auto found = chunks_.find(clip.get()); found != chunks_.end()) return found->second.chunk;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                         static_cast<Uint8>(deviceChannels_), rate_);
  if (!stream) {
    logWarning("audio: cannot convert clip \"", clip->name(), "\": ", SDL_GetError());
    return nullptr;
  }
  const auto& samples = clip->samples();
  SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
  SDL_AudioStreamFlush(stream);
  Converted converted;
  converted.clip = clip;
  converted.bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
  SDL_AudioStreamGet(stream, converted.bytes.data(), static_cast<int>(converted.bytes.size()));
  SDL_FreeAudioStream(stream);
  if (converted.bytes.empty()) {
    logWarning("audio: clip \"", clip->name(), "\" has no samples; nothing to play");
    return nullptr;
  }
  // The chunk points into `bytes`, whose heap block stays put when the entry moves into the map.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  if (!converted.chunk) {
    logWarning("audio: cannot load clip \"", clip->name(), "\": ", Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted.chunk;
  chunks_.emplace(clip.get(), std::move(converted));
  return chunk;
}

int SdlMixer::freeChannel() {
  for (std::size_t i = 0; i < owner_.size(); ++i)
    if (owner_[i] == 0 && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  const int first = static_cast<int>(owner_.size());
  owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)), 0);
  return first;
}

void SdlMixer::release(Voice& voice) {
  if (voice.channel >= 0) owner_[static_cast<std::size_t>(voice.channel)] = 0;
  voice.channel = -1;
  voice.chunk = nullptr;
}

bool SdlMixer::sounding(const Voice& voice) const { return voice.channel >= 0 && Mix_Playing(voice.channel); }

void SdlMixer::play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  assert(voice != 0);
  Voice& v = voices_[voice];
  if (v.channel >= 0) Mix_HaltChannel(v.channel);
  Mix_Chunk* chunk = clip ? chunkFor(clip) : nullptr;
  if (!chunk) {
    release(v);
    return;
  }
  if (v.channel < 0) {
    v.channel = freeChannel();
    owner_[static_cast<std::size_t>(v.channel)] = voice;
  }
  v.chunk = chunk;
  v.volume = volume;
  Mix_Volume(v.channel, mixVolume(volume));
  if (Mix_PlayChannel(v.channel, chunk, loop ? -1 : 0) < 0) {
    logWarning("audio: cannot play clip \"", clip->name(), "\": ", Mix_GetError());
    release(v);
  }
}

void SdlMixer::stop(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end() || found->second.channel < 0) return;
  Mix_HaltChannel(found->second.channel);
  release(found->second);
}

void SdlMixer::setVolume(VoiceId voice, float volume) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.volume = volume;
  if (found->second.channel >= 0) Mix_Volume(found->second.channel, mixVolume(volume));
}

bool SdlMixer::isPlaying(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found != voices_.end() && sounding(found->second);
}

float SdlMixer::deviceVolume(VoiceId voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end() || !sounding(found->second)) return 0.f;
  return static_cast<float>(Mix_Volume(found->second.channel, -1)) / MIX_MAX_VOLUME;
}

void SdlMixer::playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
  Mix_Chunk* chunk = clip ? chunkFor(clip) : nullptr;
  if (!chunk) return;
  const int channel = freeChannel();
  Mix_Volume(channel, mixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, 0) < 0)
    logWarning("audio: cannot play clip \"", clip->name(), "\": ", Mix_GetError());
}

void SdlMixer::update(double) {
  // Voices whose clip ran out give their channel back; silent ones are forgotten.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!sounding(it->second)) release(it->second);
    it = it->second.channel < 0 ? voices_.erase(it) : std::next(it);
  }
  // A clip only this cache still holds, and that nothing plays, is let go.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool playing = false;
    if (it->second.clip.use_count() == 1)
      for (std::size_t c = 0; c < owner_.size() && !playing; ++c)
        playing = Mix_Playing(static_cast<int>(c)) && Mix_GetChunk(static_cast<int>(c)) == it->second.chunk;
    if (it->second.clip.use_count() == 1 && !playing) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

std::unique_ptr<Mixer> openDeviceMixer() {
  std::string error;
  if (auto mixer = SdlMixer::open(error)) return mixer;
  logWarning("no audio device (", error, "); the game runs without sound");
  return std::make_unique<NullMixer>();
}

}  // namespace spruce
