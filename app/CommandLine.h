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
  std::string adsConfig;        // ads.json elsewhere than the data folder
  std::string analyticsUrl;     // where analytics batches are posted
  std::string remoteConfigUrl;  // where remote switches are fetched
  std::string dataDir;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool offline = false;
  bool editor = false;
  LogLevel logLevel = LogLevel::Info;
  // Display: window mode, or --headless --render (drawn offscreen).
  bool render = false;
  bool fullscreen = false;
  bool gles = false;  // OpenGL ES 3.0 even where desktop OpenGL is offered
  bool mouseTouch = true;  // without a touch screen the mouse is also touch 0
  bool overlay = false;
  bool frameStats = false;  // print each scene's frame times when the run ends
  std::string fontPath;    // empty: the bundled default
  std::string screenshotFile;
  struct ShotTime {
    double seconds;
    std::string text;  // as given, for the file name
  };
  std::vector<ShotTime> screenshotTimes;  // empty: one screenshot when the run ends
  // The autoplay bot: which levels it plays (empty: all, in order) and the game time each may take.
  bool autoplay = false;
  std::vector<int> autoplayLevels;
  std::optional<double> levelTimeout;  // unset: 180
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace spruce
