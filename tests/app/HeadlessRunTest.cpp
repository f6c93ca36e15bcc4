// Runs the spruce executable the way a user or CI does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/RunSpruce.h"
#include "platform/storage/FolderLock.h"

namespace spruce::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the test, for its scripts, data folders and the
// child's error output.
class HeadlessRunTest : public ::testing::Test {
 protected:
  fs::path dir = fs::path(SPRUCE_BINARY_DIR) / "test-output" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();

  void SetUp() override {
    // Output of an earlier run is cleared first: saved settings or consent left behind would
    // change how the game starts.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on file before a
    // child process is started to read it.
    std::ofstream(p) << text;
    return p.string();
  }

  // Runs spruce with `args`, its output thrown away and its error output kept.
  SpruceRun run(std::vector<std::string> args) {
    // Each call overwrites stderr.txt, so a test that runs the game twice must use the returned
    // text, not the file. The result's out stays empty, since it is read back from /dev/null.
    return runSpruce(std::move(args), "/dev/null", dir / "stderr.txt");
  }
};

TEST_F(HeadlessRunTest, BadUsageExitsWithTwoAndPrintsTheUsage) {
  const SpruceRun o = run({"--headless", "--frames", "many"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("--frames needs a whole number"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("usage: spruce"), std::string::npos);
}

TEST_F(HeadlessRunTest, AFontThatCannotServeExitsWithTwoNamingTheFileAndWhy) {
  // One path for each way a font can fail: nothing there, a folder, and a readable file with the
  // wrong content.
  const struct {
    std::string path;
    const char* why;
  } cases[] = {{(dir / "missing.ttf").string(), "no such file"},
               {dir.string(), "is a directory"},
               {write("notes.ttf", "these are no glyphs at all\n"), "not a TrueType font"}};
  for (const auto& c : cases) {
    const SpruceRun o = run({"--headless", "--render", "--frames", "2", "--data-dir", (dir / "data").string(),
                             "--font", c.path});
    EXPECT_EQ(o.status, 2) << c.path;
    EXPECT_NE(o.err.find("--font: '" + c.path + "': " + c.why), std::string::npos) << o.err;
  }
}

TEST_F(HeadlessRunTest, BadInputLineStopsTheRunNamingFileAndLine) {
  // The first line is valid and only the second has an unknown type, so the expected :2: shows
  // that lines are counted from 1 and that the good line was passed over.
  const std::string input = write("in.jsonl", "{\"t\": 0.1, \"type\": \"down\", \"x\": 1, \"y\": 2}\n{\"t\": 0.2, \"type\": \"jump\"}\n");
  const SpruceRun o = run({"--headless", "--frames", "10", "--data-dir", (dir / "data").string(), "--input", input});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find(input + ":2:"), std::string::npos) << o.err;
}

TEST_F(HeadlessRunTest, TwoRunsWithTheSameInputWriteTheSameTrace) {
  const std::string input = write("in.jsonl",
                                  "{\"t\": 0.1, \"type\": \"down\", \"x\": 100, \"y\": 200}\n"
                                  "{\"t\": 0.3, \"type\": \"move\", \"x\": 300, \"y\": 200}\n"
                                  "{\"t\": 0.5, \"type\": \"up\", \"x\": 300, \"y\": 200}\n"
                                  "{\"t\": 0.9, \"type\": \"key\", \"key\": \"Escape\", \"state\": \"up\"}\n");
  std::string traces[2];
  // Each run gets its own empty data folder. With a shared one the second run would start from
  // what the first had saved, and the traces could differ for that reason alone.
  for (int i = 0; i < 2; ++i) {
    const fs::path trace = dir / ("trace" + std::to_string(i) + ".jsonl");
    const fs::path data = dir / ("data" + std::to_string(i));
    const SpruceRun o = run({"--headless", "--seconds", "3", "--data-dir", data.string(), "--input", input,
                             "--trace", trace.string(), "--record", (dir / ("rec" + std::to_string(i))).string()});
    ASSERT_EQ(o.status, 0) << o.err;
    traces[i] = readFile(trace);
    // Each run names its own data folder; the rest must match exactly.
    const std::string name = data.string();
    // Searches from the start again after each replacement. This ends because DATA does not
    // contain the folder's path, so every pass leaves one occurrence fewer.
    for (auto at = traces[i].find(name); at != std::string::npos; at = traces[i].find(name))
      traces[i].replace(at, name.size(), "DATA");
  }
  // A missing file reads as empty text, so without this check two runs that wrote no trace would
  // compare as equal.
  EXPECT_FALSE(traces[0].empty());
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_EQ(readFile(dir / "rec0"), readFile(dir / "rec1"));
  // Guards the comparison above in the same way: the recording must hold the script's last pointer
  // event, not just match another empty file.
  EXPECT_NE(readFile(dir / "rec0").find("\"type\": \"up\""), std::string::npos);
}

// A tap: press and release at the same target a tenth of a second apart.
std::string tap(double t, const std::string& at) {
  // The target is given by object path instead of coordinates, so the scripts do not depend on the
  // layout. Times are written with six decimals, 1.0 as 1.000000.
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"down\", \"at\": \"" + at + "\"}\n" +
         "{\"t\": " + std::to_string(t + 0.1) + ", \"type\": \"up\", \"at\": \"" + at + "\"}\n";
}

// The taps follow a first-time player: accept consent, open the policy, switch the music off in
// the settings, close them, press play and pick level 1. The times leave room for each screen to
// appear, most of all the ten seconds between play at 4.0 and the level at 14.0.
TEST_F(HeadlessRunTest, FirstLaunchToTheFirstLevelAndARestartKeepsTheSettings) {
  const std::string input = write("first.jsonl", tap(1.0, "Ads/ConsentAccept") + tap(1.5, "Canvas/ConsentNotice/PolicyButton") +
                                                     tap(2.0, "Canvas/Settingbtn") +
                                                     tap(2.5, "Canvas/SettingPanelPopup/Box/MusicButton") +
                                                     tap(3.0, "Canvas/SettingCloseButton") +
                                                     tap(4.0, "Canvas/PlayBtn") + tap(14.0, "Canvas/Levels/Level1"));
  const fs::path data = dir / "data";
  // The last tap ends at 14.1 s, so 28 seconds leave almost 14 for the level to load and report
  // its start.
  SpruceRun o = run({"--headless", "--seconds", "28", "--data-dir", data.string(), "--input", input, "--trace",
                     (dir / "first.trace").string()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err.find("event skipped"), std::string::npos) << "every tap found its target:\n" << o.err;

  // Reads the file anew on each call, so the same lambda serves for the state after the second
  // run. A missing file gives empty text, on which parse throws and the test fails.
  const auto json = [&](const std::string& name) { return nlohmann::json::parse(readFile(data / name)); };
  EXPECT_EQ(json("consent.json").value("accepted", false), true);
  bool levelStarted = false;
  std::istringstream queue(readFile(data / "analytics_queue.jsonl"));
  for (std::string line; std::getline(queue, line);) {
    const auto event = nlohmann::json::parse(line);
    // Collected with or, since the queue holds other events before and after the wanted one.
    // Number is compared as text, as it is stored.
    levelStarted |= event["name"] == "Level" && event["params"]["Number"] == "1" &&
                    event["params"]["Status"] == "Started";
  }
  EXPECT_TRUE(levelStarted) << "the gameplay scene reports level 1 started";
  EXPECT_EQ(json("prefs.json")["ints"]["Music"], 0) << "the sound was switched off";

  // A second process on the same data keeps the settings and asks for consent no more.
  o = run({"--headless", "--seconds", "3", "--data-dir", data.string(), "--trace", (dir / "again.jsonl").string()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(json("prefs.json")["ints"]["Music"], 0);
  EXPECT_EQ(json("prefs.json")["ints"]["IsFirstTime"], 1);
  // The trace is written without spaces after colons. Finding this text in the first trace proves
  // the spelling right; otherwise its absence from the second would show nothing.
  const std::string showsForm = "\"method\":\"showForm\"";
  EXPECT_NE(readFile(dir / "first.trace").find(showsForm), std::string::npos);
  EXPECT_EQ(readFile(dir / "again.jsonl").find(showsForm), std::string::npos);
}

TEST_F(HeadlessRunTest, QuitEventEndsTheRunCleanly) {
  const std::string input = write("in.jsonl", "{\"t\": 0.5, \"type\": \"quit\"}\n");
  const fs::path trace = dir / "trace.jsonl";
  // Neither --seconds nor --frames is given, so the quit event is what ends this run.
  const SpruceRun o = run({"--headless", "--data-dir", (dir / "data").string(), "--input", input, "--trace",
                           trace.string()});
  EXPECT_EQ(o.status, 0) << o.err;
}

TEST_F(HeadlessRunTest, AnUnusableInputOrDataFolderExitsWithTwoAndSaysWhy) {
  const fs::path data = dir / "data";
  const std::string plainFile = write("plain.txt", "not a folder");
  fs::create_directories(data);
  std::string lockError;
  // The test itself holds the lock on dir, so the child finds the folder in use and must name this
  // process. The lock has to live until the loop is done; data, a folder inside dir, is not locked
  // by it.
  const std::unique_ptr<FolderLock> held = FolderLock::acquire(dir, lockError);
  ASSERT_TRUE(held) << lockError;
  // Each case has a single thing wrong. The input case, for one, names a usable data folder, so
  // that the input alone can stop the run.
  const struct {
    const char* label;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"input is a folder", {"--data-dir", data.string(), "--input", dir.string()},
       dir.string() + ": cannot read: is a directory"},
      {"data folder is a file", {"--data-dir", plainFile}, "data directory " + plainFile + " (from --data-dir) cannot"},
      {"empty data folder name", {"--data-dir", ""}, "--data-dir needs a folder, got ''"},
      {"data folder in use", {"--data-dir", dir.string()},
       "data folder " + dir.string() + " is in use by another running copy of the game (process " +
           std::to_string(::getpid()) + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> args = {"--headless", "--frames", "5"};
    // The case's arguments go after the common ones; the frame limit ends the run even if the bad
    // argument were accepted.
    args.insert(args.end(), c.args.begin(), c.args.end());
    const SpruceRun o = run(args);
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

TEST_F(HeadlessRunTest, DamagedFilesInTheDataFolderAreReportedAndTheGameGoesOn) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  // 1e999 is well-formed JSON but too large for a double, so it fails in the number conversion.
  // The reported column 14 is the number's last character.
  std::ofstream(data / "ads.json") << "{\"seed\": 1e999}";
  std::ofstream(data / "remote_config.json") << "{\"interstitialDisplay\": 1e999}";
  // A folder where a file is expected: the path exists, yet it cannot be read as a file.
  fs::create_directory(data / "remote_config_cache.json");
  // Nobody writes to these pipes: opening one to read would hang start-up.
  ASSERT_EQ(::mkfifo((data / "consent.json").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((data / "prefs.json").c_str(), 0600), 0);

  const SpruceRun o = run({"--headless", "--seconds", "4", "--data-dir", data.string()});
  // Damage costs a warning for each file, all five checked below, but not the run: the exit code
  // is still 0.
  EXPECT_EQ(o.status, 0) << o.err;
  for (const std::string& warning :
       {"ads config " + (data / "ads.json").string() + " line 1, column 14: number overflow parsing '1e999'",
        "remote configuration " + (data / "remote_config.json").string() +
            ": line 1: not valid JSON (number overflow parsing '1e999')",
        "remote configuration cache " + (data / "remote_config_cache.json").string() +
            " cannot be read (is a directory)",
        "consent file " + (data / "consent.json").string() + " cannot be read (is a pipe, not a regular file)",
        "preferences file " + (data / "prefs.json").string() + " is unreadable (is a pipe, not a regular file)"})
    EXPECT_NE(o.err.find(warning), std::string::npos) << warning << "\n" << o.err;
}

// Mesa can be told to offer desktop OpenGL 3.0 only, as an old or phone-class driver would.
TEST_F(HeadlessRunTest, WhereDesktopOpenGlIsNotOfferedTheGameDrawsThroughEs) {
  const std::vector<std::string> args = {"--headless", "--render", "--frames", "5", "--data-dir",
                                         (dir / "data").string()};
  // The game unloads the GL driver as it closes, with memory of the driver's own still
  // allocated; in a sanitizer build the leak checker would count that as the game's.
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  // A first run with the driver as it is tells whether it is Mesa, the only one that heeds the
  // override set below, and that it offers desktop OpenGL 4 when left alone.
  const SpruceRun usual = run(args);
  ASSERT_EQ(usual.status, 0) << usual.err;
  if (usual.err.find("Mesa") == std::string::npos) GTEST_SKIP() << "not a Mesa driver: " << usual.err;
  EXPECT_NE(usual.err.find("info: OpenGL 4"), std::string::npos) << usual.err;

  // The child gets the setting because startSpruce hands on this process's environment.
  setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
  const SpruceRun old = run(args);
  // Both variables are taken back before the checks, so that later tests in this process start the
  // game with the usual driver.
  unsetenv("MESA_GL_VERSION_OVERRIDE");
  unsetenv("LSAN_OPTIONS");
  EXPECT_EQ(old.status, 0) << old.err;
  // The three messages follow the fallback: desktop OpenGL refused, ES tried, ES in use. The last
  // leaves the minor version open, as that is the driver's choice.
  EXPECT_NE(old.err.find("OpenGL 3.3 is needed, the driver gives OpenGL 3.0"), std::string::npos) << old.err;
  EXPECT_NE(old.err.find("trying OpenGL ES 3.0"), std::string::npos) << old.err;
  EXPECT_NE(old.err.find("info: OpenGL ES 3."), std::string::npos) << old.err;
}

}  // namespace
}  // namespace spruce::test
