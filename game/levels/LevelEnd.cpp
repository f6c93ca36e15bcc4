/*
 * Gives levels a shared ending: the camera glides to a fixed closing view, then the gameplay
 * controller is told that the level is complete.
 */
#include "game/levels/LevelEnd.h"

#include "game/shell/GamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {
constexpr Vec3 kClosingView{-42.70482f, 4.565f, 1.191f};
constexpr float kSeconds = 1.f;

void complete() {
  GamePlayHandler* gameplay = GamePlayHandler::Instance.get();
  if (gameplay && !gameplay->isDestroyed())
    gameplay->ShowLevelComplete();
  else
    logWarning("no gameplay controller is running to complete the level");
}
}  // namespace

void moveCameraThenComplete(const Ref<GameObject>& cam) {
  GameObject* rig = cam.get();
  // Without a camera the level still completes, just without the 1 s move.
  if (!rig) {
    complete();
    return;
  }
  tweens().moveLocal(rig->transform(), kClosingView, kSeconds).ease(Ease::Linear).onComplete(complete);
}

}  // namespace spruce
