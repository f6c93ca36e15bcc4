/*
 * Holds one unowned pointer, null until set; appServices() requires it to be set, which
 * hasAppServices() tells.
 */
#include "platform/services/Services.h"

#include <cassert>

namespace spruce {

namespace {
AppServices* current = nullptr;
}

AppServices& appServices() {
  assert(current && "no device services installed");
  return *current;
}

bool hasAppServices() { return current != nullptr; }

void setAppServices(AppServices* services) { current = services; }

}  // namespace spruce
