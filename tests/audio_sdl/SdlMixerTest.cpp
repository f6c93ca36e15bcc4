/*
 * Runs the SDL mixer on SDL's dummy driver unless the environment names another, so real SDL_mixer
 * channels play without a sound card. The tests compare what the mixer reports for a voice with
 * what SDL_mixer counts on its channels. Where a sound has to end or a clip has to be made, they
 * poll update through waitFor instead of relying on exact timing. The last tests cover audio
 * sources across a scene load and the fallback when no device opens.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "core/CoreFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/audio/SdlMixer.h"

namespace spruce {
namespace {

std::shared_ptr<AudioClip> toneClip(const std::string& name, double seconds, int rate = 44100, int channels = 1) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels));
  // Samples are interleaved, so i / channels is the frame number and each channel of a frame gets
  // the same value: in stereo, samples 0 and 1 both belong to frame 0.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.3f * static_cast<float>(std::sin(static_cast<double>(i / channels) * 0.06));
  return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
}

// Calls mixer.update until `done` holds or a generous deadline passes: the
// dummy driver consumes sound at the pace of real time.
bool waitFor(Mixer& mixer, const std::function<bool()>& done, double seconds = 5.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // Updating comes before the check so that the condition sees fresh state. The time passed
    // stays 0 because here sounds end when the device has consumed them, not by this clock.
    mixer.update(0.0);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    mixer = SdlMixer::open(error);
    // A fatal failure in SetUp skips the test body, so the tests can use the mixer without
    // checking it.
    ASSERT_TRUE(mixer) << error;
  }
  void TearDown() override { mixer.reset(); }

  std::unique_ptr<SdlMixer> mixer;
};

TEST_F(SdlMixerTest, AClipPlaysToItsEndAndGivesItsChannelBack) {
  mixer->play(1, toneClip("short", 0.05), 1.f, false);
  EXPECT_TRUE(mixer->isPlaying(1));
  EXPECT_TRUE(waitFor(*mixer, [&] { return !mixer->isPlaying(1); }));
  // Its channel is free again: another voice plays without the pool growing.
  const int channels = mixer->channelCount();
  // The ids run from 2 to channels + 1, one voice for each channel. If voice 1 still held its
  // channel, the last play would have to grow the pool.
  for (VoiceId v = 2; v < 2 + static_cast<VoiceId>(channels); ++v) mixer->play(v, toneClip("long", 5.0), 1.f, true);
  EXPECT_EQ(mixer->channelCount(), channels);
}

TEST_F(SdlMixerTest, ALoopKeepsPlayingPastItsLength) {
  const auto clip = toneClip("loop", 0.05);
  mixer->play(1, clip, 1.f, true);
  // The same clip without looping serves as the timer: when voice 2 ends, one length has passed,
  // and the sleep below adds about four more.
  mixer->play(2, clip, 1.f, false);
  ASSERT_TRUE(waitFor(*mixer, [&] { return !mixer->isPlaying(2); }));
  sleepFor(0.2);
  mixer->update(0.0);
  EXPECT_TRUE(mixer->isPlaying(1));
}

TEST_F(SdlMixerTest, StopSilencesOnlyThatVoice) {
  const auto clip = toneClip("bed", 5.0);
  mixer->play(1, clip, 1.f, true);
  mixer->play(2, clip, 1.f, true);
  mixer->stop(1);
  EXPECT_FALSE(mixer->isPlaying(1));
  EXPECT_TRUE(mixer->isPlaying(2));
  // With -1, Mix_Playing counts the playing channels of the whole device, so this also shows that
  // no stray channel is left sounding.
  EXPECT_EQ(Mix_Playing(-1), 1);
  mixer->stop(1);  // stopping twice is harmless
  mixer->stop(42); // so is stopping a voice that never played
  EXPECT_TRUE(mixer->isPlaying(2));
}

TEST_F(SdlMixerTest, PlayingAVoiceAgainRestartsItOnTheSameChannel) {
  const auto clip = toneClip("bed", 5.0);
  mixer->play(1, clip, 1.f, true);
  mixer->play(1, toneClip("other", 5.0), 0.5f, false);
  EXPECT_TRUE(mixer->isPlaying(1));
  // A second channel here would mean that the first clip went on under the new one.
  EXPECT_EQ(Mix_Playing(-1), 1);
  // SDL_mixer keeps volume as a whole number from 0 to 128, so 0.5 is stored as 64. The volumes in
  // these tests are chosen to survive that rounding exactly.
  EXPECT_FLOAT_EQ(mixer->deviceVolume(1), 64.f / 128.f);
}

TEST_F(SdlMixerTest, VolumeChangesReachAPlayingVoice) {
  mixer->play(1, toneClip("bed", 5.0), 1.f, true);
  EXPECT_FLOAT_EQ(mixer->deviceVolume(1), 1.f);
  mixer->setVolume(1, 0.25f);
  EXPECT_FLOAT_EQ(mixer->deviceVolume(1), 0.25f);
  mixer->setVolume(1, 0.f);
  EXPECT_FLOAT_EQ(mixer->deviceVolume(1), 0.f);
  EXPECT_TRUE(mixer->isPlaying(1));  // silent, still playing
}

TEST_F(SdlMixerTest, OneShotsOverlapWithoutCuttingVoices) {
  const auto clip = toneClip("tap", 2.0);
  mixer->play(1, toneClip("bed", 5.0), 1.f, true);
  // Read before the shots, as the pool may grow during them. With 8 channels, for example, this
  // gives 12 shots, and 13 channels playing once the bed is counted. The 2 s clip keeps the first
  // shots sounding until the count.
  const int shots = mixer->channelCount() + 4;  // more than the first pool holds
  for (int i = 0; i < shots; ++i) mixer->playOneShot(clip, 1.f);
  EXPECT_EQ(Mix_Playing(-1), shots + 1);
  EXPECT_TRUE(mixer->isPlaying(1));
  EXPECT_GE(mixer->channelCount(), shots + 1);
}

TEST_F(SdlMixerTest, ClipsOfAnyRateAndLayoutPlay) {
  // The two clips differ in both rate and channel count, so the device's one output format can
  // match at most one of them; the other must be converted.
  mixer->play(1, toneClip("low rate", 1.0, 22050, 1), 1.f, false);
  mixer->play(2, toneClip("stereo", 1.0, 48000, 2), 1.f, false);
  EXPECT_TRUE(mixer->isPlaying(1));
  EXPECT_TRUE(mixer->isPlaying(2));
}

TEST_F(SdlMixerTest, ConvertedClipsAreLetGoOnceNothingHoldsThem) {
  auto clip = toneClip("kept", 0.05);
  mixer->playOneShot(clip, 1.f);
  mixer->play(1, clip, 1.f, false);
  mixer->update(0.0);
  EXPECT_EQ(mixer->cachedClipCount(), 1u);  // one conversion for both plays
  // The test gives up its own reference. The count can then reach zero only if the cache entry
  // goes away once both sounds have ended.
  clip.reset();
  EXPECT_TRUE(waitFor(*mixer, [&] { return mixer->cachedClipCount() == 0; }));
}

TEST_F(SdlMixerTest, ClipsWithoutSamplesPlayNothing) {
  mixer->play(1, std::make_shared<AudioClip>("empty", 44100, 1, std::vector<float>{}), 1.f, false);
  EXPECT_FALSE(mixer->isPlaying(1));
  // A null clip is accepted and treated like an empty one: the voice simply does not play.
  mixer->play(2, nullptr, 1.f, false);
  EXPECT_FALSE(mixer->isPlaying(2));
}

// A clip made by code, slowly enough that a play asked for at once finds it not ready.
std::shared_ptr<AudioClip> slowClip(const std::string& name, double seconds, std::atomic<int>& made) {
  const auto frames = static_cast<std::size_t>(seconds * 44100);
  // The frame count is given up front, so the clip's length is known before its samples exist. The
  // counter is captured by reference, so a test must not return while the clip is still being
  // made.
  return std::make_shared<AudioClip>(name, 44100, 1, frames, [frames, &made] {
    sleepFor(0.05);
    ++made;
    return std::vector<float>(frames, 0.2f);
  });
}

TEST_F(SdlMixerTest, AClipNotReadyIsMadeOffTheCallersThreadAndPlaysOnceReady) {
  std::atomic<int> made{0};
  auto clip = slowClip("slow", 1.0, made);
  mixer->play(1, clip, 1.f, true);
  EXPECT_FALSE(clip->ready());  // the call did not wait for it
  EXPECT_TRUE(mixer->isPlaying(1));
  EXPECT_EQ(mixer->deviceVolume(1), 0.f);  // nothing sounds yet
  // The volume reads 0 while the voice waits for its clip, so a value above 0 shows that it has
  // reached a channel.
  EXPECT_TRUE(waitFor(*mixer, [&] { return mixer->deviceVolume(1) > 0.f; }));
  EXPECT_TRUE(mixer->isPlaying(1));
  EXPECT_EQ(made.load(), 1);
  EXPECT_EQ(mixer->clipsInPreparation(), 0u);
}

TEST_F(SdlMixerTest, AOneShotAskedForBeforeItsClipIsReadyPlaysOnce) {
  std::atomic<int> made{0};
  auto clip = slowClip("slow shot", 0.3, made);
  // The preparation and both one-shots ask for the same clip before it is ready; they have to
  // share one making, which the counter confirms at the end.
  mixer->prepare(clip);
  mixer->playOneShot(clip, 1.f);
  mixer->playOneShot(clip, 1.f);
  EXPECT_TRUE(waitFor(*mixer, [&] { return mixer->cachedClipCount() == 1; }));
  int sounding = 0;
  // Asked about a single channel, Mix_Playing answers 0 or 1, so the sum is the number of channels
  // sounding.
  for (int c = 0; c < mixer->channelCount(); ++c) sounding += Mix_Playing(c);
  EXPECT_EQ(sounding, 2);  // each one-shot once, made once
  EXPECT_EQ(made.load(), 1);
}

TEST_F(SdlMixerTest, AVoiceStoppedWhileItsClipIsMadeStaysSilent) {
  std::atomic<int> made{0};
  auto clip = slowClip("stopped", 1.0, made);
  mixer->play(1, clip, 1.f, true);
  mixer->stop(1);
  EXPECT_FALSE(mixer->isPlaying(1));
  // Stopping the voice does not cancel the making. The test waits until the clip is cached,
  // because only then could the voice wrongly start late.
  EXPECT_TRUE(waitFor(*mixer, [&] { return mixer->cachedClipCount() == 1; }));
  EXPECT_FALSE(mixer->isPlaying(1));
  EXPECT_EQ(mixer->deviceVolume(1), 0.f);
}

// Sources on the device: the background music on a persistent object plays on
// across a scene load; the old scene's loop stops with its object.
class SdlMixerSceneTest : public test::EngineTest {};

TEST_F(SdlMixerSceneTest, PersistentMusicOutlivesASceneLoad) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto device = SdlMixer::open(error);
  ASSERT_TRUE(device) << error;
  engine.system<AudioSystem>().setMixer(std::move(device));

  const auto music = toneClip("music", 1.0);
  const auto hum = toneClip("hum", 1.0);
  // Filled in by the first scene's builder. It can still be used after the second load because its
  // object is marked persistent.
  AudioSource* musicSource = nullptr;
  engine.scenes().setBuildList({
      {"First",
       [&](Scene&) {
         GameObject& bg = GameObject::create("BgSound");
         musicSource = &bg.addComponent<AudioSource>();
         musicSource->setClip(music);
         musicSource->setLoop(true);
         engine.markPersistent(bg);
         AudioSource& loop = GameObject::create("Machine").addComponent<AudioSource>();
         loop.setClip(hum);
         loop.setLoop(true);
       }},
      {"Second", [](Scene&) {}},
  });
  engine.loadFirstScene(0);
  frames(1);
  ASSERT_TRUE(musicSource->isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 2);

  engine.scenes().loadScene(1);
  frames(2);
  EXPECT_TRUE(musicSource->isPlaying());
  // The second scene creates nothing, so the one channel left is the music and the hum has
  // stopped.
  EXPECT_EQ(Mix_Playing(-1), 1);
  engine.shutdown();
  engine.system<AudioSystem>().setMixer(std::make_unique<NullMixer>());
}

TEST(DeviceMixer, FallsBackToTheNullMixerWithAWarningWithoutADevice) {
  auto log = std::make_shared<MemoryLogSink>();
  Log::addSink(log);
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto mixer = openDeviceMixer();
  // The driver is restored before the checks, so a failing ASSERT cannot leave the bad name to
  // later tests. A variable that was not set is removed again.
  before ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  Log::removeSink(log);
  EXPECT_NE(dynamic_cast<NullMixer*>(mixer.get()), nullptr);
  const auto lines = log->lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find("no audio device"), std::string::npos);
}

}  // namespace
}  // namespace spruce
