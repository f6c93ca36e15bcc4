/*
 * Checks PreferenceStore against real files in a scratch directory: what is read back, what
 * reaches the disk and what is logged. A typical test saves through one store, or plants the
 * file's contents by hand, then opens another store on the same path, because loading and moving a
 * damaged file aside both happen in the constructor. Saved values are followed by flush() or the
 * end of the store before the file is read again. The fixture's log sink is attached for the whole
 * test, so a test can require an exact warning or none.
 */
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "tests/storage/ScratchDir.h"

namespace spruce {
namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture for each test, so the directory and the collected log lines start
// empty and nothing carries over between tests.
class PreferenceStoreTest : public testing::Test {
 protected:
  // Attached before the test body runs, because a store can already warn from its constructor.
  void SetUp() override { Log::addSink(log_); }
  void TearDown() override { Log::removeSink(log_); }

  fs::path file() const { return scratch_.path() / PreferenceStore::fileName; }

  // Returns a snapshot holding only lines of level Warning. Call it again after each action that
  // may log more.
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const LogLine& line : log_->lines())
      if (line.level == LogLevel::Warning) out.push_back(line.text);
    return out;
  }

  // The files a damaged preferences file was moved to, in name order.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(scratch_.path()))
      if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) out.push_back(entry.path());
    // A directory iterator gives entries in no set order.
    std::sort(out.begin(), out.end());
    return out;
  }

  test::ScratchDir scratch_;
  std::shared_ptr<MemoryLogSink> log_ = std::make_shared<MemoryLogSink>();
};

// Stricter than ==: 0.0f and -0.0f count as different, and one last-place step in a float is
// enough to fail.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// "prefs.json.corrupt-YYYYMMDD-HHMMSS"
bool isTimestampedAsideName(const std::string& name) {
  // Eight digits, a dash and six digits make the 15 characters after the prefix.
  const std::string prefix = "prefs.json.corrupt-";
  if (name.size() != prefix.size() + 15 || name.compare(0, prefix.size(), prefix) != 0) return false;
  // The first half of the condition demands a dash at offset 8 and nowhere else; the second
  // demands digits in the other places. The cast is needed because isdigit is undefined for
  // negative char values.
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if ((i == prefix.size() + 8) != (name[i] == '-') || (name[i] != '-' && !std::isdigit(static_cast<unsigned char>(name[i])))) return false;
  return true;
}

