#pragma once
// The gameplay scene's levels, by level index. Each builder makes its level's
// root (hidden until the gameplay controller shows it) with the parts the
// controller needs: the level's virtual camera, its star effect, its
// completion picture and the spot where it parks used tools.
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

using LevelBuilder = std::function<LevelParts(int levelIndex)>;

// One builder per level, in level-index order.
const std::vector<LevelBuilder>& levelRoster();
// The levels' names, by level index; the level-selection screen shows a button for each.
const std::vector<std::string>& levelTitles();
// The root, camera, star effect, picture and parking spot every level is built on.
LevelParts levelFrame(int levelIndex);

}  // namespace spruce
