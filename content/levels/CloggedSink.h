#pragma once
// Level 12, clogged sink: a kitchen sink full of murky water with a plunger
// standing in it. The player presses the "Plunge!" button three times; each
// press pumps the plunger and the water drops a step, until the drain runs
// free. Dragging the background turns the view round the sink, and the
// washing-up things on the counter can be lifted and spring back.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildCloggedSink(const LevelParts& parts);

}  // namespace spruce
