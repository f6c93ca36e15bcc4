#pragma once
// The player's preference store as the game's behaviours reach it: one per
// process, installed by the app (or a test) before any behaviour runs.
#include "platform/storage/PreferenceStore.h"

namespace spruce {

PreferenceStore& preferences();
bool hasPreferences();
// Installs the store behaviours use; nullptr removes it. The caller owns it.
void setPreferences(PreferenceStore* store);

}  // namespace spruce
