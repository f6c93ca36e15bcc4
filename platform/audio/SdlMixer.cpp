/*
 * Plays clips through SDL_mixer's channels, converting each one to the device's format on the spot
 * or on a worker thread. The worker shares its queue, results and quit flag under one lock and
 * never touches the voice, channel and cache tables, so those are used without it. A clip that is
 * not ready goes to the worker; a later update() loads the result and starts what waited. Waiting
 * sounds, finished channels and unused clips therefore all depend on update() being called
 * regularly.
 */
#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cassert>
#include <cmath>
#include <future>
#include <utility>

#include "platform/audio/NullMixer.h"
#include "platform/core/Log.h"
#include "platform/math/Math.h"

namespace spruce {

namespace {
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kInitialChannels = 16;

// Maps 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.3 gives 38.4, so 38. Values
// outside the range are clamped first.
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
  // The device may settle on another rate, format or channel count than asked for; clips are
  // converted to what it reports, since Mix_QuickLoad_RAW takes the bytes as they are.
  Mix_QuerySpec(&rate, &format, &channels);
  deviceOpen = true;
  return std::unique_ptr<SdlMixer>(new SdlMixer(rate, format, channels));
}

SdlMixer::SdlMixer(int rate, unsigned short format, int channels)
    : rate_(rate), format_(format), deviceChannels_(channels) {
  // Sized by what SDL_mixer really allocated; 0 marks a channel no voice holds, which is why
  // play() insists on non-zero ids.
  owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
  // Started last: the worker reads the rate, format and channel count without the lock, which
  // works because they never change after this point.
  worker_.thread = std::thread([this] { work(); });
}

// The worker is joined before the sounds are torn down, which can take as long as the clip it is
// converting. Channels are halted before their chunks are freed, and the sample bytes go last,
// with the map.
SdlMixer::~SdlMixer() {
  {
    std::lock_guard<std::mutex> hold(worker_.lock);
    worker_.quit = true;
    worker_.queue.clear();
  }
  worker_.wake.notify_one();
  worker_.thread.join();
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

namespace {
// The clip's samples in the device's format; empty, with the reason in `error`, when they cannot be.
std::vector<unsigned char> deviceBytes(const AudioClip& clip, Uint16 format, int channels, int rate,
                                       std::string& error) {
  std::vector<unsigned char> bytes;
  // Example: one second of 22050 Hz mono is 22050 floats, 88200 bytes in; a 44100 Hz stereo float
  // device gets about 352800 bytes out.
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(),
                                               format, static_cast<Uint8>(channels), rate);
  if (!stream) {
    error = std::string("cannot convert clip \"") + clip.name() + "\": " + SDL_GetError();
    return bytes;
  }
  const auto& samples = clip.samples();
  SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
  // Pushes out the tail the converter holds back while it expects more input; without it the size
  // read next would come up short.
  SDL_AudioStreamFlush(stream);
  bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
  SDL_AudioStreamGet(stream, bytes.data(), static_cast<int>(bytes.size()));
  SDL_FreeAudioStream(stream);
  if (bytes.empty()) error = std::string("clip \"") + clip.name() + "\" has no samples; nothing to play";
  return bytes;
}
}  // namespace

void SdlMixer::work() {
  std::unique_lock<std::mutex> hold(worker_.lock);
  while (true) {
    worker_.wake.wait(hold, [this] { return worker_.quit || !worker_.queue.empty(); });
    if (worker_.quit) return;
    Converted converted;
    converted.clip = std::move(worker_.queue.front());
    worker_.queue.pop_front();
    // Converting can be slow, so the lock is let go meanwhile; otherwise prepare() or update()
    // would stall on it.
    hold.unlock();
    converted.bytes = deviceBytes(*converted.clip, format_, deviceChannels_, rate_, converted.error);
    hold.lock();
    worker_.done.push_back(std::move(converted));
  }
}

// Takes over a conversion and files it in the cache. A failed one is logged and leaves no entry,
// so the next request for that clip tries again.
Mix_Chunk* SdlMixer::load(Converted converted) {
  if (converted.bytes.empty()) {
    logWarning("audio: ", converted.error);
    return nullptr;
  }
  // The chunk points into `bytes`, whose heap block stays put when the entry moves into the map.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  if (!converted.chunk) {
    logWarning("audio: cannot load clip \"", converted.clip->name(), "\": ", Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted.chunk;
  const AudioClip* key = converted.clip.get();
  chunks_.emplace(key, std::move(converted));
  return chunk;
}

Mix_Chunk* SdlMixer::chunkFor(const std::shared_ptr<AudioClip>& clip) {
  if (auto found = chunks_.find(clip.get()); found != chunks_.end()) return found->second.chunk;
  Converted converted;
  converted.clip = clip;
  converted.bytes = deviceBytes(*clip, format_, deviceChannels_, rate_, converted.error);
  return load(std::move(converted));
}

// The check of preparing_ comes before ready(): a clip can turn ready while the worker still has
// it, and converting it here as well would do the work twice. The set also keeps a clip asked for
// repeatedly down to one queue entry.
bool SdlMixer::stillPreparing(const std::shared_ptr<AudioClip>& clip) {
  if (chunks_.contains(clip.get())) return false;
  if (preparing_.contains(clip.get())) return true;
  if (clip->ready()) return false;
  preparing_.insert(clip.get());
  {
    std::lock_guard<std::mutex> hold(worker_.lock);
    worker_.queue.push_back(clip);
  }
  worker_.wake.notify_one();
  return true;
}

void SdlMixer::prepare(const std::shared_ptr<AudioClip>& clip) {
  if (clip) stillPreparing(clip);
}

void SdlMixer::collectPrepared() {
  std::vector<Converted> done;
  {
    std::lock_guard<std::mutex> hold(worker_.lock);
    done.swap(worker_.done);
  }
  if (done.empty()) return;
  for (Converted& converted : done) {
    preparing_.erase(converted.clip.get());
    load(std::move(converted));
  }
  // What waited for a clip that could not be converted plays nothing, as a ready clip would.
  for (auto& [id, v] : voices_) {
    if (!v.waiting || preparing_.contains(v.waiting.get())) continue;
    // Moving leaves v.waiting empty, so a voice whose clip failed stops counting as playing; the
    // local copy keeps the clip's name valid for the call below.
    const std::shared_ptr<AudioClip> clip = std::move(v.waiting);
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) startVoice(id, v, found->second.chunk, clip->name());
  }
  std::erase_if(waitingOneShots_, [this](const OneShot& shot) {
    if (preparing_.contains(shot.clip.get())) return false;
    if (auto found = chunks_.find(shot.clip.get()); found != chunks_.end())
      startOneShot(found->second.chunk, shot.volume, shot.clip->name());
    return true;
  });
}

int SdlMixer::freeChannel() {
  // Both tests are needed: a channel without an owner may be playing a one-shot, and an owned one
  // may have fallen silent before update() released it.
  for (std::size_t i = 0; i < owner_.size(); ++i)
    if (owner_[i] == 0 && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  // With 16 busy channels the pool grows to 32 and channel 16, the first new one, is returned.
  const int first = static_cast<int>(owner_.size());
  owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)), 0);
  return first;
}

