// The game killed at random moments while it saves: the preference file is
// always a whole save (the state before a change or after it), and the next
// start reads it without a warning. Driven through the executable, so it holds
// whatever way the game writes its saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/RunSpruce.h"

namespace spruce::test {
namespace {

namespace fs = std::filesystem;

std::string tap(double t, const std::string& at) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"down\", \"at\": \"" + at + "\"}\n" +
         "{\"t\": " + std::to_string(t + 0.05) + ", \"type\": \"up\", \"at\": \"" + at + "\"}\n";
}

// What a start on `data` must not say: that the preferences it found were damaged.
void expectCleanStart(const std::string& err) {
  EXPECT_EQ(err.find("warning: preferences"), std::string::npos) << err;
}

void expectWholeSave(const fs::path& data) {
  const fs::path prefs = data / "prefs.json";
  if (!fs::exists(prefs)) return;  // killed before its first save: the old state is no file
  const auto saved = nlohmann::json::parse(readFile(prefs), nullptr, false);
  ASSERT_TRUE(saved.is_object() && saved["ints"].is_object()) << "a torn save:\n" << readFile(prefs);
  const auto music = saved["ints"].value("Music", 1);
  EXPECT_TRUE(music == 0 || music == 1) << saved.dump();
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
}

TEST(SaveKillTest, AKillWhileSavingLeavesAWholeSaveThatTheNextStartReadsWithoutAWarning) {
  const fs::path dir = fs::path(SPRUCE_BINARY_DIR) / "test-output" / "SaveKillTest";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Accept consent, open the settings, then switch the music on and off ten times a second: a save each
  // time. The script outlasts any kill, and with no time limit a run ends only when it is killed.
  std::string script = tap(1.0, "Ads/ConsentAccept") + tap(1.3, "Canvas/Settingbtn");
  for (double t = 1.6; t < 600.0; t += 0.1) script += tap(t, "Canvas/SettingPanelPopup/MusicButton");
  const fs::path input = dir / "toggles.jsonl";
  std::ofstream(input) << script;

  // Four data folders side by side, each killed eight times; every run starts from what the last kill left.
  constexpr int folders = 4, rounds = 8;
  std::mt19937 random(17);
  std::uniform_int_distribution<int> delayMs(1500, 4000);
  int kills = 0, killedMidRun = 0, startsChecked = 0;
  std::vector<fs::path> data;
  for (int f = 0; f < folders; ++f) data.push_back(dir / ("data" + std::to_string(f)));
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    struct Run {
      pid_t pid;
      std::chrono::steady_clock::time_point killAt;
    };
    std::vector<Run> runs;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < folders; ++f) {
      const pid_t pid = startSpruce({"--headless", "--data-dir", data[f].string(), "--input", input.string()},
                                    "/dev/null", data[f].string() + ".err");
      ASSERT_GT(pid, 0);
      runs.push_back({pid, start + std::chrono::milliseconds(delayMs(random))});
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.killAt < b.killAt; });
    for (const Run& r : runs) {
      // The one wall-clock wait: the moment of the kill is what is random here.
      std::this_thread::sleep_until(r.killAt);
      ::kill(r.pid, SIGKILL);
    }
    for (const Run& r : runs) {
      int status = 0;
      ::waitpid(r.pid, &status, 0);
      ++kills;
      killedMidRun += WIFSIGNALED(status) ? 1 : 0;
    }
    for (int f = 0; f < folders; ++f) {
      SCOPED_TRACE(data[f].string());
      expectWholeSave(data[f]);
      // The killed run started from the previous kill's save; once it said where its data is, it had read it.
      const std::string err = readFile(data[f].string() + ".err");
      if (err.find("data in " + data[f].string()) != std::string::npos) {
        ++startsChecked;
        expectCleanStart(err);
      }
    }
  }
  for (const fs::path& d : data) {
    const SpruceRun next = runSpruce({"--headless", "--frames", "3", "--data-dir", d.string()}, "/dev/null",
                                     d.string() + ".err");
    EXPECT_EQ(next.status, 0) << next.err;
    expectCleanStart(next.err);
    EXPECT_TRUE(fs::exists(d / "prefs.json")) << "no kill came after a save";
  }
  EXPECT_EQ(killedMidRun, kills) << "a run ended before its kill";
  // Most kills must come after start-up has read the folder, or the test shows little.
  EXPECT_GE(startsChecked, kills * 3 / 4);
  std::printf("%d kills, %d mid-run, %d starts from a killed run's save checked\n", kills, killedMidRun,
              startsChecked);
}

}  // namespace
}  // namespace spruce::test
