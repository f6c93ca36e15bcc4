#pragma once
// The real gameplay scene of the game's build list, opened on one level the
// way the level-selection screen starts it, with the shell's services in a
// scratch folder, scripted input aimed by object paths, and screenshots of
// rendered frames written into the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/TargetPoints.h"
#include "content/GameScenes.h"
#include "core/CoreFixture.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/LevelSelection.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/Scenes.h"
#include "platform/input/Input.h"
#include "platform/input/TargetResolver.h"
#include "platform/render/Screen.h"
#include "platform/gpu/FrameImage.h"
#include "platform/gpu/GlWindow.h"
#include "platform/gpu/Renderer.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/services/RecordingServices.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "gpu/RenderFixture.h"
#include "platform/ui/ColliderPointerEvents.h"
#include "platform/ui/EventSystem.h"
#include "shell/ShellState.h"
#include "storage/ScratchDir.h"

namespace spruce::test {

// Level play tests run once with the mouse and once with a finger.
enum class Hand { Mouse, Finger };

struct HandCase {
  const char* label;
  Hand hand;
};

inline void PrintTo(const HandCase& c, std::ostream* out) { *out << c.label; }

class GameplaySceneTest : public EngineTest {
 protected:
  GameplaySceneTest() {
    resetShellState();
    Screen::setSize(1280, 720);
    setPreferences(&store);
    setAppServices(&device);
    ads::AdsRuntime::current().open({dir.path(), "", &device});
    engine.system<EventSystem>();
    engine.system<ColliderPointerEvents>();
    engine.system<Input>().setTargetResolver(objectTargetResolver(objectScreenPoint));
    engine.scenes().setBuildList(gameScenes());
  }
  ~GameplaySceneTest() override {
    engine.system<RenderSystem>().attach(nullptr);
    renderer.reset();
    window.reset();
    engine.shutdown();
    setPreferences(nullptr);
    setAppServices(nullptr);
    resetShellState();
  }

  // The gameplay scene showing level `index`, picked on the level-selection screen.
  GameObject* open(int index) {
    store.setInt(prefs::unlockKey(index), 1);
    engine.loadFirstScene(scenes::kLevelSelection);
    frames(2);
    if (!LevelselectioHandlinf::Instance) {
      ADD_FAILURE() << "no level-selection screen";
      return nullptr;
    }
    LevelselectioHandlinf::Instance->Levelselectvalue = index;
    engine.scenes().loadScene(scenes::kGameplay);
    frames(1);
    GamePlayHandler* gameplay = GamePlayHandler::Instance.get();
    if (!gameplay || gameplay->CurrentLevel != index) {
      ADD_FAILURE() << "the gameplay scene did not start level " << index;
      return nullptr;
    }
    return gameplay->Levels[index].get();
  }

  void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Queues a pointer event `after` seconds from now: the mouse's `mouse`, or
  // the first finger's `finger`, at `at` or aimed at the object `target`.
  void queuePointer(bool byFinger, InputEventType mouse, TouchPhase finger, double after, Vec2 at,
                    const std::string& target = "") {
    InputEvent e;
    e.t = engine.time().unscaledTime + after;
    e.x = at.x;
    e.y = at.y;
    e.at = target;
    if (byFinger) {
      e.type = InputEventType::Touch;
      e.phase = finger;
    } else {
      e.type = mouse;
    }
    engine.system<Input>().queue(e);
  }
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) frames(1);
    return done();
  }

  // Renders the next frame into the build folder's screenshots/levels/`name`.png.
  void screenshot(const std::string& name) {
    if (!renderer) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      keepDriverLoaded();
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
    EXPECT_TRUE(writePng((folder / (name + ".png")).string(), renderer->readFrame(), error)) << error;
  }

  ScratchDir dir;
  PreferenceStore store{dir.path() / PreferenceStore::fileName};
  RecordingServices device;
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace spruce::test
