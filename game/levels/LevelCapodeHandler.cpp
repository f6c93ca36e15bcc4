/*
 * Turns each accepted press into one water step. Pressbutton sets Press, which shuts out further
 * presses, and the tween's end calls stepDone, which clears it and starts the delayed stop of the
 * holder's animation. Counter picks the height and marks the last step, after which the plane is
 * hidden and the level completed.
 */
#include "game/levels/LevelCapodeHandler.h"

#include <iterator>

#include "game/shell/GamePlayHandler.h"
#include "game/shell/ShellCalls.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {

// The water's local height after each press; the last one empties the sink.
constexpr float kWaterHeights[] = {1.134f, 1.106f, 1.093f};
constexpr int kPresses = static_cast<int>(std::size(kWaterHeights));
constexpr float kStepSeconds = 1.f;

}  // namespace

void LevelCapodeHandler::onEnable() {
  if (Button) Button->setActive(true);
}

void LevelCapodeHandler::Pressbutton() {
  if (Press) return;
  ++Counter;
  setHolderAnimating(true);
  Press = true;
  shell::playEffect(&SoundManager::SinkSound);
  // After the last step the handler stays busy: every later press is ignored.
  if (Counter > kPresses) return;
  GameObject* plane = Plane.get();
  if (!plane) {
    logError(gameObject().name(), ": LevelCapodeHandler has no Plane to lower");
    return;
  }
  // Counter has already been raised, so it runs from 1 to 3 here: press 1 uses kWaterHeights[0],
  // 1.134, and press 3 uses 1.093 and is the last.
  const bool last = Counter == kPresses;
  const Ref<LevelCapodeHandler> self(this);
  tweens()
      .moveLocalY(plane->transform(), kWaterHeights[Counter - 1], kStepSeconds)
      .ease(Ease::Linear)
      .onComplete([self, last] {
        LevelCapodeHandler* level = self.get();
        if (!level) return;
        level->stepDone();
        if (!last) return;
        if (level->Plane) level->Plane->setActive(false);
        if (GamePlayHandler* g = GamePlayHandler::Instance.get(); g && !g->isDestroyed())
          g->ShowLevelComplete();
        else
          logWarning(level->gameObject().name(), ": no gameplay controller to tell that the level is complete");
      });
}

void LevelCapodeHandler::stepDone() {
  Press = false;
  startRoutine(DealyForni());
}

// The animation outlasts the water step by 0.2 s, while the button is already free again.
Routine LevelCapodeHandler::DealyForni() {
  co_await waitSeconds(0.2);
  setHolderAnimating(false);
}

// A missing holder or animator costs only the animation and logs a warning; the water still moves.
void LevelCapodeHandler::setHolderAnimating(bool on) const {
  Animator* animator = Holder ? Holder->getComponent<Animator>() : nullptr;
  if (animator)
    animator->setEnabled(on);
  else
    logWarning(gameObject().name(), ": LevelCapodeHandler's Holder has no animator to play");
}

}  // namespace spruce
