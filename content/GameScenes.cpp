#include "content/GameScenes.h"

#include "content/screens/GameplayScreen.h"
#include "content/screens/LevelSelectionScreen.h"
#include "content/screens/LoadingScreen.h"
#include "content/screens/MainMenuScreen.h"
#include "content/screens/SceneFade.h"
#include "game/shell/Scenes.h"

namespace spruce {

namespace {

// Every screen opens with a short fade in.
std::function<void(Scene&)> fadingIn(void (*build)(Scene&)) {
  return [build](Scene& scene) {
    build(scene);
    createSceneFade();
  };
}

}  // namespace

std::vector<SceneEntry> gameScenes() {
  // The router reaches the screens by build index and the loading screen by its name.
  static_assert(scenes::kMainMenu == 0 && scenes::kLevelSelection == 1 && scenes::kGameplay == 2);
  return {{"MainMenu", fadingIn(buildMainMenu)},
          {"LevelSelection", fadingIn(buildLevelSelection)},
          {"Gameplay", fadingIn(buildGameplay)},
          {scenes::kLoading, fadingIn(buildLoadingScreen)}};
}

}  // namespace spruce
