// The autoplay bot driving the spruce executable from a fresh data folder, as
// CI runs it: it plays every level that has content (the levels framed for a
// portrait screen on one too), its run is recorded in the analytics queue, a
// level out of time fails the run, and a recording of its input replays to the
// same result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/RunSpruce.h"
#include "content/levels/LevelRoster.h"
#include "core/CoreFixture.h"
#include "platform/core/GameObject.h"

namespace spruce::test {
namespace {

namespace fs = std::filesystem;

// Every ad and the consent form wait for the player, so the bot has to deal with them itself.
constexpr const char* kHandsOffAds = R"({
  "consent": {"answer": "none"},
  "interstitial": {"autoClose": -1},
  "rewarded": {"autoClose": -1},
  "appOpen": {"autoClose": -1}
})";

class AutoplayRunTest : public ::testing::Test {
 protected:
  fs::path dir = fs::path(SPRUCE_BINARY_DIR) / "test-output" / "autoplay" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ads.json") << kHandsOffAds;
  }

  // Runs spruce headless with its own data folder `data` and the hands-off ads.
  SpruceRun run(const std::string& data, std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--data-dir", (dir / data).string(), "--ads-config",
                               (dir / "ads.json").string(), "--log-level", "warning"});
    return runSpruce(std::move(args), dir / (data + ".out"), dir / (data + ".err"));
  }

  struct Progression {
    std::string status;
    int stage;
    double gameTime;
  };
  std::vector<Progression> progressions(const std::string& data) {
    std::vector<Progression> out;
    std::ifstream in(dir / data / "analytics_queue.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json e = nlohmann::json::parse(line);
      if (e.at("kind") != "progression") continue;
      out.push_back({e["params"]["status"], std::stoi(e["params"]["stage"].get<std::string>()), e["game_time"]});
    }
    return out;
  }
  // The analytics queue without what differs between runs (event and session ids, wall clock).
  std::vector<nlohmann::json> events(const std::string& data) {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / data / "analytics_queue.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::json e = nlohmann::json::parse(line);
      for (const char* key : {"event_id", "session_id", "wall_time"}) e.erase(key);
      out.push_back(e);
    }
    return out;
  }

  static std::string join(const std::vector<int>& levels) {
    std::string s;
    for (int l : levels) {
      if (!s.empty()) s += ',';
      s += std::to_string(l);
    }
    return s;
  }
};

// Objects under `t`, at any depth: a level laid out in a space of its own has a single child.
int descendants(const Transform& t) {
  int n = 0;
  for (const Transform* child : t.children()) n += 1 + descendants(*child);
  return n;
}

// The levels whose content has been built: more under their root than the bare frame every level starts as.
std::vector<int> availableLevels() {
  std::vector<int> levels;
  for (int i = 0; i < static_cast<int>(levelRoster().size()); ++i) {
    Engine engine;
    int frameParts = 0, parts = 0;
    {
      Engine::BuildScope scope;
      frameParts = descendants(levelFrame(i).root->transform());
      parts = descendants(buildLevel(i).root->transform());
    }
    if (parts > frameParts) levels.push_back(i);
    engine.shutdown();
  }
  return levels;
}

// "level 4 (Muddy Sneaker): completed in 29.30 s of game time"
std::vector<std::pair<int, double>> completedLines(const std::string& summary) {
  std::vector<std::pair<int, double>> out;
  const std::regex line(R"(level (\d+) \([^)]*\): completed in ([0-9.]+) s of game time)");
  for (std::sregex_iterator it(summary.begin(), summary.end(), line), end; it != end; ++it)
    out.push_back({std::stoi((*it)[1]), std::stod((*it)[2])});
  return out;
}

