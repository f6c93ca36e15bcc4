// Writes handed to the background writer land in the order they were asked for, a
// burst of saves of one file ends with its last contents, and a failure is reported
// rather than lost; temporaries of dead processes do not pile up beside a file.
#include "platform/storage/BackgroundWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "tests/storage/ScratchDir.h"

namespace spruce {
namespace {

namespace fs = std::filesystem;

class BackgroundWriterTest : public testing::Test {
 protected:
  std::vector<std::string> errors() {
    std::lock_guard lock(mutex_);
    return errors_;
  }

  test::ScratchDir scratch_;
  std::mutex mutex_;
  std::vector<std::string> errors_;
  BackgroundWriter writer_{[this](const std::string& e) {
    std::lock_guard lock(mutex_);
    errors_.push_back(e);
  }};
};

TEST_F(BackgroundWriterTest, ReplacementsAndAppendsLandInOrder) {
  const fs::path saved = scratch_.path() / "saved.json";
  const fs::path log = scratch_.path() / "log.jsonl";
  for (int i = 1; i <= 200; ++i) {
    writer_.replace(saved, "{\"n\": " + std::to_string(i) + "}\n");
    writer_.append(log, std::to_string(i) + "\n");
  }
  // A replacement after the appends must not be overtaken by them, nor they by it.
  writer_.append(saved, "tail\n");
  writer_.flush();

  EXPECT_EQ(test::readText(saved), "{\"n\": 200}\ntail\n");
  std::string expected;
  for (int i = 1; i <= 200; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(test::readText(log), expected);
  EXPECT_TRUE(errors().empty());
}

TEST_F(BackgroundWriterTest, DestroyingTheWriterFinishesWhatWasHandedOver) {
  const fs::path file = scratch_.path() / "late.txt";
  {
    BackgroundWriter writer({});
    for (int i = 0; i < 50; ++i) writer.append(file, "x");
  }
  EXPECT_EQ(test::readText(file), std::string(50, 'x'));
}

TEST_F(BackgroundWriterTest, FailuresAreReportedWithTheFile) {
  const fs::path missing = scratch_.path() / "no-such-folder" / "file.json";
  writer_.replace(missing, "{}");
  writer_.append(missing, "line\n");
  writer_.flush();
  const std::vector<std::string> got = errors();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].find("cannot create " + missing.string()), std::string::npos) << got[0];
  EXPECT_NE(got[1].find("cannot open " + missing.string()), std::string::npos) << got[1];
}

TEST(AtomicFileTest, TemporariesOfDeadProcessesAreRemovedAndLiveOnesKept) {
  test::ScratchDir scratch;
  const fs::path target = scratch.path() / "prefs.json";
  // A process that has exited: its id is free, and what it left behind is stale.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const fs::path stale = target.string() + "." + std::to_string(gone) + ".tmp";
  const fs::path legacy = target.string() + ".tmp";
  const fs::path live = target.string() + "." + std::to_string(getppid()) + ".tmp";
  const fs::path other = scratch.path() / "other.json.123.tmp";
  for (const fs::path& p : {stale, legacy, live, other}) test::writeText(p, "half");

  ASSERT_EQ(replaceFileAtomically(target, "{}"), "");

  EXPECT_EQ(test::readText(target), "{}");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(legacy));
  EXPECT_TRUE(fs::exists(live)) << "another running process may be writing it";
  EXPECT_TRUE(fs::exists(other)) << "another file's temporary";
}

}  // namespace
}  // namespace spruce
