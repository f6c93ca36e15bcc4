/*
 * Real-time waits of 1.5, 6 and 1.5 seconds pass even at time scale 0; the scale then returns to 1
 * before the next scene loads.
 */
#include "game/shell/Splash.h"

#include "game/shell/Scenes.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"

namespace spruce {

void Splash::start() { startRoutine(StayForSplash()); }

Routine Splash::StayForSplash() {
  co_await waitRealSeconds(1.5);
  co_await waitRealSeconds(6.0);
  co_await waitRealSeconds(1.5);
  shell::setTimeScale(1.0);
  Engine::current().scenes().loadScene(scenes::kLevelSelection);
}

}  // namespace spruce
