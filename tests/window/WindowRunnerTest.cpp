// Runs drawn offscreen (--headless --render), in process: fixed frames,
// screenshots at the times asked for, the same pictures through OpenGL ES, and
// a window refused where there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameSession.h"
#include "app/WindowRunner.h"
#include "platform/render/Screen.h"
#include "gpu/RenderFixture.h"

namespace spruce {
namespace {

namespace fs = std::filesystem;

// Offers two ways to run the game. run() opens the session and the runner itself and keeps the
// session, so a test can inspect the engine afterwards; play() goes through runGame and leaves
// only the exit status, the output and the files.
class WindowRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only a default: the final 0 leaves a driver already named in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::keepDriverLoaded();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  // Opens a session and a runner for these arguments, runs it, and returns the exit status.
  int run(std::vector<std::string> args) {
    // Shared by all calls of run(): 320 x 180 is the size the screenshot tests look for, and the
    // data folder stays the same between two runs of one test.
    args.insert(args.end(), {"--headless", "--render", "--screen", "320x180", "--data-dir", (dir / "data").string(),
                             "--log-level", "error"});
    const ParseResult parsed = parseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    std::string error;
    int status = 0;
    // Assigning the new session alone would build it while the old one was still alive, as the
    // right-hand side is evaluated first.
    session.reset();  // one engine at a time
    Screen::setSize(parsed.options.screenWidth, parsed.options.screenHeight);
    session = GameSession::open(parsed.options, error, status);
    EXPECT_TRUE(session) << error;
    // EXPECT_TRUE records a failure but carries on, so a null session has to be caught here before
    // it is dereferenced. The caller gets the status that open() reported.
    if (!session) return status;
    auto runner = WindowRunner::open(*session, error);
    EXPECT_TRUE(runner) << error;
    // The callback does nothing, so the length of the run is left to --frames. A runner that could
    // not be opened counts as status 1. The runner is destroyed on return, while the session it
    // was opened on lives on in the fixture.
    return runner ? runner->run([] { return false; }) : 1;
  }

  // The whole game as main() runs it, autoplay bot included, with its data in `name` under the test's folder.
  int play(std::vector<std::string> args, const std::string& name) {
    // Unlike run(), each name gets a data folder of its own, so two runs in one test start apart.
    args.insert(args.end(), {"--data-dir", (dir / name).string(), "--log-level", "error"});
    const ParseResult parsed = parseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    return runGame(parsed.options);
  }

  static FrameImage load(const fs::path& file) {
    FrameImage image;
    int channels = 0;
    // Forced to four channels, so images from different runs can be compared byte by byte whatever
    // format the files have.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) {
      ADD_FAILURE() << "cannot read " << file;
      return image;
    }
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
  }

  static bool pngOfSize(const fs::path& file, int width, int height) {
    int w = 0, h = 0, channels = 0;
    // stbi_info reads the header without decoding the pixels. This shows that an image of the
    // right size exists, not what is in it; a missing file gives false.
    return stbi_info(file.string().c_str(), &w, &h, &channels) && w == width && h == height;
  }

  // Worked out while the fixture is constructed, when GoogleTest already knows which test is
  // running.
  fs::path dir = fs::path(::testing::TempDir()) / "spruce-window-runner" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::unique_ptr<GameSession> session;
};

TEST_F(WindowRunnerTest, ScreenshotsAtSeveralTimesAreNumbered) {
  const fs::path shot = dir / "shot.png";
  // 40 frames of 1/60 s last about 0.667 s, so 0.25 and 0.5 are reached, although given out of
  // order, and 9 is not. A time the run never reaches is no error: the status is still 0.
  EXPECT_EQ(run({"--frames", "40", "--screenshot", shot.string(), "--at", "0.5", "--at", "0.25", "--at", "9"}), 0);
  EXPECT_TRUE(pngOfSize(dir / "shot-0.25.png", 320, 180));
  EXPECT_TRUE(pngOfSize(dir / "shot-0.5.png", 320, 180));
  EXPECT_FALSE(fs::exists(dir / "shot-9.png"));  // the run ended first
  // With several times each picture carries its time in its name, and nothing is written under the
  // plain one.
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_NEAR(session->engine().time().unscaledTime, 40.0 / 60.0, 1e-9);  // fixed 1/60 s frames
}

