#pragma once
// How the shell's screens reach the shared instances they call (sound
// manager, ad manager, analytics reporter), the shared game state and the
// device. A missing instance, as in a screen started without the objects
// made at launch, is logged and the call skipped, so the screen goes on.
#include <string>

#include "game/shell/GameManager.h"
#include "game/shell/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace spruce {

class MobAdsNetwork;
class TessikAnalytics;

namespace shell {

SoundManager* soundManager();
MobAdsNetwork* adManager();
TessikAnalytics* reporter();

// Plays one of the sound manager's clips as a one-shot effect.
void playEffect(Clip SoundManager::*clip);

GameManager& gameState();
void setTimeScale(double scale);
// Vibrates the device once when the "Vibration" setting is on.
void vibrateIfEnabled();
// The level number the analytics reports carry: "L" + 1, as decimal digits.
std::string reportedLevelNumber();

// Adds `handler` of `owner` to the button's click listeners; the listener
// does nothing once `owner` is gone. A missing button is logged.
template <class T>
void bindClick(const Ref<Button>& button, T& owner, void (T::*handler)(), const char* what) {
  if (!button) {
    logWarning(owner.gameObject().name(), ": no ", what, " button to wire");
    return;
  }
  button->onClick().add([self = Ref<T>(&owner), handler] {
    if (T* t = self.get()) (t->*handler)();
  });
}

}  // namespace shell
}  // namespace spruce
