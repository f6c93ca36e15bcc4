#include "game/shell/GameManager.h"

#include "platform/core/GameObject.h"

namespace spruce {

GameManager* GameManager::instance = nullptr;

GameManager* GameManager::Instance() {
  // Lives until the process ends, like the record it models.
  if (!instance) instance = new GameManager();
  return instance;
}

}  // namespace spruce
