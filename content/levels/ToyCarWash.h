#pragma once
// Level 1, toy car wash: a muddy toy car on a wash mat. The foam gun covers
// it in foam, then the water gun rinses the foam and the mud away while the
// camera rides along with the water gun.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildToyCarWash(const LevelParts& parts);

}  // namespace spruce
