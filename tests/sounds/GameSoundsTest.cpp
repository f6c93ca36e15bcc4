/*
 * Checks the generated game sounds by measuring their samples, so no audio device or reference
 * recording is needed. One group ties the set of clips to the clip fields of the sound manager;
 * the parameterized suites then judge loudness, loop seams and attack. Clips are fetched by name
 * through one helper, which also covers the background music, and are built afresh in each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/sounds/BackgroundMusic.h"
#include "content/sounds/GameSounds.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Log.h"

namespace spruce {
namespace {

// Root mean square of count samples starting at from. The index wraps at the end, so a range may
// run over the loop point as playback does. Needs a non-empty buffer and a count above zero.
double rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double s = samples[(from + i) % samples.size()];
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

// Background music has its own generator and is not among the synthesized clip names, so its name
// is routed here.
std::shared_ptr<AudioClip> make(const std::string& name) {
  return name == "BackgroundMusic" ? backgroundMusic() : synthesizeClip(name);
}

std::vector<std::string> everySound() {
  std::vector<std::string> names = synthesizedClipNames();
  names.push_back("BackgroundMusic");
  return names;
}

TEST(GameSounds, EverySoundManagerFieldHasAClipNamedAfterIt) {
  for (const SoundManager::ClipField& field : SoundManager::clipFields()) {
    const auto clip = synthesizeClip(field.name);
    ASSERT_TRUE(clip) << field.name;
    EXPECT_EQ(clip->name(), field.name);
  }
  // The loop proves that each field has a clip; equal counts then catch a clip name added without
  // a field to play it.
  EXPECT_EQ(synthesizedClipNames().size(), SoundManager::clipFields().size());
}

TEST(GameSounds, UnknownFieldGivesNoClipAndAWarning) {
  auto log = std::make_shared<MemoryLogSink>();
  // The sink is attached just around the call, so the warning found below comes from this lookup.
  Log::addSink(log);
  EXPECT_EQ(synthesizeClip("NoSuchClip"), nullptr);
  Log::removeSink(log);
  EXPECT_TRUE(log->contains("no sound is made for the clip field \"NoSuchClip\"; it stays empty", LogLevel::Warning));
}

class EachSound : public ::testing::TestWithParam<std::string> {};

TEST_P(EachSound, IsTheSameEveryTime) {
  const auto a = make(GetParam());
  const auto b = make(GetParam());
  ASSERT_TRUE(a && b);
  // Exact comparison of floats is intended: a generator drawing on unseeded randomness or on state
  // left by the previous call would fail here.
  EXPECT_EQ(a->samples(), b->samples());
}

TEST_P(EachSound, IsAudibleAndNeverClips) {
  const auto clip = make(GetParam());
  ASSERT_TRUE(clip);
  const auto& s = clip->samples();
  ASSERT_GT(clip->length(), 0.03);
  EXPECT_LT(clip->length(), 30.0);
  EXPECT_GT(rms(s, 0, s.size()), 0.03);
  // Assertions stop at the first bad sample; expectations could print a failure for every sample
  // of a long clip.
  for (float v : s) {
    ASSERT_TRUE(std::isfinite(v));
    ASSERT_LE(std::abs(v), 1.f);
  }
}

// The clip name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(GameSounds, EachSound, ::testing::ValuesIn(everySound()),
                         [](const auto& info) { return info.param; });

// Clips on loop channels repeat back to back: across the seam they must be
// as loud as anywhere else, with no fade-out gap and no doubled-up burst.
class LoopSound : public ::testing::TestWithParam<std::string> {};

TEST_P(LoopSound, KeepsItsLevelAcrossTheSeam) {
  const auto clip = make(GetParam());
  ASSERT_TRUE(clip);
  const auto& s = clip->samples();
  const auto window = static_cast<std::size_t>(clip->sampleRate() * 0.25);
  const double overall = rms(s, 0, s.size());
  // A quarter-second window centred on the loop point. At 44100 Hz it is 11025 samples: the last
  // 5512 of the clip, then the first 5513 through the wrap in rms. The clip must hold at least
  // half a window, or the unsigned start would underflow.
  const double seam = rms(s, s.size() - window / 2, window);
  // Both limits scale with the clip's own level: for an overall 0.2 the seam must lie between 0.08
  // and 0.5.
  EXPECT_GT(seam, overall * 0.4) << "quiet at the loop point";
  EXPECT_LT(seam, overall * 2.5) << "loud at the loop point";
}

TEST_P(LoopSound, HasNoStepWhereItRestarts) {
  const auto clip = make(GetParam());
  ASSERT_TRUE(clip);
  const auto& s = clip->samples();
  // The jump from the last sample to the first is no bigger than the
  // clip's own steps between neighbouring samples usually are.
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  // Puts the 99th percentile step at its sorted place without a full sort. With 1000 steps that is
  // index 990, so at most nine are larger, and a few sharp clicks inside the clip cannot excuse a
  // jump at the seam.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
}

INSTANTIATE_TEST_SUITE_P(GameSounds, LoopSound,
                         ::testing::Values("WaterThrow", "FoamThrow", "Cleaning", "WashingMachineOperating",
                                           "CleaningWithToothBrush", "CleaningWithSpray", "CleaningWithViper",
                                           "TabletCarbonCleaningSFX", "ToiletBrush", "ChemicalCleaningSFX",
                                           "AirBlowerSFX", "Vacume", "WaterDropps", "Waterbubbles",
                                           "BackgroundMusic"),
                         [](const auto& info) { return std::string(info.param); });

// Taps and pick-ups must sound the moment they are played, not after a lag.
class EffectSound : public ::testing::TestWithParam<std::string> {};

TEST_P(EffectSound, StartsAtOnce) {
  const auto clip = make(GetParam());
  ASSERT_TRUE(clip);
  const auto& s = clip->samples();
  // The first 30 ms, 1323 samples at 44100 Hz. The loop below indexes without a bounds check,
  // relying on clips being longer than that, which IsAudibleAndNeverClips asserts.
  const auto first = static_cast<std::size_t>(clip->sampleRate() * 0.03);
  float peak = 0.f;
  for (std::size_t i = 0; i < first; ++i) peak = std::max(peak, std::abs(s[i]));
  EXPECT_GT(peak, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(GameSounds, EffectSound,
                         ::testing::Values("buttonClick", "NormalClick", "PlayBtn", "levelselect", "Itempickup",
                                           "ItempickupL5", "KeyboardKeysPullingOut", "KeyboardKeysFixingBack",
                                           "StoneBroken", "DoorClose"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace spruce