void SdlMixer::release(Voice& voice) {
  if (voice.channel >= 0) owner_[static_cast<std::size_t>(voice.channel)] = 0;
  voice.channel = -1;
  voice.chunk = nullptr;
}

bool SdlMixer::sounding(const Voice& voice) const {
  return voice.waiting || (voice.channel >= 0 && Mix_Playing(voice.channel));
}

void SdlMixer::play(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  assert(voice != 0);
  Voice& v = voices_[voice];
  if (v.channel >= 0) Mix_HaltChannel(v.channel);
  v.waiting.reset();
  // Stored even when the clip has to wait, because startVoice() reads them when it finally begins.
  v.volume = volume;
  v.loop = loop;
  if (clip && stillPreparing(clip)) {
    release(v);
    v.waiting = clip;
    return;
  }
  Mix_Chunk* chunk = clip ? chunkFor(clip) : nullptr;
  if (!chunk) {
    release(v);
    return;
  }
  startVoice(voice, v, chunk, clip->name());
}

void SdlMixer::startVoice(VoiceId voice, Voice& v, Mix_Chunk* chunk, const std::string& clipName) {
  if (v.channel < 0) {
    v.channel = freeChannel();
    owner_[static_cast<std::size_t>(v.channel)] = voice;
  }
  v.chunk = chunk;
  Mix_Volume(v.channel, mixVolume(v.volume));
  if (Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0) < 0) {
    logWarning("audio: cannot play clip \"", clipName, "\": ", Mix_GetError());
    release(v);
  }
}

void SdlMixer::stop(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  found->second.waiting.reset();
  if (found->second.channel < 0) return;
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
  if (found == voices_.end() || found->second.channel < 0 || !Mix_Playing(found->second.channel)) return 0.f;
  // A volume of -1 only asks. The result comes in steps of 1/128: a voice set to 0.3 reads 38/128,
  // about 0.297.
  return static_cast<float>(Mix_Volume(found->second.channel, -1)) / MIX_MAX_VOLUME;
}

void SdlMixer::playOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
  if (!clip) return;
  if (stillPreparing(clip)) {
    waitingOneShots_.push_back({clip, volume});
    return;
  }
  if (Mix_Chunk* chunk = chunkFor(clip)) startOneShot(chunk, volume, clip->name());
}

// The channel gets no owner, so stop() and setVolume() cannot reach the sound; the playing test in
// freeChannel() keeps others off it.
void SdlMixer::startOneShot(Mix_Chunk* chunk, float volume, const std::string& clipName) {
  const int channel = freeChannel();
  Mix_Volume(channel, mixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) logWarning("audio: cannot play clip \"", clipName, "\": ", Mix_GetError());
}

void SdlMixer::update(double) {
  collectPrepared();
  // Voices whose clip ran out give their channel back; silent ones are forgotten.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!sounding(it->second)) release(it->second);
    it = it->second.channel < 0 && !it->second.waiting ? voices_.erase(it) : std::next(it);
  }
  // A clip only this cache still holds, and that nothing plays, is let go.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool playing = false;
    // A playing one-shot holds only the chunk, not the clip, so a count of 1 does not prove
    // silence and the channels are searched. Mix_GetChunk can name a chunk that has ended, hence
    // the Mix_Playing test.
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
  warnNoAudioDevice(error);
  return std::make_unique<NullMixer>();
}

std::unique_ptr<OpeningMixer> openDeviceMixerAside() {
  return std::make_unique<OpeningMixer>(std::async(std::launch::async, [] {
    OpenedDevice opened;
    // SDL keeps its error text per thread, so it is copied on this one and travels back with the
    // result.
    opened.mixer = SdlMixer::open(opened.error);
    return opened;
  }));
}

}  // namespace spruce
