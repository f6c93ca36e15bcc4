#pragma once
// Sets up the engine and the platform around it for one run of the game,
// then drives frames until the run ends. Returns the process exit status.
#include "app/CommandLine.h"

namespace spruce {

int runGame(const Options& options);

}  // namespace spruce
