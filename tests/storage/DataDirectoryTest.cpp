/*
 * Checks how the game picks and opens its data folder. Choosing is tested apart from opening: the
 * choice takes its candidate folders as plain values, so most cases touch neither the environment
 * nor the disk. The remaining tests read real environment variables or open folders inside a
 * scratch directory, and check that a failure gives a message the player can act on.
 */
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/storage/ScratchDir.h"

namespace spruce {
namespace {

using test::ScratchDir;

// One row of the choice table: the candidates in order of precedence, then the folder and the
// source label expected.
struct ChoiceCase {
  const char* name;
  DataDirectorySources sources;
  const char* path;  // nullptr: no choice
  const char* source;
};

TEST(DataDirectoryTest, ChoosesTheFirstSourceThatNamesAFolder) {
  // An empty string counts as not set. Relative paths are treated differently by source: "saves"
  // from the flag is kept, while "rel/xdg" from XDG_DATA_HOME is skipped and the choice falls
  // through to HOME.
  const ChoiceCase cases[] = {
      {"override beats everything", {"/opt/dd", "/env/dd", "/xdg", "/home/p"}, "/opt/dd", "--data-dir"},
      {"env beats the desktop folders", {"", "/env/dd", "/xdg", "/home/p"}, "/env/dd", "SPRUCE_DATA_DIR"},
      {"XDG_DATA_HOME gets a spruce folder", {"", "", "/xdg", "/home/p"}, "/xdg/spruce", "XDG_DATA_HOME"},
      {"relative XDG_DATA_HOME is ignored", {"", "", "rel/xdg", "/home/p"}, "/home/p/.local/share/spruce", "HOME"},
      {"HOME is the last resort", {"", "", "", "/home/p"}, "/home/p/.local/share/spruce", "HOME"},
      {"relative override is kept as given", {"saves", "", "", "/home/p"}, "saves", "--data-dir"},
      {"nothing set", {"", "", "", ""}, nullptr, ""},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<DataDirectoryChoice> choice = chooseDataDirectory(c.sources);
    if (!c.path) {
      EXPECT_FALSE(choice.has_value());
      continue;
    }
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, std::filesystem::path(c.path));
    EXPECT_EQ(choice->source, c.source);
  }
}

TEST(DataDirectoryTest, ReadsTheEnvironmentVariablesByName) {
  const char* names[] = {"SPRUCE_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  // An empty optional records that a variable was unset, which differs from being set to an empty
  // string; the restore below needs that to choose between setenv and unsetenv.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* v = getenv(names[i])) saved[i] = v;
  setenv("SPRUCE_DATA_DIR", "/from/env", 1);
  setenv("XDG_DATA_HOME", "/from/xdg", 1);
  setenv("HOME", "/from/home", 1);

  DataDirectorySources sources = DataDirectorySources::fromEnvironment("/from/flag");

  // The environment is shared by the whole process, so it is put back before anything is checked
  // and later tests see the real values.
  for (int i = 0; i < 3; ++i) {
    if (saved[i])
      setenv(names[i], saved[i]->c_str(), 1);
    else
      unsetenv(names[i]);
  }
  EXPECT_EQ(sources.overrideDir, "/from/flag");
  EXPECT_EQ(sources.spruceDataDir, "/from/env");
  EXPECT_EQ(sources.xdgDataHome, "/from/xdg");
  EXPECT_EQ(sources.home, "/from/home");
}

TEST(DataDirectoryTest, CreatesTheFolderWithItsParents) {
  ScratchDir scratch;
  // The scratch path is passed as the XDG value, so "spruce" is appended: three levels, a, b and
  // spruce, have to be created in one call.
  DataDirectory dir = openDataDirectory({"", "", (scratch.path() / "a" / "b").string(), ""});
  ASSERT_TRUE(dir.ok()) << dir.error;
  EXPECT_EQ(dir.path, scratch.path() / "a" / "b" / "spruce");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path));
}

TEST(DataDirectoryTest, AnExistingFolderIsUsedAsIs) {
  ScratchDir scratch;
  test::writeText(scratch.path() / "keep.txt", "x");
  DataDirectory dir = openDataDirectory({scratch.path().string(), "", "", ""});
  ASSERT_TRUE(dir.ok()) << dir.error;
  EXPECT_EQ(dir.path, scratch.path());
  EXPECT_EQ(test::readText(scratch.path() / "keep.txt"), "x");
}

TEST(DataDirectoryTest, FailureNamesTheFolderAndWhereItCameFrom) {
  ScratchDir scratch;
  // A regular file stands where a folder is needed. The first case names the file itself, the
  // second a folder below it; neither can be created, even by a user with full permissions.
  test::writeText(scratch.path() / "file", "not a folder");
  const struct {
    DataDirectorySources sources;
    std::string path;
    const char* source;
  } cases[] = {
      {{(scratch.path() / "file").string(), "", "", ""}, (scratch.path() / "file").string(), "--data-dir"},
      {{"", (scratch.path() / "file" / "sub").string(), "", ""}, (scratch.path() / "file" / "sub").string(),
       "SPRUCE_DATA_DIR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    DataDirectory dir = openDataDirectory(c.sources);
    EXPECT_FALSE(dir.ok());
    // A failed open leaves the path empty, so the folder that failed appears only in the error
    // text.
    EXPECT_TRUE(dir.path.empty());
    EXPECT_NE(dir.error.find("data directory " + c.path + " (from " + c.source + ") cannot be created"),
              std::string::npos)
        << dir.error;
  }
}

TEST(DataDirectoryTest, NoSourceAtAllTellsThePlayerWhatToSet) {
  DataDirectory dir = openDataDirectory({});
  EXPECT_FALSE(dir.ok());
  EXPECT_NE(dir.error.find("--data-dir"), std::string::npos) << dir.error;
  EXPECT_NE(dir.error.find("SPRUCE_DATA_DIR"), std::string::npos) << dir.error;
}

}  // namespace
}  // namespace spruce
