#pragma once
// The device services as the game's behaviours reach them: one per process,
// installed by the app (or a test double) before any behaviour runs.
#include "platform/services/AppServices.h"

namespace spruce {

AppServices& appServices();
bool hasAppServices();
// Installs the services behaviours use; nullptr removes them. The caller owns them.
void setAppServices(AppServices* services);

}  // namespace spruce
