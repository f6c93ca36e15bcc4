#pragma once
// Level 14, foggy windshield: the wide, fogged-up windshield of a car seen
// from its bonnet. The spray wets the glass, then the wiper wipes it clear;
// grabbed by its blade, the wiper pulls the view along the glass, and
// wiping to the right fills the shine bar.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildFoggyWindshield(const LevelParts& parts);

}  // namespace spruce
