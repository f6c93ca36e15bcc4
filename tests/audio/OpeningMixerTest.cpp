#include "platform/audio/OpeningMixer.h"

#include <gtest/gtest.h>

#include <thread>

#include "audio/AudioTestSupport.h"
#include "platform/core/Log.h"

namespace spruce::test {
namespace {

// A device that records what it is asked, clips made ready included.
class RecordingDevice : public NullMixer {
 public:
  void prepare(const std::shared_ptr<AudioClip>& clip) override { prepared.push_back(clip->name()); }
  std::vector<std::string> prepared;
};

// The order of the members matters: they are initialised as declared, and the mixer's initialiser
// needs the promise to exist already.
struct Opening {
  std::promise<OpenedDevice> answer;
  OpeningMixer mixer{answer.get_future()};
};

TEST(OpeningMixerTest, VoicesStillPlayingWhenTheDeviceOpensStartOnItWithTheirLastVolume) {
  Opening o;
  o.mixer.update(10.0);
  const auto music = silentClip("music", 1.0), ambience = silentClip("ambience", 5.0);
  o.mixer.play(1, music, 0.8f, true);
  // Ends at 10.1, so it is over before the device opens and must not be started there.
  o.mixer.play(2, silentClip("short", 0.1), 1.f, false);
  o.mixer.play(3, silentClip("stopped", 5.0), 1.f, false);
  o.mixer.play(4, ambience, 0.3f, false);
  o.mixer.stop(3);
  o.mixer.setVolume(1, 0.5f);
  // Long enough to be sounding still at 10.6, yet absent from the calls expected on the device:
  // waiting one-shots are not carried over.
  o.mixer.playOneShot(silentClip("blip", 5.0), 1.f);
  o.mixer.prepare(silentClip("later", 1.0));
  o.mixer.update(10.5);
  EXPECT_EQ(o.mixer.device(), nullptr);
  EXPECT_TRUE(o.mixer.isPlaying(1));
  EXPECT_FALSE(o.mixer.isPlaying(2)) << "the stand-in keeps the clock";

  auto device = std::make_unique<RecordingDevice>();
  // Taken before the move, because the mixer owns the device afterwards; the reference holds as
  // long as the mixer keeps it.
  RecordingDevice& opened = *device;
  o.answer.set_value({std::move(device), ""});
  o.mixer.update(10.6);
  ASSERT_EQ(o.mixer.device(), &opened);
  EXPECT_EQ(opened.calls(), (std::vector<MixerCall>{{"play", "music", 0.5f, true, 1},
                                                    {"play", "ambience", 0.3f, false, 4}}));
  EXPECT_EQ(opened.prepared, std::vector<std::string>{"later"});

  // From now on every call goes to the device alone.
  opened.clearCalls();
  o.mixer.stop(4);
  o.mixer.play(5, music, 1.f, false);
  EXPECT_EQ(opened.calls(), (std::vector<MixerCall>{{"stop", "ambience", 0.f, false, 4},
                                                    {"play", "music", 1.f, false, 5}}));
  EXPECT_TRUE(o.mixer.isPlaying(5));
  // Voice 5 started at 10.6 with a clip of 1.0 s, so it ended at 11.6.
  o.mixer.update(11.7);
  EXPECT_FALSE(o.mixer.isPlaying(5)) << "the device's clock answers";
}

TEST(OpeningMixerTest, WaitingForTheDeviceTakesItWhenItAnswers) {
  Opening o;
  o.mixer.update(0.0);
  o.mixer.play(1, silentClip("music", 1.0), 0.7f, true);
  auto device = std::make_unique<RecordingDevice>();
  RecordingDevice& opened = *device;
  std::thread answering([&] { o.answer.set_value({std::move(device), ""}); });
  // The thread may answer before this call or during it; the result has to be the same either way.
  o.mixer.waitForDevice(0.1);
  answering.join();
  ASSERT_EQ(o.mixer.device(), &opened);
  EXPECT_EQ(opened.calls(), (std::vector<MixerCall>{{"play", "music", 0.7f, true, 1}}));
  o.mixer.waitForDevice(0.2);
  o.mixer.update(0.3);
  EXPECT_EQ(opened.calls().size(), 1u) << "the device is handed the voices once";
}

TEST(OpeningMixerTest, WithoutADeviceTheStandInGoesOnAndTheReasonIsLoggedOnce) {
  auto log = std::make_shared<MemoryLogSink>();
  Log::addSink(log);
  Opening o;
  o.mixer.update(0.0);
  o.mixer.play(1, silentClip("music", 1.0), 1.f, true);
  o.answer.set_value({nullptr, "no such driver"});
  o.mixer.update(0.1);
  o.mixer.update(0.2);
  o.mixer.play(2, silentClip("splash", 0.5), 1.f, false);
  // The splash started at 0.2 and lasts 0.5 s, so it plays at 0.5 and has ended by 0.8.
  o.mixer.update(0.5);
  const bool musicPlays = o.mixer.isPlaying(1), splashPlays = o.mixer.isPlaying(2);
  o.mixer.update(0.8);
  const bool splashEnded = !o.mixer.isPlaying(2);
  // The states were saved in variables so that the sink is removed before any check: a failing
  // ASSERT returns from the test and would otherwise leave it registered.
  Log::removeSink(log);

  EXPECT_EQ(o.mixer.device(), nullptr);
  EXPECT_TRUE(musicPlays);
  EXPECT_TRUE(splashPlays);
  EXPECT_TRUE(splashEnded);
  const auto lines = log->lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].text.find("no such driver"), std::string::npos);
}

}  // namespace
}  // namespace spruce::test
