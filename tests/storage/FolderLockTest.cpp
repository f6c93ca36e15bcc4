/*
 * Checks that a data folder can be held by one lock at a time, and that a refused lock explains
 * itself in the error string.
 */
#include "platform/storage/FolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/storage/ScratchDir.h"

namespace spruce {
namespace {

TEST(FolderLockTest, OneHolderAtATimeAndTheSecondIsToldWhoHasIt) {
  test::ScratchDir scratch;
  std::string error;
  auto first = FolderLock::acquire(scratch.path(), error);
  ASSERT_TRUE(first) << error;

  // The second attempt comes from the same process and is still refused, which is why the message
  // is expected to carry this test's own process id.
  EXPECT_FALSE(FolderLock::acquire(scratch.path(), error));
  EXPECT_EQ(error, "data folder " + scratch.path().string() + " is in use by another running copy of the game (process " +
                       std::to_string(::getpid()) +
                       "); close it first, or give this one a folder of its own with --data-dir");

  first.reset();
  // Clears the earlier refusal, so a failure printed below shows only the new reason.
  error.clear();
  EXPECT_TRUE(FolderLock::acquire(scratch.path(), error)) << "released with its holder: " << error;
}

TEST(FolderLockTest, AFolderThatCannotHoldTheLockIsNamed) {
  test::ScratchDir scratch;
  std::string error;
  EXPECT_FALSE(FolderLock::acquire(scratch.path() / "missing", error));
  EXPECT_EQ(error, "data folder " + (scratch.path() / "missing").string() + " cannot be used: " +
                       (scratch.path() / "missing" / FolderLock::fileName).string() + ": No such file or directory");
}

}  // namespace
}  // namespace spruce
