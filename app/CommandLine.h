#pragma once
// The spruce executable's options. parseCommandLine never exits: it returns
// the options, or the problem to print above the usage.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace spruce {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::string inputFile;
  std::string recordFile;
  std::string traceFile;
  std::string logFile;
  std::string dataDir;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool offline = false;
  bool editor = false;
  LogLevel logLevel = LogLevel::Info;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace spruce
