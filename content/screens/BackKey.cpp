/*
 * Polls the back key every update to run one stored action.
 */
#include "content/screens/BackKey.h"

#include "game/shell/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace spruce {

void BackKey::update() {
  // Calling an empty action would throw.
  if (!action || !Engine::current().system<Input>().backKeyUp() || GameManager::Instance()->ForUI) return;
  action();
}

}  // namespace spruce
