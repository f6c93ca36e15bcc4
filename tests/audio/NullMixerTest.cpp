/*
 * Checks a mixer that makes no sound through its log of received calls and its answers about what
 * is still playing. Time comes from the values passed to update, so the tests pick exact instants
 * and need no sleeping.
 */
#include "platform/audio/NullMixer.h"

#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"

namespace spruce::test {
namespace {

TEST(NullMixerTest, RecordsEveryCallInOrder) {
  NullMixer mixer;
  const auto music = silentClip("music", 2.0);
  const auto splash = silentClip("splash", 0.5);
  mixer.play(1, music, 0.8f, true);
  mixer.play(2, splash, 1.f, false);
  // The expected entry also holds the clip name and loop flag, which this call does not pass: the
  // mixer has to remember them from play.
  mixer.setVolume(1, 0.25f);
  mixer.playOneShot(splash, 0.5f);
  mixer.stop(1);
  mixer.stop(1);
  EXPECT_EQ(mixer.calls(), (std::vector<MixerCall>{
                               {"play", "music", 0.8f, true, 1},
                               {"play", "splash", 1.f, false, 2},
                               {"setVolume", "music", 0.25f, true, 1},
                               {"playOneShot", "splash", 0.5f, false, 0},
                               {"stop", "music", 0.f, false, 1},
                               {"stop", "", 0.f, false, 1},
                           }));
}

TEST(NullMixerTest, VoicesPlayForTheirClipsLengthUnlessLooping) {
  NullMixer mixer;
  // Starting at 10 rather than 0 shows that ends are counted from the start of play: voice 1 ends
  // at 10.5, the one-shot at 10.25.
  mixer.update(10.0);
  mixer.play(1, silentClip("once", 0.5), 1.f, false);
  mixer.play(2, silentClip("loop", 0.5), 1.f, true);
  mixer.playOneShot(silentClip("blip", 0.25), 1.f);
  EXPECT_TRUE(mixer.isPlaying(1));
  EXPECT_FALSE(mixer.isPlaying(3)) << "never played";
  mixer.update(10.2);
  EXPECT_EQ(mixer.oneShotsPlaying(), 1);
  mixer.update(10.3);
  EXPECT_EQ(mixer.oneShotsPlaying(), 0);
  mixer.update(10.49);
  EXPECT_TRUE(mixer.isPlaying(1));
  // The end is exclusive: at exactly 10.0 + 0.5 the voice is already over.
  mixer.update(10.5);
  EXPECT_FALSE(mixer.isPlaying(1)) << "over once its length has passed";
  mixer.update(100.0);
  EXPECT_TRUE(mixer.isPlaying(2));
  mixer.play(1, silentClip("once", 0.5), 1.f, false);
  EXPECT_TRUE(mixer.isPlaying(1)) << "playing again starts from now";
  mixer.stop(2);
  EXPECT_FALSE(mixer.isPlaying(2));
}

}  // namespace
}  // namespace spruce::test
