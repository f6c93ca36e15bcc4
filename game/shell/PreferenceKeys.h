#pragma once
// The preference keys the game reads and writes. Every value is an integer
// but the camera size; a key never written reads 0.
#include <string>

namespace spruce::prefs {

// 1 once the main menu has stayed up for 7 real seconds.
inline constexpr const char* kSplash = "Splash";
// Level completions so far, replays included; never wraps.
inline constexpr const char* kLevelsCompleted = "L";
// 1 once the settings popup has given the three settings their first values.
inline constexpr const char* kIsFirstTime = "IsFirstTime";
// Sound effects and loop channels (1 on).
inline constexpr const char* kMusic = "Music";
// Background music (1 on).
inline constexpr const char* kVolume = "Volume";
// Vibration on level pick and completion (1 on).
inline constexpr const char* kVibration = "Vibration";
// The fitted orthographic size of the level-selection camera (a float); 0 = not fitted yet.
inline constexpr const char* kCameraSize = "CameraSize";

// "lockBG" followed by the level index in decimal digits: 1 means unlocked.
std::string unlockKey(int levelIndex);

}  // namespace spruce::prefs
