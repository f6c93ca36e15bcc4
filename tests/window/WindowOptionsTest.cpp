/*
 * Checks how the command line parser treats the display options: which fields they set, what holds
 * when they are left out, and the exact error for a bad value or combination. It calls the parser
 * directly, so no window is opened and nothing is drawn. An empty error means the arguments were
 * accepted.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace spruce {
namespace {

TEST(WindowOptionsTest, DisplayOptions) {
  // --at can be repeated and takes its value as the next argument or after an equals sign. The
  // times keep the order given, 2.5 before 1, and are not sorted.
  const auto r = parseCommandLine({"--fullscreen", "--no-mouse-touch", "--overlay", "--font", "/f.ttf",
                                   "--screenshot", "shot.png", "--at", "2.5", "--at=1"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_FALSE(r.options.mouseTouch);
  EXPECT_TRUE(r.options.overlay);
  EXPECT_EQ(r.options.fontPath, "/f.ttf");
  EXPECT_EQ(r.options.screenshotFile, "shot.png");
  ASSERT_EQ(r.options.screenshotTimes.size(), 2u);
  EXPECT_EQ(r.options.screenshotTimes[0].seconds, 2.5);
  // The spelling is kept beside the number, which alone could not tell 1 from 1.0.
  EXPECT_EQ(r.options.screenshotTimes[0].text, "2.5");
  EXPECT_EQ(r.options.screenshotTimes[1].seconds, 1.0);

  const auto defaults = parseCommandLine({});
  EXPECT_TRUE(defaults.options.mouseTouch);
  EXPECT_FALSE(defaults.options.render);
  EXPECT_FALSE(defaults.options.overlay);

  EXPECT_FALSE(defaults.options.gles);

  const auto offscreen =
      parseCommandLine({"--headless", "--render", "--screenshot", "s.png", "--frame-stats", "--gles"});
  ASSERT_EQ(offscreen.error, "");
  EXPECT_TRUE(offscreen.options.render);
  EXPECT_TRUE(offscreen.options.frameStats);
  EXPECT_TRUE(offscreen.options.gles);
}

TEST(WindowOptionsTest, BadCombinationsAreNamed) {
  // Repeated times are compared as numbers, so 1 and 1.0 clash, and the message quotes the second
  // spelling. With --headless, the options that concern drawing are refused unless --render is
  // there too.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--at", "1"}, "--at needs --screenshot"},
      {{"--screenshot", "s.png", "--at", "soon"}, "--at needs a number of seconds >= 0, got 'soon'"},
      {{"--screenshot", "s.png", "--at", "-2"}, "--at needs a number of seconds >= 0, got '-2'"},
      {{"--screenshot", "s.png", "--at", "1", "--at", "1.0"}, "--at 1.0 is given twice"},
      {{"--render"}, "--render goes with --headless; a window always renders"},
      {{"--headless", "--screenshot", "s.png"}, "--screenshot with --headless needs --render"},
      {{"--headless", "--fullscreen"}, "--fullscreen needs a window; leave out --headless"},
      {{"--headless", "--frame-stats"}, "--frame-stats with --headless needs --render"},
      {{"--headless", "--gles"}, "--gles with --headless needs --render"},
      {{"--font"}, "--font needs a value"},
      {{"--overlay=1"}, "--overlay takes no value"},
  };
  // The first argument labels a failure, so a case needs at least one.
  for (const auto& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace spruce
