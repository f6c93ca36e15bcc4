#pragma once
// Level 2, tablet rescue: a grimy tablet in a holder on a desk. A brush
// scrubs the screen clean; then the holder lifts the tablet to show its
// charging port, and a cleaning pin pokes six bits of lint out of it.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildTabletRescue(const LevelParts& parts);

}  // namespace spruce
