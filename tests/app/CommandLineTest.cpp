/*
 * Checks the command-line parser by handing it argument lists and comparing the options or the
 * error text it returns. The program's name is not part of the list, and an empty error means the
 * line was accepted.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace spruce {
namespace {

TEST(CommandLineTest, GoodOptions) {
  // Mixes both spellings of a value, two arguments as in --frames 120 and one as in
  // --input=in.jsonl, with flags that take no value.
  const auto r = parseCommandLine({"--headless", "--frames", "120", "--input=in.jsonl", "--screen", "800x600",
                                   "--offline", "--editor", "--log-level", "warning", "--data-dir", "d", "--log-file", "run.log"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.inputFile, "in.jsonl");
  EXPECT_EQ(r.options.screenWidth, 800);
  EXPECT_EQ(r.options.screenHeight, 600);
  EXPECT_TRUE(r.options.offline);
  EXPECT_TRUE(r.options.editor);
  EXPECT_EQ(r.options.logLevel, LogLevel::Warning);
  EXPECT_EQ(r.options.dataDir, "d");
  EXPECT_EQ(r.options.logFile, "run.log");
  EXPECT_EQ(parseCommandLine({}).options.screenWidth, 1280);
}

// Messages are compared whole, so a change of wording in the parser must be made here too. A value
// of the right shape can still fail on its range: 0x720 reads as a width of 0, below 64.
TEST(CommandLineTest, BadUsageNamesTheOption) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--seconds", "soon"}, "--seconds needs a number of seconds >= 0, got 'soon'"},
      {{"--seconds", "-1"}, "--seconds needs a number of seconds >= 0, got '-1'"},
      {{"--frames", "1.5"}, "--frames needs a whole number >= 0, got '1.5'"},
      {{"--screen", "1280"}, "--screen needs WIDTHxHEIGHT between 64 and 16384, got '1280'"},
      {{"--screen", "0x720"}, "--screen needs WIDTHxHEIGHT between 64 and 16384, got '0x720'"},
      {{"--log-level", "loud"}, "--log-level needs info, warning or error, got 'loud'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--data-dir", ""}, "--data-dir needs a folder, got ''"},
      {{"--data-dir="}, "--data-dir needs a folder, got ''"},
      {{"--seconds", "1", "--frames", "2"}, "give --seconds or --frames, not both"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace spruce
