#pragma once
// The game's icon, drawn by code like its other pictures: a yellow sponge
// with its green scouring side, bubbles and a sparkle on a rounded sky-blue
// tile. Installed at the usual sizes for desktop menus.
#include <memory>

#include "platform/render/Texture.h"

namespace spruce {

// The sizes a desktop looks for, in pixels.
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The icon, `size` pixels square (row 0 at the bottom, as textures are), transparent outside the tile.
std::shared_ptr<Texture> appIcon(int size);

}  // namespace spruce
