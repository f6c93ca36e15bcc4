#pragma once
// Level 4, muddy sneaker: a canvas sneaker caked in mud on a sheet of
// newspaper. A scrubbing brush works up a lather over it, then a sponge
// wipes the lather and the mud away, the camera riding along with it.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildMuddySneaker(const LevelParts& parts);

}  // namespace spruce
