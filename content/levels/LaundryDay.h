#pragma once
// Level 0, laundry day: a washing machine against a bathroom wall, dirty
// laundry crumpled on the floor, a basket for the washed pieces and a few
// loose bottles by the machine that can be lifted and spring back.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildLaundryDay(const LevelParts& parts);

}  // namespace spruce
