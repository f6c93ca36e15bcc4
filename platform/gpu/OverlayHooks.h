#pragma once
// What the game tells the stats overlay that the engine cannot know: the
// level being played and whether its input is blocked. Header-only, so game
// code can set these without linking the GPU backend.
#include <functional>
#include <string>

namespace spruce {

struct OverlayHooks {
  inline static std::function<std::string()> level;
  inline static std::function<bool()> inputBlocked;
};

}  // namespace spruce
