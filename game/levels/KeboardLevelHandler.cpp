/*
 * Enabling the level swaps which bars are visible; start() then adjusts two shared objects,
 * Level4Handler and BarFillOnClick. If either is absent or destroyed, its setting is skipped with
 * an error and the other is still made.
 */
#include "game/levels/KeboardLevelHandler.h"

#include "game/levels/BarFillOnClick.h"
#include "game/levels/Level4Handler.h"
#include "platform/core/Log.h"

namespace spruce {

void KeboardLevelHandler::onEnable() {
  if (DemoBar) DemoBar->setActive(false);
  if (Notuse) Notuse->setActive(false);
  if (Use) Use->setActive(true);
}

void KeboardLevelHandler::start() {
  if (Level4Handler* level = Level4Handler::Instnace.get(); level && !level->isDestroyed())
    level->Level4part2 = false;
  else
    logError(gameObject().name(), ": no Level4Handler to clear Level4part2 on");
  if (BarFillOnClick* bar = BarFillOnClick::Instance.get(); bar && !bar->isDestroyed())
    bar->maxClicks = CompleteValue;
  else
    logError(gameObject().name(), ": no click bar to set the number of steps of");
}

}  // namespace spruce
