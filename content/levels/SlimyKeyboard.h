#pragma once
// Level 5, slimy keyboard: a keyboard on a desk. Four swipes smear green
// slime over it row band by row band; a held touch rolls the slime sheet off,
// leaving the keys grimy; three orange keys are pulled out into a tray; a
// brush slides in and scrubs the grime away; the keys are pressed back into
// their places.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildSlimyKeyboard(const LevelParts& parts);

}  // namespace spruce