// Gives "i0", "i1" and "f0", "f1". The letter keeps ints and floats on separate keys, since a key
// holds one type at a time and a later write would replace the earlier one.
std::string numbered(char kind, size_t i) {
  std::string key(1, kind);
  key += std::to_string(i);
  return key;
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
  const int32_t ints[] = {0, 1, -1, 42, INT32_MIN, INT32_MAX};
  // 7.038531e-26f reads back as its neighbour if the text goes through double.
  const float floats[] = {0.1f, -2.5f, 1e-30f, 123456.789f, 7.038531e-26f, FLT_MAX, -FLT_MAX, FLT_MIN,
                          std::numeric_limits<float>::denorm_min()};
  {
    // There is no flush() here on purpose of the check: leaving this block ends the store, and
    // that alone must put the values on disk before the next store loads them.
    PreferenceStore store(file());
    for (size_t i = 0; i < std::size(ints); ++i) store.setInt(numbered('i', i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store.setFloat(numbered('f', i), floats[i]);
  }
  PreferenceStore reopened(file());
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reopened.getInt(numbered('i', i)), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) {
    float read = reopened.getFloat(numbered('f', i));
    EXPECT_TRUE(sameBits(read, floats[i])) << "wrote " << floats[i] << ", read " << read;
  }
  EXPECT_TRUE(warnings().empty());
}

TEST_F(PreferenceStoreTest, KeysNeverWrittenReadZeroAndCreateNoFile) {
  PreferenceStore store(file());
  EXPECT_EQ(store.getInt("never"), 0);
  EXPECT_EQ(store.getFloat("never"), 0.0f);
  EXPECT_FALSE(store.hasKey("never"));
  EXPECT_FALSE(fs::exists(file()));
}

// A key has a single value, so writing it as a float drops the int and the int getter falls back
// to 0. The same must hold after a reload, and in the other direction, from float to int.
TEST_F(PreferenceStoreTest, LastWriteDecidesTheType) {
  PreferenceStore store(file());
  store.setInt("music", 7);
  store.setFloat("music", 0.25f);
  EXPECT_TRUE(store.hasKey("music"));
  EXPECT_EQ(store.getInt("music"), 0);
  EXPECT_EQ(store.getFloat("music"), 0.25f);
  store.flush();

  PreferenceStore reopened(file());
  EXPECT_EQ(reopened.getInt("music"), 0);
  EXPECT_EQ(reopened.getFloat("music"), 0.25f);
  reopened.setInt("music", 3);
  reopened.flush();
  // Each temporary store loads the file anew, so both checks see what was saved and not what an
  // open store remembers.
  EXPECT_EQ(PreferenceStore(file()).getFloat("music"), 0.0f);
  EXPECT_EQ(PreferenceStore(file()).getInt("music"), 3);
}

TEST_F(PreferenceStoreTest, FileIsReadableJsonWithOneSectionPerType) {
  PreferenceStore store(file());
  store.setInt("level", 4);
  store.setFloat("volume", 0.8f);
  store.flush();

  std::string text = test::readText(file());
  EXPECT_NE(text.find("\"volume\": 0.8"), std::string::npos) << "floats are written short: " << text;
  nlohmann::json json = nlohmann::json::parse(text);
  // Compares the whole section, so a stray extra key fails as well as a wrong value.
  EXPECT_EQ(json["ints"], nlohmann::json({{"level", 4}}));
  ASSERT_EQ(json["floats"].size(), 1u);
  EXPECT_FLOAT_EQ(json["floats"]["volume"].get<float>(), 0.8f);
  const auto entries = std::distance(fs::directory_iterator(scratch_.path()), fs::directory_iterator());
  EXPECT_EQ(entries, 1) << "the file alone, no temporary left beside it";
}

TEST_F(PreferenceStoreTest, HandEditedFileWithBadEntriesKeepsTheGoodOnes) {
  // Each bad entry fails for its own reason. "big" and "low" lie outside int32 (low by just one),
  // and "huge" is the largest uint64, which would turn into -1 if narrowed carelessly. "far" fits
  // a double but exceeds the largest float, about 3.4e38. "both" is valid in each section but
  // claims two types, so neither value is kept. "whole" is fine: an integer is accepted as a
  // float.
  test::writeText(file(), R"({
    "ints": {"level": 3, "name": "x", "big": 3000000000, "huge": 18446744073709551615,
             "low": -2147483649, "half": 1.5, "none": null, "both": 1},
    "floats": {"volume": 0.5, "whole": 2, "list": [1], "flag": true, "far": 1e39, "both": 1.0},
    "colours": {"a": 1}
  })");
  PreferenceStore store(file());

  EXPECT_EQ(store.getInt("level"), 3);
  EXPECT_EQ(store.getFloat("volume"), 0.5f);
  EXPECT_EQ(store.getFloat("whole"), 2.0f);
  for (const char* bad : {"name", "big", "huge", "low", "half", "none", "list", "flag", "far", "both"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(store.hasKey(bad));
    // The key is matched together with its quotes, and the count below must be exactly one: a
    // dropped entry is neither silent nor reported twice.
    auto named = [&](const std::string& w) {
      return w.find("preferences file " + file().string()) == 0 &&
             w.find(std::string("key \"") + bad + "\"") != std::string::npos;
    };
    std::vector<std::string> all = warnings();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), named), 1);
  }
  std::vector<std::string> all = warnings();
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& w) { return w.find("\"colours\"") != std::string::npos; }),
            1);
  // A file that parses stays where it is even when entries are dropped; only an unreadable one is
  // moved.
  EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PreferenceStoreTest, SectionOfTheWrongTypeIsSkipped) {
  test::writeText(file(), R"({"ints": [1, 2], "floats": {"volume": 0.5}})");
  PreferenceStore store(file());
  EXPECT_EQ(store.getFloat("volume"), 0.5f);
  // One warning for the section, not one for each array element, and the other section still
  // loads.
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_EQ(warnings()[0], "preferences file " + file().string() +
                               ": section \"ints\" is array, not an object; skipped");
}

