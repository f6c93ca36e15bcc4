#pragma once
// Level 11, crumby keys: a keyboard on a desk with crumbs on every key. The
// player sweeps a little brush over the keys; each key it touches bounces
// and shakes its crumbs off, a step of the click bar, and the full bar
// completes the level.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildCrumbyKeys(const LevelParts& parts);

}  // namespace spruce
