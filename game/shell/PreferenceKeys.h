#pragma once
// The preference keys the shell reads and writes. Every value is an integer;
// a key never written reads 0.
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

// "lockBG" followed by the level index in decimal digits: 1 means unlocked.
std::string unlockKey(int levelIndex);

}  // namespace spruce::prefs