struct DamagedFile {
  const char* name;
  // A function rather than a string, because some cases put a directory or a pipe at the path.
  std::function<void(const fs::path&)> make;
  const char* reason;  // part of the warning that says what is wrong
};

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
  auto text = [](std::string contents) {
    return [contents](const fs::path& p) { test::writeText(p, contents); };
  };
  // The explicit length keeps the bytes after the embedded NUL, which would otherwise end the
  // string. Positions in the reasons count from 1: in the overflow case the number fills columns
  // 23 to 27, and the parser reports its last character.
  const DamagedFile cases[] = {
      {"garbage bytes", text(std::string("\x89PNG\0\xff\xfe junk", 13)), "(line 1, column 1: syntax error"},
      {"truncated JSON", text("{\n  \"ints\": {\n    \"level\": 3,"), "(line 3, "},
      {"empty file", text(""), "(line 1, column 1: syntax error while parsing value - unexpected end of input"},
      {"top level not an object", text("[1, 2, 3]"), "(the top level is array, not an object)"},
      {"number beyond a double", text("{\"floats\": {\"volume\": 1e999}}"),
       "(line 1, column 27: number overflow parsing '1e999')"},
      {"directory in the way", [](const fs::path& p) { fs::create_directory(p); }, "(is a directory)"},
      // Opening a pipe to read waits for a writer: start-up must not.
      {"pipe in the way", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "(is a pipe, not a regular file)"},
  };
  for (const DamagedFile& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory and one sink, so leftovers of the previous case are cleared
    // first; otherwise the counts of one aside file and one warning would be wrong.
    fs::remove_all(file());
    for (const fs::path& old : asideFiles()) fs::remove_all(old);
    log_->clear();
    c.make(file());
    // Recorded before the store is built, since its constructor moves the entry away. Only a
    // regular file is read, because reading the pipe would block.
    bool wasDirectory = fs::is_directory(file());
    bool wasRegular = fs::is_regular_file(file());
    std::string original = wasRegular ? test::readText(file()) : "";

    PreferenceStore store(file());

    // The truncated case does contain a "level" before it breaks off; nothing from a half-parsed
    // file may be kept.
    EXPECT_FALSE(store.hasKey("level"));
    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(isTimestampedAsideName(aside[0].filename().string())) << aside[0];
    if (wasDirectory)
      EXPECT_TRUE(fs::is_directory(aside[0]));
    else if (wasRegular)
      EXPECT_EQ(test::readText(aside[0]), original);
    else
      EXPECT_TRUE(fs::is_fifo(aside[0]));
    ASSERT_EQ(warnings().size(), 1u);
    const std::string warning = warnings()[0];
    EXPECT_EQ(warning.find("preferences file " + file().string() + " is unreadable "), 0u) << warning;
    EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
    EXPECT_NE(warning.find("moved aside to " + aside[0].string() + ", starting from defaults"),
              std::string::npos)
        << warning;

    // With the damaged entry out of the way, the path must be free for a normal save.
    store.setInt("level", 9);
    store.flush();
    EXPECT_EQ(PreferenceStore(file()).getInt("level"), 9);
  }
}

// Aside names are only precise to the second and these two moves usually fall in the same one, so
// the second move has to find a different name instead of overwriting the first file.
TEST_F(PreferenceStoreTest, SecondDamagedFileDoesNotReplaceTheFirstOneMovedAside) {
  test::writeText(file(), "first {");
  PreferenceStore first(file());
  test::writeText(file(), "second {");
  PreferenceStore second(file());

  std::vector<fs::path> aside = asideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {test::readText(aside[0]), test::readText(aside[1])};
  // Which of the two names sorts first does not matter, so the contents are compared in sorted
  // order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first {", "second {"}));
}

TEST_F(PreferenceStoreTest, FailedSaveIsReportedAndTheValueKeptForTheSession) {
  // The "missing" directory is not created, so the save has nowhere to write.
  fs::path unwritable = scratch_.path() / "missing" / PreferenceStore::fileName;
  PreferenceStore store(unwritable);
  store.setInt("level", 5);
  store.flush();

  EXPECT_EQ(store.getInt("level"), 5);
  // Exactly one warning also shows that opening a path with no file is silent.
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_EQ(warnings()[0].find("preferences file " + unwritable.string() + " could not be saved (cannot create "),
            0u)
      << warnings()[0];
}

}  // namespace
}  // namespace spruce
