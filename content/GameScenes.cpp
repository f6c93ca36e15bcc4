#include "content/GameScenes.h"

namespace spruce {

std::vector<SceneEntry> gameScenes() {
  // The menus and levels join this list as they are built; until then the
  // game starts in an empty scene.
  return {{"Empty", [](Scene&) {}}};
}

}  // namespace spruce