TEST(LevelRosterTest, EveryLevelHasContentBeyondItsBareFrame) {
  std::vector<int> all(levelRoster().size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  EXPECT_EQ(availableLevels(), all);
}

// The whole game, as a player meets it: every level in order, with no level list given.
TEST_F(AutoplayRunTest, PlaysEveryLevelInOrderFromAFreshDataFolderAndTheAnalyticsAgree) {
  const std::vector<int> levels = availableLevels();
  ASSERT_EQ(levels.size(), levelRoster().size()) << "a level has no content: " << join(levels);
  const SpruceRun o = run("data", {"--autoplay"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  const std::vector<std::pair<int, double>> done = completedLines(o.out);
  ASSERT_EQ(done.size(), levels.size()) << o.out;
  EXPECT_NE(o.out.find(std::to_string(levels.size()) + " of " + std::to_string(levels.size()) + " levels completed"),
            std::string::npos)
      << o.out;

  // Each completion moves the reported level number on by one: the k-th level played starts as
  // number k and completes as k + 1, and its two events are the summary's game time apart.
  const std::vector<Progression> reported = progressions("data");
  ASSERT_EQ(reported.size(), 2 * levels.size()) << readFile(dir / "data" / "analytics_queue.jsonl");
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const Progression& started = reported[2 * k];
    const Progression& completed = reported[2 * k + 1];
    EXPECT_EQ(started.status, "started");
    EXPECT_EQ(started.stage, static_cast<int>(k) + 1);
    EXPECT_EQ(completed.status, "completed");
    EXPECT_EQ(completed.stage, static_cast<int>(k) + 2);
    EXPECT_NEAR(completed.gameTime - started.gameTime, done[k].second, 0.05) << "level " << levels[k];
  }
}

// A phone held upright. The view keeps the landscape width, so objects come out narrower: the levels whose
// object is framed for portrait, and those the bot's scan once swept with gaps there, are finished in time.
TEST_F(AutoplayRunTest, OnAPortraitScreenTheLevelsFramedForItAreFinished) {
  const std::vector<int> levels{1, 3, 4, 7, 8};
  const SpruceRun o =
      run("data", {"--autoplay", "--screen", "720x1280", "--levels", join(levels), "--level-timeout", "90"});
  EXPECT_EQ(o.status, 0) << o.out << o.err;
  std::vector<int> completed;
  for (const auto& [level, seconds] : completedLines(o.out)) completed.push_back(level);
  EXPECT_EQ(completed, levels) << o.out;
}

TEST_F(AutoplayRunTest, ALevelOutOfTimeIsReportedFailedAndTheRunExitsNonZero) {
  const std::vector<int> levels = availableLevels();
  ASSERT_FALSE(levels.empty());
  const SpruceRun o = run("data", {"--autoplay", "--levels", std::to_string(levels.front()), "--level-timeout", "2"});
  EXPECT_EQ(o.status, 1) << o.out << o.err;
  std::smatch failed;
  ASSERT_TRUE(std::regex_search(o.out, failed, std::regex(R"(FAILED, not completed in ([0-9.]+) s of game time)")))
      << o.out;
  // Timed out on the first frame past the limit.
  EXPECT_GE(std::stod(failed[1]), 2.0);
  EXPECT_LT(std::stod(failed[1]), 2.0 + 1.5 / 60.0);
  EXPECT_NE(o.out.find("0 of 1 levels completed"), std::string::npos) << o.out;
  for (const Progression& p : progressions("data")) EXPECT_NE(p.status, "completed");
}

TEST_F(AutoplayRunTest, ARecordedRunReplaysToTheSameSummaryAndAnalytics) {
  const std::vector<int> levels = availableLevels();
  ASSERT_FALSE(levels.empty());
  const std::vector<int> played(levels.begin(), levels.begin() + std::min<std::size_t>(2, levels.size()));
  const std::string recording = (dir / "run.jsonl").string();
  const SpruceRun first = run("first", {"--autoplay", "--levels", join(played), "--record", recording});
  ASSERT_EQ(first.status, 0) << first.out << first.err;

  // Keeping the score of the recorded play, hands off.
  const SpruceRun watched = run("watched", {"--autoplay", "--levels", join(played), "--input", recording});
  EXPECT_EQ(watched.status, 0) << watched.err;
  EXPECT_EQ(watched.out, first.out);
  EXPECT_EQ(events("watched"), events("first"));

  // The plain replay plays the same game.
  const SpruceRun replayed = run("replayed", {"--input", recording});
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(events("replayed"), events("first"));
}

struct BadUsage {
  const char* label;
  std::vector<std::string> args;
  const char* message;
};

void PrintTo(const BadUsage& c, std::ostream* out) { *out << c.label; }

class AutoplayUsageTest : public AutoplayRunTest, public ::testing::WithParamInterface<BadUsage> {};

TEST_P(AutoplayUsageTest, BadAutoplayOptionsExitWithTwoNamingTheOption) {
  const SpruceRun o = run("data", GetParam().args);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find(GetParam().message), std::string::npos) << o.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, AutoplayUsageTest,
    ::testing::Values(BadUsage{"a level past the last", {"--autoplay", "--levels", "0,99"}, "--levels: there is no level 99"},
                      BadUsage{"a level twice", {"--autoplay", "--levels", "3,1,3"}, "--levels names level 3 twice"},
                      BadUsage{"not a list", {"--autoplay", "--levels", "1;2"}, "--levels needs level indices"},
                      BadUsage{"levels without the bot", {"--levels", "1"}, "--levels goes with --autoplay"},
                      BadUsage{"no time at all", {"--autoplay", "--level-timeout", "0"},
                               "--level-timeout needs a number of seconds > 0"}));

}  // namespace
}  // namespace spruce::test
