/*
 * Hooks the notice's button at start, so that a tap stores PolicyOff, hides the panel and clears
 * the main menu's shared isPolicy flag.
 */
#include "game/ads/AdsConsent.h"

#include "game/shell/MainMenu.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

namespace spruce {

void AdsConsent::start() {
  if (!PolicyButton) {
    logWarning("AdsConsent on ", gameObject().name(), " has no button: the notice cannot be closed");
    return;
  }
  PolicyButton->onClick().add([self = Ref<AdsConsent>(this)] {
    if (self) self->ButtonTapped();
  });
}

void AdsConsent::ButtonTapped() {
  // Without a store only the record is lost; the panel still closes.
  if (hasPreferences())
    preferences().setInt("PolicyOff", 100);
  else
    logWarning("no preference store: \"PolicyOff\" not written");
  gameObject().setActive(false);
  _1MainMenu::isPolicy = false;
}

}  // namespace spruce
