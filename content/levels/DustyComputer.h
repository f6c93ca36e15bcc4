#pragma once
// Level 8, dusty computer: a tower computer on a desk with its side panel
// off. The air gun blasts the lumps of dust out of it, a brush wipes the dust
// film off the motherboard, then the computer turns and a second brush
// scrubs the grime off its front panel.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildDustyComputer(const LevelParts& parts);

}  // namespace spruce
