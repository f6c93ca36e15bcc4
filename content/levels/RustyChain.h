#pragma once
// Level 10, rusty chain: the chain of a bicycle, rusted over between its
// chainring and its rear cog. Degreaser foams it, then a chain brush scrubs
// the rust and the foam away.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildRustyChain(const LevelParts& parts);

}  // namespace spruce
