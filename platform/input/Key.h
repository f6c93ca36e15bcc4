#pragma once
// Keyboard keys the game reads, with the names scripted input files use for them.
#include <optional>
#include <string_view>

namespace spruce {

enum class Key {
  Escape,  // the device's back key on phones
  Space,
  Enter,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

inline constexpr int keyCount = static_cast<int>(Key::F12) + 1;

// "Escape", "Space", "Enter", "Backspace", "Tab", "Up", "Down", "Left", "Right",
// "A".."Z", "0".."9", "F1".."F12".
std::string_view keyName(Key key);
std::optional<Key> parseKey(std::string_view name);

}  // namespace spruce