TEST_F(WindowRunnerTest, FrameStatsArePrintedPerSceneWhenTheRunEnds) {
  ::testing::internal::CaptureStdout();
  // The report comes when the run ends, so the capture has to span the whole call.
  EXPECT_EQ(run({"--frames", "30", "--frame-stats"}), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("frame times (ms, drawing included):\n  MainMenu: 30 frames, median "), std::string::npos) << out;
  // The trivial frames drawn after the run, and the scene read against them.
  EXPECT_NE(out.find("\n  trivial frame (a clear and one full-screen textured image): 120 frames, median "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\nmedians over the trivial frame's: MainMenu "), std::string::npos) << out;

  ::testing::internal::CaptureStdout();
  // The same run without --frame-stats must print nothing at all to stdout, which needs a fresh
  // capture, as reading the first one ended it.
  EXPECT_EQ(run({"--frames", "30"}), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(WindowRunnerTest, OneScreenshotKeepsItsNameAndWithoutATimeIsTakenAtTheEnd) {
  // A single time leaves the file name as given; the time is added only when there are several.
  EXPECT_EQ(run({"--frames", "3", "--screenshot", (dir / "one.png").string(), "--at", "0"}), 0);
  EXPECT_TRUE(pngOfSize(dir / "one.png", 320, 180));
  EXPECT_EQ(run({"--frames", "3", "--screenshot", (dir / "last.png").string()}), 0);
  EXPECT_TRUE(pngOfSize(dir / "last.png", 320, 180));
}

TEST_F(WindowRunnerTest, FrameStatsLeaveTheLastFrameOfTheRunInItsScreenshot) {
  // The trivial frames timed for the report are drawn after the screenshot, not into it.
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--frames", "20", "--frame-stats", "--screenshot", (dir / "timed.png").string()}), 0);
  ::testing::internal::GetCapturedStdout();
  // The same 20 fixed frames through the same renderer, this time without the report, give the
  // picture to compare with.
  EXPECT_EQ(run({"--frames", "20", "--screenshot", (dir / "plain.png").string()}), 0);
  const FrameImage timed = load(dir / "timed.png"), plain = load(dir / "plain.png");
  ASSERT_EQ(timed.rgba.size(), plain.rgba.size());
  // Equality is exact here, with no tolerance as between two renderers. A trivial frame drawn
  // before the screenshot would replace the scene and differ widely.
  EXPECT_TRUE(timed.rgba == plain.rgba);
}

TEST_F(WindowRunnerTest, AScreenshotThatCannotBeWrittenEndsTheRunWithAnError) {
  // Collects log lines in memory during the run. The test holds a share of the sink, so the lines
  // can still be read after it is removed from the log.
  auto log = std::make_shared<MemoryLogSink>();
  Log::addSink(log);
  // Nothing creates the folder "missing", so the path is valid to the parser and fails only when
  // the picture is written.
  const std::string path = (dir / "missing" / "shot.png").string();
  EXPECT_EQ(run({"--frames", "3", "--screenshot", path}), 1);
  Log::removeSink(log);
  bool named = false;
  // Comparing find() with 0 asks for a line that begins with this text; whatever follows the path
  // is left open.
  for (const LogLine& line : log->lines())
    named = named || (line.level == LogLevel::Error && line.text.find("--screenshot: cannot write '" + path + "'") == 0);
  EXPECT_TRUE(named);
}

TEST_F(WindowRunnerTest, AWindowWithoutADisplayIsRefusedPointingAtHeadless) {
  ::testing::internal::CaptureStderr();
  // The arguments lack --headless, so a window is asked for. The refusal shows both in the exit
  // status and on stderr, which is captured around the call.
  EXPECT_EQ(play({"--frames", "5"}, "window"), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("spruce: no display to open a window on"), std::string::npos) << err;
  EXPECT_NE(err.find("use --headless"), std::string::npos) << err;
}

TEST_F(WindowRunnerTest, LaundryDayLooksTheSameThroughOpenGlEs) {
  // The level selection and two moments of the level being played.
  const std::vector<std::string> times = {"12", "25", "35"};
  // Both runs get the same arguments apart from --gles and the file names, so a difference between
  // their pictures comes from the renderer.
  for (const std::string api : {"desktop", "gles"}) {
    std::vector<std::string> args = {"--headless", "--render", "--autoplay", "--levels", "0", "--screen", "480x270",
                                     "--screenshot", (dir / (api + ".png")).string()};
    if (api == "gles") args.push_back("--gles");
    for (const auto& t : times) args.insert(args.end(), {"--at", t});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(play(args, api + "-data"), 0) << api;
    const std::string summary = ::testing::internal::GetCapturedStdout();
    // A run that did not finish the level could still leave pictures behind, so the summary is
    // checked before any are compared.
    EXPECT_NE(summary.find("1 of 1 levels completed"), std::string::npos) << api << ": " << summary;
  }
  for (const auto& t : times) {
    const FrameImage desktop = load(dir / ("desktop-" + t + ".png"));
    const FrameImage es = load(dir / ("gles-" + t + ".png"));
    ASSERT_EQ(desktop.rgba.size(), es.rgba.size()) << t;
    // Checked as well as the sizes, because two files that failed to load would be equally empty.
    ASSERT_EQ(desktop.width, 480);
    const test::Difference d = test::compare(desktop, es);
    // Compares shares rather than bytes, since two graphics interfaces may round a colour
    // differently; less than 0.2 % may be off.
    EXPECT_LT(d.offShare, 0.002) << "at " << t << " s; largest channel difference " << d.largest;
  }
}

}  // namespace
}  // namespace spruce
