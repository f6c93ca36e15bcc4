// Whole runs of the game, in process, on the graphics a machine offers: a
// window needs a display, and the OpenGL ES renderer draws the levels the same
// pictures as the desktop one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "gpu/RenderFixture.h"

namespace spruce {
namespace {

namespace fs = std::filesystem;

// Plays the whole game through runGame, with pictures and saved data in a folder named after the
// running test and emptied before it starts.
class DisplayChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 0 means a driver already set in the environment is kept; otherwise SDL is told to do
    // without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::keepDriverLoaded();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  int play(std::vector<std::string> args, const std::string& name) {
    // Each run keeps its data under its own name, so the desktop and the OpenGL ES run do not
    // share saved progress.
    args.insert(args.end(), {"--data-dir", (dir / name).string(), "--log-level", "error"});
    const ParseResult parsed = parseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    return runGame(parsed.options);
  }

  static FrameImage load(const fs::path& file) {
    FrameImage image;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, which is why the buffer is width x height x 4
    // bytes; `channels` receives the file's own count.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) {
      // The ASSERT macros cannot be used in a function that returns a value, so the failure is
      // recorded and the caller gets an image with no pixels.
      ADD_FAILURE() << "cannot read " << file;
      return image;
    }
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
  }

  fs::path dir = fs::path(::testing::TempDir()) / "spruce-display-choice" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(DisplayChoiceTest, AWindowWithoutADisplayIsRefusedPointingAtHeadless) {
  ::testing::internal::CaptureStderr();
  // Without --headless the run asks for a window, so it has to end with status 1 instead of
  // playing its five frames.
  EXPECT_EQ(play({"--frames", "5"}, "window"), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("spruce: no display to open a window on"), std::string::npos) << err;
  EXPECT_NE(err.find("use --headless"), std::string::npos) << err;
}

TEST_F(DisplayChoiceTest, LaundryDayLooksTheSameThroughOpenGlEs) {
  // The level selection, the level being played, and the completion.
  const std::vector<std::string> times = {"12", "25", "35"};
  for (const std::string api : {"desktop", "gles"}) {
    std::vector<std::string> args = {"--headless", "--render", "--autoplay", "--levels", "0", "--screen", "480x270",
                                     "--screenshot", (dir / (api + ".png")).string()};
    if (api == "gles") args.push_back("--gles");
    // With several times, each picture has its time added before the extension: desktop.png
    // becomes desktop-12.png, desktop-25.png and desktop-35.png.
    for (const auto& t : times) args.insert(args.end(), {"--at", t});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(play(args, api + "-data"), 0) << api;
    const std::string summary = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(summary.find("1 of 1 levels completed"), std::string::npos) << api << ": " << summary;
  }
  for (const auto& t : times) {
    const FrameImage desktop = load(dir / ("desktop-" + t + ".png"));
    const FrameImage es = load(dir / ("gles-" + t + ".png"));
    ASSERT_EQ(desktop.rgba.size(), es.rgba.size()) << t;
    // Two unreadable files would both come back empty and pass the size check; the width stops the
    // test in that case.
    ASSERT_EQ(desktop.width, 480);
    const test::Difference d = test::compare(desktop, es);
    // The two renderers need not agree bit for bit, so a share below 0.2 % may differ.
    EXPECT_LT(d.offShare, 0.002) << "at " << t << " s; largest channel difference " << d.largest;
  }
}

}  // namespace
}  // namespace spruce
