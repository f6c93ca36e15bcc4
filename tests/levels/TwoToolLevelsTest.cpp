// Each two-tool level of the real gameplay scene, played from its start to
// its completion panel with pointer drags through the input queue, with a
// mouse and with a finger. The mouse runs also leave a screenshot of the
// level at its start and at its completion panel in the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "LevelPlayer.h"
#include "content/GameScenes.h"
#include "game/interaction/RotateOnPointer.h"
#include "core/CoreFixture.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/analytics/TessikConnection.h"
#include "game/levels/Level2.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/LevelSelection.h"
#include "game/shell/Loading.h"
#include "game/shell/MainMenu.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/Scenes.h"
#include "game/shell/SoundManager.h"
#include "platform/paint/CoverageBar.h"
#include "platform/physics/Collider.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/render/gl/Renderer.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "storage/ScratchDir.h"

namespace spruce::test {
namespace {

void resetClassWideState() {
  *GameManager::Instance() = GameManager{};
  Loading::Iscounter = 0.f;
  Loading::SceneToLoad = 0;
  _1MainMenu::isPolicy = false;
  LevelselectioHandlinf::Instance.reset();
  GamePlayHandler::Instance.reset();
  SoundManager::instance.reset();
  BgSoundController::instance.reset();
  MobAdsNetwork::instance.reset();
  TessikAnalytics::instance.reset();
  TessikConnection::instance.reset();
}

struct LevelCase {
  const char* label;
  int index;
  // The loop each tool plays on loop channel 1 while it works.
  const char* firstLoop;
  const char* secondLoop;
  Pointer pointer;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << c.label << (c.pointer == Pointer::Mouse ? " with a mouse" : " with a finger");
}

class TwoToolLevels : public EngineTest, public ::testing::WithParamInterface<LevelCase> {
 protected:
  TwoToolLevels() {
    resetClassWideState();
    Screen::setSize(1280, 720);
    setPreferences(&store);
    setAppServices(&device);
    ads::AdsRuntime::current().open({dir.path(), "", &device});
    engine.system<EventSystem>();
    engine.scenes().setBuildList(gameScenes());
  }
  ~TwoToolLevels() override {
    engine.system<RenderSystem>().attach(nullptr);
    renderer.reset();
    window.reset();
    engine.shutdown();
    setPreferences(nullptr);
    setAppServices(nullptr);
    resetClassWideState();
  }

  // The gameplay scene showing level `index`, as the level-selection screen starts it.
  void open(int index) {
    store.setInt(prefs::unlockKey(index), 1);
    engine.loadFirstScene(scenes::kLevelSelection);
    frames(2);
    ASSERT_TRUE(LevelselectioHandlinf::Instance);
    LevelselectioHandlinf::Instance->Levelselectvalue = index;
    engine.scenes().loadScene(scenes::kGameplay);
    frames(1);
    ASSERT_TRUE(GamePlayHandler::Instance);
    ASSERT_EQ(GamePlayHandler::Instance->CurrentLevel, index);
    root = GamePlayHandler::Instance->Levels[index].get();
    ASSERT_TRUE(root && root->activeInHierarchy());
    script = root->getComponent<Level2>();
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->Tools.size(), 2u);
    const CoverageBar* counter = root->getComponent<CoverageBar>();
    ASSERT_TRUE(counter && counter->layer);
    cleaner = counter->layer.get();
  }

  void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) frames(1);
    return done();
  }
  GameObject& tool(int i) { return *script->Tools[i].get(); }
  // Free to use: released by the script, and in contact when it has a contact.
  bool ready(GameObject& t) {
    const auto* drag = t.getComponent<SmoothDrag3DObject>();
    const auto* contact = t.getComponent<BoxCollider>();
    return t.activeInHierarchy() && drag && !drag->ClickBlock && (!contact || contact->enabled());
  }

  // Renders the next frame into the build folder as `name`.png.
  void screenshot(const std::string& name) {
    if (!renderer) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      std::string error;
      GlWindowSettings settings;
      settings.hidden = true;
      settings.width = Screen::width();
      settings.height = Screen::height();
      window = GlWindow::open(settings, error);
      ASSERT_TRUE(window) << error;
      renderer = std::make_unique<Renderer>();
      ASSERT_TRUE(renderer->ok()) << renderer->error();
    }
    engine.system<RenderSystem>().attach(renderer.get());
    frames(1);
    engine.system<RenderSystem>().attach(nullptr);
    const std::filesystem::path folder = std::filesystem::path(SPRUCE_BINARY_DIR) / "screenshots" / "levels";
    std::filesystem::create_directories(folder);
    std::string error;
    const std::string file = (folder / (name + ".png")).string();
    EXPECT_TRUE(writePng(file, renderer->readFrame(), error)) << error;
  }

  ScratchDir dir;
  PreferenceStore store{dir.path() / PreferenceStore::fileName};
  RecordingServices device;
  GameObject* root = nullptr;
  Level2* script = nullptr;
  PaintLayer* cleaner = nullptr;
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Renderer> renderer;
};

