/*
 * Tests reading ad settings from JSON: good values replace the defaults, bad ones leave them in
 * place with a warning, and formatted settings parse back to an equal value. The parser reports
 * problems through the log and not through its result, so the fixture attaches a memory sink for
 * the life of each test and warnings() picks out the warning lines. Two parameterised suites keep
 * two kinds of failure apart: a syntax error discards the whole text, a bad field discards only
 * itself. Other tests go through loadAdsConfig to cover paths on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/ads/AdsConfig.h"

namespace spruce::test {
namespace {

using ads::AdsConfig;
using ads::parseAdsConfig;
using ads::AdFormat;
using ads::ConsentAnswer;
using ads::FormatBehaviour;
using ads::Region;
using ads::formatAdsConfig;

// The sink is registered with the static Log, so it has to be removed again when the test ends. A
// fresh sink per test is what makes checks for exactly one warning possible.
class AdsConfigTest : public ::testing::Test {
 protected:
  AdsConfigTest() { Log::addSink(log); }
  ~AdsConfigTest() override { Log::removeSink(log); }

  // Builds a new list from the log at each call, so it shows the state at that moment. Lines at
  // other levels are left out and would go unnoticed by these tests.
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& line : log->lines())
      if (line.level == LogLevel::Warning) out.push_back(line.text);
    return out;
  }

  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
};

TEST_F(AdsConfigTest, SettingsInTheFileReplaceTheDefaults) {
  const AdsConfig c = parseAdsConfig(R"({
    "seed": 7,
    "offline": true,
    "screen": {"width": 1080, "height": 1920, "density": 2.5},
    "interstitial": {"fillEvery": 3, "latency": 1.5, "showError": "Player busy.", "autoClose": -1},
    "rewarded": {"rewardType": "gems", "rewardAmount": 3},
    "consent": {"region": "other", "answer": "decline"},
    "secondary": {"supported": false, "placements": {"Bonus": {"rewarded": true, "countdown": 2}}}
  })",
                                     "ads.json");
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(warnings().empty()) << warnings().front();
  EXPECT_EQ(c.seed, 7u);
  EXPECT_TRUE(c.offline);
  EXPECT_EQ(c.screen, (ads::ScreenMetrics{1080.f, 1920.f, 2.5f}));
  EXPECT_EQ(c.interstitial.fillEvery, 3);
  EXPECT_DOUBLE_EQ(c.interstitial.latency, 1.5);
  EXPECT_EQ(c.interstitial.showError, "Player busy.");
  // A negative number is a valid value for this setting, while 'banner.latency' refuses one in a
  // test further down.
  EXPECT_DOUBLE_EQ(c.interstitial.autoClose, -1.0);
  EXPECT_EQ(c.rewarded.rewardType, "gems");
  EXPECT_EQ(c.consent.region, ads::Region::Other);
  EXPECT_EQ(c.consent.answer, ads::ConsentAnswer::Decline);
  EXPECT_FALSE(c.secondary.supported);
  // Stops the test when the key is missing, since at() below would throw.
  ASSERT_TRUE(c.secondary.placements.contains("Bonus"));
  EXPECT_TRUE(c.secondary.placements.at("Bonus").rewarded);
  EXPECT_DOUBLE_EQ(c.secondary.placements.at("Bonus").behaviour.countdown, 2.0);
  // Untouched settings keep their defaults, the built-in placements included.
  EXPECT_DOUBLE_EQ(c.banner.fillRate, 1.0);
  EXPECT_TRUE(c.secondary.placements.contains("Interstitial_Android"));
}

struct SyntaxCase {
  const char* name;
  const char* text;
  int line;
};
// gtest finds this by the argument's type and uses it to print the parameter by name.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from AdsConfigTest.
class AdsConfigSyntaxTest : public AdsConfigTest, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(AdsConfigSyntaxTest, NamesFileAndLineAndKeepsTheDefaults) {
  const AdsConfig c = parseAdsConfig(GetParam().text, "/data/ads.json");
  const auto w = warnings();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NE(w[0].find("/data/ads.json line " + std::to_string(GetParam().line) + ","), std::string::npos) << w[0];
  EXPECT_NE(w[0].find("using the default settings"), std::string::npos) << w[0];
  // Values read before the error are dropped too: TrailingComma gives latency as 1 ahead of its
  // mistake, and the result must still equal the default.
  EXPECT_DOUBLE_EQ(c.interstitial.latency, AdsConfig{}.interstitial.latency);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsConfigSyntaxTest,
    ::testing::Values(SyntaxCase{"MissingComma", "{\n  \"seed\": 1\n  \"offline\": true\n}", 3},
                      SyntaxCase{"TrailingComma", "{\n\"seed\": 1,\n\"interstitial\": {\"latency\": 1,},\n}", 3},
                      SyntaxCase{"UnclosedObject", "{\n\"seed\": 1,\n\"banner\": {\n", 4},
                      SyntaxCase{"BadLiteral", "{\"offline\": tru}", 1}, SyntaxCase{"Empty", "", 1},
                      SyntaxCase{"NumberBeyondADouble", "{\n\"seed\": 1,\n\"initLatency\": 1e999\n}", 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldCase {
  const char* name;
  const char* text;
  const char* expected;  // a piece of the warning
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class AdsConfigFieldTest : public AdsConfigTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(AdsConfigFieldTest, NamesTheSettingAndKeepsItsDefault) {
  const AdsConfig c = parseAdsConfig(GetParam().text, "ads.json");
  const auto w = warnings();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NE(w[0].find(GetParam().expected), std::string::npos) << w[0];
  // The good setting beside the bad one still counts.
  EXPECT_EQ(c.seed, 9u);
  // Both fields are checked in every case, though a case breaks at most one of them; the other
  // must simply have stayed at its default.
  EXPECT_DOUBLE_EQ(c.interstitial.fillRate, AdsConfig{}.interstitial.fillRate);
  EXPECT_EQ(c.consent.answer, AdsConfig{}.consent.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsConfigFieldTest,
    ::testing::Values(FieldCase{"RateOutOfRange", "{\"seed\": 9,\n \"interstitial\": {\n  \"fillRate\": 1.5}}",
                                "ads.json line 3: 'interstitial.fillRate' must be a number from 0 to 1"},
                      FieldCase{"RateAsText", "{\"seed\": 9, \"interstitial\": {\"fillRate\": \"half\"}}",
                                "line 1: 'interstitial.fillRate' must be a number"},
                      FieldCase{"UnknownAnswer", "{\"seed\": 9,\n\"consent\": {\"answer\": \"maybe\"}}",
                                "line 2: 'consent.answer' must be one of \"accept\", \"decline\", \"none\""},
                      FieldCase{"MisspeltKey", "{\"seed\": 9,\n\n\"interstitial\": {\"filRate\": 0.5}}",
                                "line 3: 'interstitial.filRate' is not a setting"},
                      FieldCase{"SectionNotObject", "{\"seed\": 9, \"consent\": true}", "'consent' must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsConfigTest, ATopLevelThatIsNotAnObjectGivesTheDefaults) {
  // This is valid JSON, so it passes the syntax check and has to be caught by a separate check of
  // the top-level type.
  const AdsConfig c = parseAdsConfig("[1, 2]", "ads.json");
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find("must hold a JSON object"), std::string::npos);
  EXPECT_EQ(c.seed, AdsConfig{}.seed);
}

TEST_F(AdsConfigTest, AMissingFileGivesTheDefaultsWithoutAWarning) {
  // Having no settings file is a normal state, unlike a file that exists and cannot be used, so it
  // must stay silent.
  const AdsConfig c = ads::loadAdsConfig(std::filesystem::path(testing::TempDir()) / "no-such-ads.json");
  EXPECT_TRUE(warnings().empty());
  EXPECT_DOUBLE_EQ(c.rewarded.countdown, AdsConfig{}.rewarded.countdown);
}

TEST_F(AdsConfigTest, AFileOnDiskIsNamedInItsWarnings) {
  const auto path = std::filesystem::path(testing::TempDir()) / "spruce-ads-config-test.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << "{\n\"banner\": {\"latency\": -2}\n}\n";
  const AdsConfig c = ads::loadAdsConfig(path);
  // Removed before the checks, so a failed ASSERT does not leave the file behind for the next run.
  std::filesystem::remove(path);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find(path.string() + " line 2: 'banner.latency'"), std::string::npos) << warnings()[0];
  EXPECT_DOUBLE_EQ(c.banner.latency, AdsConfig{}.banner.latency);
}

TEST_F(AdsConfigTest, FormattedSettingsReadBackTheSame) {
  AdsConfig c;
  // Survives only if the seed is written and read as an integer; a double would round it to 2^64.
  c.seed = UINT64_MAX;
  c.offline = true;
  // The sum is 0.30000000000000004 as a double, so writing too few digits would read back as 0.3
  // and break the equality.
  c.initLatency = 0.1 + 0.2;
  c.screen = {800.5f, 600.25f, 2.5f};
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    FormatBehaviour& b = c.format(f);
    // Filled by position, so the values must follow the order of the members in FormatBehaviour.
    // The quotes inside the error text check escaping, and 1.0 / 3.0 again needs full precision.
    b = {0.25, 3, 1.0 / 3.0, false, "None \"left\"", "load", "show", 7.5, true, -1.0, 99, "EUR", false, "gems", 2.5};
  }
  // Only full-screen formats have a countdown, and only rewarded ones a reward.
  c.banner.countdown = AdsConfig{}.banner.countdown;
  c.banner.skippable = AdsConfig{}.banner.skippable;
  c.banner.autoClose = AdsConfig{}.banner.autoClose;
  // Parsing starts from the defaults, so a value the text does not carry comes back as the
  // default. These fields are set back first, or the comparison at the end would fail.
  for (FormatBehaviour* b : {&c.banner, &c.interstitial, &c.appOpen}) {
    b->rewardType = AdsConfig{}.banner.rewardType;
    b->rewardAmount = AdsConfig{}.banner.rewardAmount;
  }
  c.consent = {Region::Other, "abc", 0.5, false, "u", "l", "s", ConsentAnswer::None, 2.0};
  c.secondary.supported = false;
  c.secondary.initLatency = 4.0;
  c.secondary.initError = "no";
  // Marked as rewarded, so it may keep the reward values it copies from c.rewarded.
  c.secondary.placements["Extra"] = {true, c.rewarded};
  // This placement is built in, so operator[] finds it and one field changes while the rest keep
  // their defaults.
  c.secondary.placements["Interstitial_Android"].behaviour.fillEvery = 2;

  const AdsConfig back = parseAdsConfig(formatAdsConfig(c), "formatted.json");
  EXPECT_TRUE(warnings().empty()) << warnings()[0];
  EXPECT_TRUE(back == c) << formatAdsConfig(back);
}

TEST_F(AdsConfigTest, AFolderInPlaceOfTheFileGivesTheDefaults) {
  const auto path = std::filesystem::path(testing::TempDir()) / "spruce-ads-config-folder.json";
  std::filesystem::create_directory(path);
  // The path exists but is no file, so unlike a missing file it must give a warning, and one that
  // says why.
  const AdsConfig c = ads::loadAdsConfig(path);
  std::filesystem::remove(path);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_EQ(warnings()[0],
            "ads config " + path.string() + " cannot be read (is a directory); using the default settings");
  EXPECT_EQ(c.seed, AdsConfig{}.seed);
}

}  // namespace
}  // namespace spruce::test
