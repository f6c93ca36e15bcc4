#pragma once
// Level 9, grimy grout: a tiled bathroom wall gone grey with grime. The
// spray wets it with cleaner, then a small grout brush scrubs the tiles and
// the lines between them clean.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildGrimyGrout(const LevelParts& parts);

}  // namespace spruce
