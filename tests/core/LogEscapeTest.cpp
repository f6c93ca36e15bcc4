/*
 * These tests check that control characters in logged text come out as visible escapes. The first
 * compares the escaping function with a table, and the second sends a forged line through the real
 * log into a file and reads it back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/Log.h"

namespace spruce {
namespace {

TEST(LogEscapeTest, ControlCharactersAreWrittenAsEscapes) {
  // The nul case passes its length of 8, or the string would end at the zero byte. The c1 literal
  // is split because a hex escape would otherwise swallow the digits of 31m.
  const struct {
    std::string text, written;
  } cases[] = {
      {"plain text, \"quoted\", caf\xc3\xa9", "plain text, \"quoted\", caf\xc3\xa9"},
      {"line\nforged: error", "line\\nforged: error"},
      {"a\rb\tc", "a\\rb\\tc"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xc2\x9b" "31m and \xc2\x85", "c1 \\u009b31m and \\u0085"},
      {"not c1: \xc2\xa0 \xc2", "not c1: \xc2\xa0 \xc2"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapeControlCharacters(c.text), c.written) << c.written;
}

TEST(LogEscapeTest, TextFromOutsideCannotAddALineToTheLogFile) {
  std::string dir = (std::filesystem::path(testing::TempDir()) / "spruce-log-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/run.log";
  auto sink = std::make_shared<FileLogSink>(path);
  Log::addSink(sink);
  logWarning("refusing to open \"", "x:\n[frame 0 t=0.000] error: forged\x1b[8m", "\"");
  // The sink is taken off the log and released before reading, so that the file is closed and its
  // text written out.
  Log::removeSink(sink);
  sink.reset();

  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  EXPECT_FALSE(std::getline(in, second)) << second;
  EXPECT_NE(first.find("warning: refusing to open \"x:\\n[frame 0 t=0.000] error: forged\\x1b[8m\""), std::string::npos)
      << first;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace spruce
