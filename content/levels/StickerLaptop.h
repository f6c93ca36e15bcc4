#pragma once
// Level 6, sticker laptop: a closed laptop on a desk, its lid covered with
// eight bright stickers. Touching and holding a sticker curls it off; under
// them the lid is smeared with glue, which a brush scrubs away once the last
// sticker is gone.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildStickerLaptop(const LevelParts& parts);

}  // namespace spruce
