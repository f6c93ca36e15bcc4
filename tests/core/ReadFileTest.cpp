/*
 * These tests check that readRegularFile returns a file's exact bytes, tells a missing file from
 * an unreadable one, and refuses oversized files and anything that is not a regular file. Each
 * test works in a temporary directory that the fixture creates and removes. The last test covers
 * describeSize, whose wording matches the size in the limit message.
 */
#include "platform/core/ReadFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace spruce {
namespace {

class ReadFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "spruce-read-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }

  std::filesystem::path dir_;
};

TEST_F(ReadFileTest, ReadsARegularFileWhole) {
  const std::string text("one\0two\nthree", 13);
  // The text is 13 bytes with its embedded zero, exactly the limit: a file as large as the limit
  // is accepted, just as an empty one is with limit 0 below.
  const FileText file = readRegularFile(write("a.json", text), 13);
  ASSERT_TRUE(file.ok()) << file.error;
  EXPECT_EQ(file.text, text);
  EXPECT_TRUE(readRegularFile(write("empty.json", ""), 0).ok());
}

TEST_F(ReadFileTest, AMissingFileIsNotAnError) {
  const FileText file = readRegularFile(dir_ / "absent.json", 100);
  EXPECT_TRUE(file.missing());
  EXPECT_EQ(file.error, "");
}

TEST_F(ReadFileTest, RefusesAFileOverTheLimit) {
  // One byte over the limit is enough to be refused, and no partial text comes back.
  const FileText file = readRegularFile(write("big.json", std::string(1025, 'x')), 1024);
  EXPECT_EQ(file.status, FileText::Status::Unreadable);
  EXPECT_EQ(file.error, "is larger than 1 KiB");
  EXPECT_TRUE(file.text.empty());
}

TEST_F(ReadFileTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
  // Nobody ever writes to the pipe: a blocking open would hang here.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "folder");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir_ / "sock").string();
  // The strict comparison leaves room for a closing zero, which the zeroed address already
  // supplies after the copy.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding is what creates the socket's entry in the directory.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::filesystem::create_symlink(dir_ / "folder", dir_ / "link");

  // The link is followed, so it is reported as the folder it points to. The socket differs from
  // the rest: its text is the system's own error for opening one.
  const struct {
    const char* name;
    std::string error;
  } cases[] = {{"pipe", "is a pipe, not a regular file"},
               {"folder", "is a directory"},
               {"link", "is a directory"},
               {"sock", "No such device or address"}};
  for (const auto& c : cases) {
    const FileText file = readRegularFile(dir_ / c.name, 1024);
    EXPECT_EQ(file.status, FileText::Status::Unreadable) << c.name;
    EXPECT_EQ(file.error, c.error) << c.name;
  }
  ::close(sock);
  EXPECT_EQ(readRegularFile("/dev/null", 1024).error, "is a device, not a regular file");
}

TEST(DescribeSizeTest, UsesTheLargestWholeUnit) {
  EXPECT_EQ(describeSize(512), "512 bytes");
  // 1536 bytes would be 1.5 KiB, so the size stays in bytes: a larger unit is used only when it
  // divides the size exactly.
  EXPECT_EQ(describeSize(1536), "1536 bytes");
  EXPECT_EQ(describeSize(64 * 1024), "64 KiB");
  EXPECT_EQ(describeSize(std::size_t{3} << 20), "3 MiB");
}

}  // namespace
}  // namespace spruce
