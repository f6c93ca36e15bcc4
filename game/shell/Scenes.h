#pragma once
// The game's scenes: build indices of the three screens, and the name the
// loading screen is loaded by.
namespace spruce::scenes {

inline constexpr int kMainMenu = 0;
inline constexpr int kLevelSelection = 1;
inline constexpr int kGameplay = 2;
inline constexpr const char* kLoading = "Loading";

}  // namespace spruce::scenes
