/*
 * Keeps one unowned pointer to the installed store; preferences() asserts it is set and
 * dereferences it, so install first.
 */
#include "platform/storage/Preferences.h"

#include <cassert>

namespace spruce {

namespace {
PreferenceStore* current = nullptr;
}

PreferenceStore& preferences() {
  assert(current && "no preference store installed");
  return *current;
}

bool hasPreferences() { return current != nullptr; }

void setPreferences(PreferenceStore* store) { current = store; }

}  // namespace spruce
