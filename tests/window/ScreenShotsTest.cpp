// Plays through every screen as a player would, drawn offscreen in landscape
// and in portrait, and writes a screenshot of each into the build folder
// (screenshots/<orientation>/<screen>.png) for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/WindowRunner.h"
#include "game/shell/GamePlayHandler.h"
#include "gpu/RenderFixture.h"
#include "platform/render/Screen.h"

namespace spruce {
namespace {

namespace fs = std::filesystem;

struct Shot {
  const char* at;  // seconds of the run, as --at takes them
  const char* screen;
};

// What the script below has on screen at each time.
constexpr Shot kShots[] = {
    {"1.8", "consent-form"},  {"2.9", "main-menu"},        {"3.5", "privacy-popup"},
    {"5", "exit-popup"},      {"6.6", "settings-popup"},    {"9", "loading"},
    {"16.5", "level-map-locked-tap"},                       {"18.5", "loading-ad-notice"},
    {"27.5", "gameplay"},     {"29.9", "level-complete-effects"},
    {"31.9", "completion-panel-ad-notice"},                 {"39", "completion-panel"},
};
// Gameplay starts at 23.8 s, after the level map's pick and the loading screen's ad pass.
constexpr double kCompleteAt = 28.0;

std::string tap(double t, const std::string& at) {
  const auto line = [&](double when, const char* type) {
    return "{\"t\": " + std::to_string(when) + ", \"type\": \"" + type + "\", \"at\": \"" + at + "\"}\n";
  };
  return line(t, "down") + line(t + 0.1, "up");
}

std::string backKey(double t) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"key\", \"key\": \"Escape\", \"state\": \"down\"}\n" +
         "{\"t\": " + std::to_string(t + 0.1) + ", \"type\": \"key\", \"key\": \"Escape\", \"state\": \"up\"}\n";
}

struct Orientation {
  const char* name;
  int width, height;
};

class ScreenShotsTest : public ::testing::TestWithParam<Orientation> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::keepDriverLoaded();
    fs::remove_all(work);
    fs::create_directories(work);
    fs::remove_all(shots);
    fs::create_directories(shots);
  }

  fs::path work = fs::path(::testing::TempDir()) / "spruce-screenshots" / GetParam().name;
  fs::path shots = fs::path(SPRUCE_BINARY_DIR) / "screenshots" / GetParam().name;
};

TEST_P(ScreenShotsTest, EveryScreenIsDrawnAndSaved) {
  const Orientation& o = GetParam();
  const fs::path input = work / "play.jsonl";
  std::ofstream(input) << tap(2.0, "Ads/ConsentAccept") << tap(3.0, "Canvas/PolicyBtn") << tap(4.0, "PolicyOkBtn")
                       << backKey(4.5) << tap(5.5, "NoBtn") << tap(6.0, "Canvas/Settingbtn")
                       << tap(7.0, "SettingCloseButton") << tap(7.5, "Canvas/PlayBtn")
                       << tap(16.0, "Canvas/Levels/Level3/Lock") << tap(17.0, "Canvas/Levels/Level1");
  std::vector<std::string> args = {"--headless", "--render", "--screen",
                                   std::to_string(o.width) + "x" + std::to_string(o.height), "--seconds", "39.2",
                                   "--data-dir", (work / "data").string(), "--input", input.string(), "--log-level",
                                   "error", "--screenshot", (shots / "shot.png").string()};
  for (const Shot& s : kShots) args.insert(args.end(), {"--at", s.at});
  const ParseResult parsed = parseCommandLine(args);
  ASSERT_EQ(parsed.error, "");
  std::string error;
  int status = 0;
  Screen::setSize(o.width, o.height);
  auto session = GameSession::open(parsed.options, error, status);
  ASSERT_TRUE(session) << error;
  auto runner = WindowRunner::open(*session, error);
  ASSERT_TRUE(runner) << error;
  // The level is declared complete the way its script would, so the completion is drawn without playing it.
  bool completed = false;
  EXPECT_EQ(runner->run([&] {
    if (!completed && session->engine().time().unscaledTime >= kCompleteAt) {
      completed = true;
      if (GamePlayHandler::Instance) GamePlayHandler::Instance->ShowLevelComplete();
    }
    return false;
  }),
            0);
  EXPECT_TRUE(completed);
  runner.reset();
  session.reset();

  for (const Shot& s : kShots) {
    const fs::path from = shots / (std::string("shot-") + s.at + ".png");
    const fs::path to = shots / (std::string(s.screen) + ".png");
    ASSERT_TRUE(fs::exists(from)) << from;
    fs::rename(from, to);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(to.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << to;
    EXPECT_EQ(w, o.width) << s.screen;
    EXPECT_EQ(h, o.height) << s.screen;
    // Something was drawn: the picture is no single flat colour.
    bool varied = false;
    for (int i = 3; i < w * h * 3 && !varied; i += 3)
      varied = pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2];
    EXPECT_TRUE(varied) << s.screen;
    stbi_image_free(pixels);
  }
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, ScreenShotsTest,
                         ::testing::Values(Orientation{"landscape", 1280, 720}, Orientation{"portrait", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spruce
