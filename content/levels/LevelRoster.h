#pragma once
// The gameplay scene's levels, by level index. Each level has a frame: its
// root (hidden until the gameplay controller shows it) with the parts the
// controller needs: the level's virtual camera, its star effect, its
// completion picture and the spot where it parks used tools. Its builder
// fills the frame with everything else.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace spruce {

class GameObject;

struct LevelParts {
  GameObject* root = nullptr;
  GameObject* camera = nullptr;
  GameObject* stars = nullptr;
  std::shared_ptr<Sprite> picture;
  GameObject* toolParking = nullptr;
};

// Fills a level's frame (see levelFrame) with the rest of the level.
using LevelBuilder = std::function<void(const LevelParts& level)>;

// One builder per level, in level-index order.
const std::vector<LevelBuilder>& levelRoster();
// The levels' names, by level index; the level-selection screen shows a button for each.
const std::vector<std::string>& levelTitles();
// The root, camera, star effect, picture and parking spot every level is built on.
LevelParts levelFrame(int levelIndex);
// A whole level: its frame filled by its builder.
LevelParts buildLevel(int levelIndex);
// A level's frame now and the rest when its root is first shown: the gameplay
// scene holds every level, and most are never shown before the next load.
LevelParts buildLevelWhenShown(int levelIndex);

}  // namespace spruce
