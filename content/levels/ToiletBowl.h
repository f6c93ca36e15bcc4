#pragma once
// Level 13, toilet bowl: a stained toilet seen from above. Blue cleaner is
// squirted round the inside of the bowl, then the toilet brush, held down,
// swirls round and round the bowl and scrubs it clean.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildToiletBowl(const LevelParts& parts);

}  // namespace spruce
