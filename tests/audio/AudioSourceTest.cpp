/*
 * Checks clips and audio sources without a sound device: a null mixer records the calls it gets
 * and keeps time from the engine's frames. Tests drive a source, step frames of 1/60 s and then
 * compare the recorded calls or ask what is still playing. The clip tests stand apart and need no
 * engine; they cover lengths and samples that are made only when read.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <thread>

#include "audio/AudioTestSupport.h"
#include "core/CoreFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"

namespace spruce::test {
namespace {

using Calls = std::vector<MixerCall>;

class AudioSourceTest : public EngineTest {
 protected:
  // Looked up on each call because a test may replace the mixer. The cast to a reference throws if
  // the engine runs another kind, so a wrong set-up cannot pass unseen.
  NullMixer& mixer() { return dynamic_cast<NullMixer&>(engine.system<AudioSystem>().mixer()); }
  // The mixer calls so far, as "name clip volume".
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const MixerCall& c : mixer().calls()) {
      std::ostringstream s;
      // The stream prints volumes in short form, 1.f as 1 and 0.25f as 0.25, which is how the
      // expected strings are written.
      s << c.name << " " << c.clip << " " << c.volume;
      out.push_back(s.str());
    }
    return out;
  }
  AudioSource& source(const std::string& name, std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto& s = GameObject::create(name).addComponent<AudioSource>();
    // Play on awake is switched off so that the recorded calls begin with what the test itself
    // does. The clip may be null.
    s.setPlayOnAwake(false);
    s.setLoop(loop);
    s.setClip(std::move(clip));
    return s;
  }

  std::shared_ptr<AudioClip> music = silentClip("music", 0.5);
  std::shared_ptr<AudioClip> splash = silentClip("splash", 0.2);
};

using Strings = std::vector<std::string>;

// Stereo has two samples for each frame: 1.5 s at 8000 frames a second is 12000 frames but 24000
// samples. Counting samples would double the length.
TEST(AudioClipTest, LengthCountsFramesNotSamples) {
  const auto stereo = silentClip("stereo", 1.5, 2);
  EXPECT_EQ(stereo->frameCount(), 12000u);
  EXPECT_DOUBLE_EQ(stereo->length(), 1.5);
}

// A clip made by code whose samples are counted as they are made.
std::shared_ptr<AudioClip> countedClip(int& made, std::size_t frames, std::size_t madeFrames) {
  // The frames argument is the length the clip promises, madeFrames what the maker really
  // delivers. The counter is captured by reference and must outlive the clip.
  return std::make_shared<AudioClip>("made", 8000, 2, frames, [&made, madeFrames] {
    ++made;
    return std::vector<float>(madeFrames * 2, 0.25f);
  });
}

TEST(AudioClipTest, ADeferredClipKnowsItsLengthAndMakesItsSamplesOnceWhenRead) {
  int made = 0;
  const auto clip = countedClip(made, 4000, 4000);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(made, 0);
  // The first read runs the maker: 4000 frames of two channels give 8000 samples. The reads after
  // it must not run it again.
  EXPECT_EQ(clip->samples().size(), 8000u);
  EXPECT_EQ(clip->samples().front(), 0.25f);
  EXPECT_TRUE(clip->ready());
  EXPECT_EQ(made, 1);
}

TEST(AudioClipTest, ADeferredClipKeepsTheLengthItPromised) {
  // A maker that delivers 1000 frames too few or too many: either way the clip has the 4000
  // frames, or 8000 samples, it announced.
  for (const std::size_t madeFrames : {3000u, 5000u}) {
    int made = 0;
    const auto clip = countedClip(made, 4000, madeFrames);
    EXPECT_EQ(clip->samples().size(), 8000u) << madeFrames;
    EXPECT_EQ(clip->frameCount(), 4000u);
  }
}

TEST(AudioClipTest, ReadersOnSeveralThreadsShareOneMaking) {
  int made = 0;
  const auto clip = countedClip(made, 4000, 4000);
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) readers.emplace_back([&] { EXPECT_EQ(clip->samples().size(), 8000u); });
  // The counter is a plain int, so it is read only after all the readers have joined.
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(made, 1);
}

struct PlayTime {
  bool loop;
  int frames;  // of 1/60 s after play(); the clip lasts 0.5 s
  bool playing;
};

class AudioSourcePlayTimeTest : public AudioSourceTest, public testing::WithParamInterface<PlayTime> {};

TEST_P(AudioSourcePlayTimeTest, PlaysForTheClipsLengthUnlessLooping) {
  // Moves the clock off zero first, so that an end counted from the engine's start instead of from
  // play() would show.
  frames(7);
  AudioSource& s = source("a", music, GetParam().loop);
  s.play();
  frames(GetParam().frames);
  EXPECT_EQ(s.isPlaying(), GetParam().playing);
}

// 29 frames are 0.483 s and 31 are 0.517 s, one on each side of the clip's end. Exactly 30 is left
// out, where rounding could decide.
INSTANTIATE_TEST_SUITE_P(Frames, AudioSourcePlayTimeTest,
                         testing::Values(PlayTime{false, 0, true}, PlayTime{false, 29, true},
                                         PlayTime{false, 31, false}, PlayTime{true, 31, true},
                                         PlayTime{true, 600, true}));

TEST_F(AudioSourceTest, WithoutADeviceADeferredClipPlaysForItsLengthWithoutBeingMade) {
  int made = 0;
  AudioSource& s = source("a", countedClip(made, 4000, 4000));
  // Both the main voice and a one-shot are tried, as either could ask for the samples. The clip
  // lasts 0.5 s: it still plays after 20 frames and has ended after 40.
  s.play();
  s.playOneShot(s.clip());
  frames(20);
  EXPECT_TRUE(s.isPlaying());
  frames(20);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(made, 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheVoice) {
  AudioSource& s = source("a", music);
  s.play();
  frames(20);
  s.play();
  frames(20);
  EXPECT_TRUE(s.isPlaying()) << "0.33 s into the restarted 0.5 s clip";
  EXPECT_EQ(calls(), (Strings{"play music 1", "play music 1"}));
  // The restart reuses the source's voice; a second one would let the old sound run on under the
  // new.
  EXPECT_EQ(mixer().calls()[0].voice, mixer().calls()[1].voice);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopOfTheMainVoice) {
  AudioSource& s = source("a", music, true);
  s.setVolume(0.5f);
  s.play();
  s.playOneShot(splash);
  s.playOneShot(splash, 0.5f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(mixer().oneShotsPlaying(), 2);
  // A one-shot's volume is its own times the source's: 0.5 x 1 = 0.5, then 0.5 x 0.5 = 0.25.
  EXPECT_EQ(calls(), (Strings{"play music 0.5", "playOneShot splash 0.5", "playOneShot splash 0.25"}));
  // 30 frames are 0.5 s, past the 0.2 s one-shots, while the looping main voice goes on.
  frames(30);
  EXPECT_EQ(mixer().oneShotsPlaying(), 0);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachAPlayingVoice) {
  AudioSource& s = source("a", music, true);
  s.setVolume(0.8f);  // not playing yet: nothing to tell the mixer
  s.play();
  s.setVolume(0.4f);
  s.setMute(true);
  s.setVolume(0.6f);  // muted: still silent
  s.playOneShot(splash);
  s.setMute(false);
  // Volumes are held between 0 and 1, so 1.7 arrives as 1 and -2 below as 0. That is why setting 1
  // in between changes nothing and makes no call.
  s.setVolume(1.7f);
  s.setVolume(1.f);   // no change
  s.setVolume(-2.f);
  EXPECT_EQ(calls(), (Strings{"play music 0.8", "setVolume music 0.4", "setVolume music 0", "playOneShot splash 0",
                              "setVolume music 0.6", "setVolume music 1", "setVolume music 0"}));
  EXPECT_EQ(s.volume(), 0.f);
  EXPECT_TRUE(s.isPlaying()) << "muting or silencing does not stop";
}

TEST_F(AudioSourceTest, MutedSourceStartsSilent) {
  AudioSource& s = source("a", music);
  s.setMute(true);
  s.play();
  // The silence is part of the play call itself; a later setVolume would let the start be heard.
  EXPECT_EQ(calls(), (Strings{"play music 0"}));
}

struct StopWay {
  const char* name;
  std::function<void(AudioSource&)> apply;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of StopWay. It makes
// failures show the name instead of raw bytes.
void PrintTo(const StopWay& w, std::ostream* os) { *os << w.name; }

class AudioSourceStopTest : public AudioSourceTest, public testing::WithParamInterface<StopWay> {};

TEST_P(AudioSourceStopTest, StopsItsVoice) {
  AudioSource& s = source("a", music, true);
  s.play();
  // The voice is noted beforehand because some of the ways destroy the source.
  const VoiceId voice = mixer().calls().back().voice;
  GetParam().apply(s);
  frames(1);
  EXPECT_EQ(calls(), (Strings{"play music 1", "stop music 0"}));
  EXPECT_FALSE(mixer().isPlaying(voice));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceStopTest,
    testing::Values(StopWay{"stop", [](AudioSource& s) { s.stop(); }},
                    StopWay{"disable", [](AudioSource& s) { s.setEnabled(false); }},
                    StopWay{"deactivate", [](AudioSource& s) { s.gameObject().setActive(false); }},
                    StopWay{"destroySource", [](AudioSource& s) { GameObject::destroy(s); }},
                    StopWay{"destroyObject", [](AudioSource& s) { GameObject::destroy(s.gameObject()); }},
                    StopWay{"newClip", [](AudioSource& s) { s.setClip(silentClip("other", 1)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverEnabled) {
  AudioSource* s;
  {
    // Components made inside the scope wake when it closes, which gives the test time to set the
    // clip and the loop.
    Engine::BuildScope scope;
    s = &GameObject::create("radio").addComponent<AudioSource>();
    s->setClip(music);
    s->setLoop(true);
    EXPECT_TRUE(calls().empty()) << "fields are set before the source wakes";
  }
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().setActive(false);
  s->gameObject().setActive(true);
  // Deactivating stops the voice and activating starts it again, with no call to play().
  EXPECT_EQ(calls(), (Strings{"play music 1", "stop music 0", "play music 1"}));
  EXPECT_TRUE(mixer().calls().front().loop);
}

TEST_F(AudioSourceTest, PlayOnAwakeOffWaitsForPlay) {
  {
    Engine::BuildScope scope;
    auto& s = GameObject::create("radio").addComponent<AudioSource>();
    s.setClip(music);
    s.setPlayOnAwake(false);
  }
  EXPECT_TRUE(calls().empty());
}

TEST_F(AudioSourceTest, PlayingWithoutClipOrWhileDisabledIsWarnedAndIgnored) {
  AudioSource& empty = source("empty", nullptr);
  empty.play();
  empty.playOneShot(nullptr);
  AudioSource& off = source("off", music);
  off.setEnabled(false);
  off.play();
  off.playOneShot(splash);
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(off.isPlaying());
  EXPECT_TRUE(log->contains("audio source on empty has no clip to play; play ignored", LogLevel::Warning));
  EXPECT_TRUE(log->contains("audio source on empty has no clip to play; one-shot ignored", LogLevel::Warning));
  EXPECT_TRUE(log->contains("audio source on off is disabled or inactive; play ignored", LogLevel::Warning));
  EXPECT_TRUE(log->contains("audio source on off is disabled or inactive; one-shot ignored", LogLevel::Warning));
}

TEST_F(AudioSourceTest, PersistentSourcesPlayOnAcrossSceneLoads) {
  // The scenes have no builder, so whatever plays after the load has come from before it.
  engine.scenes().setBuildList({{"menu", nullptr}, {"level", nullptr}});
  AudioSource& background = source("BgSound", silentClip("theme", 1), true);
  engine.markPersistent(background.gameObject());
  AudioSource& local = source("Fan", silentClip("hum", 1), true);
  background.play();
  local.play();
  engine.scenes().loadScene("level");
  frames(1);
  EXPECT_TRUE(background.isPlaying());
  EXPECT_EQ(calls(), (Strings{"play theme 1", "play hum 1", "stop hum 0"}));
}

TEST_F(AudioSourceTest, ANewMixerStartsFromTheEngineClock) {
  frames(60);
  // From here calls() reads the new mixer, whose record starts empty.
  engine.system<AudioSystem>().setMixer(std::make_unique<NullMixer>());
  AudioSource& s = source("a", music);
  s.play();
  // Now at 80 frames, 1.33 s: a start taken as 0 would have ended the 0.5 s clip long ago. The
  // true end is 1.5 s, passed at 100 frames.
  frames(20);
  EXPECT_TRUE(s.isPlaying()) << "the clip started at 1 s, not at 0";
  frames(20);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(calls(), (Strings{"play music 1"}));
}

}  // namespace
}  // namespace spruce::test
