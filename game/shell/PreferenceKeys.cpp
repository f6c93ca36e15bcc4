/*
 * Builds the preference key of a level's unlock state: index 3 gives "lockBG3".
 */
#include "game/shell/PreferenceKeys.h"

#include <cassert>

namespace spruce::prefs {

std::string unlockKey(int levelIndex) {
  assert(levelIndex >= 0 && "level indices have no sign");
  return "lockBG" + std::to_string(levelIndex);
}

}  // namespace spruce::prefs
