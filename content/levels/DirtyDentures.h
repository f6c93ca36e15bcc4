#pragma once
// Level 7, dirty dentures: a set of stained false teeth on the bathroom
// counter. The toothpaste tube spreads paste over them, then the tooth
// brush scrubs them white while the camera follows the brush and the teeth
// together.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildDirtyDentures(const LevelParts& parts);

}  // namespace spruce