TEST_P(TwoToolLevels, APlayerFinishesTheLevelWithTwoToolsThroughPointerDrags) {
  const LevelCase& c = GetParam();
  open(c.index);
  if (HasFatalFailure()) return;
  const bool shots = c.pointer == Pointer::Mouse;
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "level-%02d-", c.index);
  run(1.6);
  if (shots) screenshot(std::string(prefix) + "start");

  LevelPlayer player(engine, c.pointer);
  ASSERT_TRUE(player.work(tool(0), *cleaner, PaintMode::Paint, [&] { return script->Firstpart; }, 60 * 60))
      << "the first tool brought the bar to " << cleaner->coverage();
  EXPECT_TRUE(log->contains(std::string("palying Loop") + c.firstLoop)) << "no " << c.firstLoop << " loop";
  player.release();
  if (shots) screenshot(std::string(prefix) + "first-tool-done");
  ASSERT_TRUE(runUntil([&] { return ready(tool(1)); }, 4.0)) << "the second tool never came free";
  log->clear();
  if (shots) screenshot(std::string(prefix) + "second-tool-ready");
  if (shots) {
    ASSERT_TRUE(player.work(tool(1), *cleaner, PaintMode::Erase, [&] { return cleaner->coverage() < 0.5f; }, 3600))
        << "the second tool left the bar at " << cleaner->coverage();
    screenshot(std::string(prefix) + "second-tool-working");
  }
  ASSERT_TRUE(player.work(tool(1), *cleaner, PaintMode::Erase, [&] { return script->Secondpart; }, 60 * 60))
      << "the second tool left the bar at " << cleaner->coverage();
  EXPECT_TRUE(log->contains(std::string("palying Loop") + c.secondLoop)) << "no " << c.secondLoop << " loop";
  // A tool that spins while held was spinning all along.
  if (const auto* swirl = tool(1).getComponentInChildren<RotateOnPointer>()) {
    EXPECT_TRUE(swirl->isRotating);
    EXPECT_TRUE(swirl->Soundplay);
  }
  player.release();

  GameObject* panel = GamePlayHandler::Instance->LevelCompletePanel.get();
  ASSERT_NE(panel, nullptr);
  if (shots) {
    // The second tool has left and the level's stars are out.
    run(2.4);
    screenshot(std::string(prefix) + "cleaned");
  }
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }, 6.0)) << "no completion panel";
  if (shots) screenshot(std::string(prefix) + "complete");
  EXPECT_EQ(store.getInt(prefs::kLevelsCompleted), 1);
  // The last level leads back to the first.
  const int next = (c.index + 1) % static_cast<int>(GamePlayHandler::Instance->Levels.size());
  EXPECT_EQ(store.getInt(prefs::unlockKey(next)), 1);
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, next);
}

INSTANTIATE_TEST_SUITE_P(Levels, TwoToolLevels,
                         ::testing::Values(LevelCase{"toy car", 1, "FoamThrow", "WaterThrow", Pointer::Mouse},
                                           LevelCase{"toy car", 1, "FoamThrow", "WaterThrow", Pointer::Touch},
                                           LevelCase{"sneaker", 4, "Cleaning", "Cleaning", Pointer::Mouse},
                                           LevelCase{"sneaker", 4, "Cleaning", "Cleaning", Pointer::Touch},
                                           LevelCase{"dentures", 7, "WaterThrow", "CleaningWithToothBrush", Pointer::Mouse},
                                           LevelCase{"dentures", 7, "WaterThrow", "CleaningWithToothBrush", Pointer::Touch},
                                           LevelCase{"grout", 9, "CleaningWithSpray", "CleaningWithToothBrush", Pointer::Mouse},
                                           LevelCase{"grout", 9, "CleaningWithSpray", "CleaningWithToothBrush", Pointer::Touch},
                                           LevelCase{"chain", 10, "ChemicalCleaningSFX", "CleaningWithToothBrush", Pointer::Mouse},
                                           LevelCase{"chain", 10, "ChemicalCleaningSFX", "CleaningWithToothBrush", Pointer::Touch},
                                           LevelCase{"toilet", 13, "WaterThrow", "ToiletBrush", Pointer::Mouse},
                                           LevelCase{"toilet", 13, "WaterThrow", "ToiletBrush", Pointer::Touch},
                                           LevelCase{"windshield", 14, "CleaningWithSpray", "CleaningWithViper", Pointer::Mouse},
                                           LevelCase{"windshield", 14, "CleaningWithSpray", "CleaningWithViper", Pointer::Touch}));

}  // namespace
}  // namespace spruce::test
