#include "content/GameScenes.h"

#include "content/screens/GameplayScreen.h"
#include "content/screens/LevelSelectionScreen.h"
#include "content/screens/LoadingScreen.h"
#include "content/screens/MainMenuScreen.h"
#include "game/shell/Scenes.h"

namespace spruce {

std::vector<SceneEntry> gameScenes() {
  // The router reaches the screens by build index and the loading screen by its name.
  static_assert(scenes::kMainMenu == 0 && scenes::kLevelSelection == 1 && scenes::kGameplay == 2);
  return {{"MainMenu", buildMainMenu},
          {"LevelSelection", buildLevelSelection},
          {"Gameplay", buildGameplay},
          {scenes::kLoading, buildLoadingScreen}};
}

}  // namespace spruce
