#pragma once
// One thing that happened to the game's input at a moment of real time: a
// pointer press, move or release, a touch, a key, pointer motion, or an
// application event. Live feeds and scripted input files both produce these.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Key.h"

namespace spruce {

enum class InputEventType { Down, Move, Up, Touch, Key, Motion, Pause, Resume, Quit };

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

enum class KeyState { Down, Up };

struct InputEvent {
  double t = 0.0;  // real seconds since start; applied in the first frame at or after it
  InputEventType type = InputEventType::Down;
  // Screen pixels, origin bottom-left, for pointer and touch events without a target.
  double x = 0.0;
  double y = 0.0;
  int id = 0;  // touch
  TouchPhase phase = TouchPhase::Began;
  Key key = Key::Escape;
  KeyState state = KeyState::Down;
  double dx = 0.0;  // motion
  double dy = 0.0;
  // A scene object to aim at instead of x/y ("Root/Child" or a unique name);
  // empty when x/y hold the position.
  std::string at;

  // Whether this type carries a position (x/y or a target).
  bool hasPosition() const;
  bool operator==(const InputEvent&) const = default;
};

// The names used in input files: "down", "touch", "began", "up" and so on.
std::string_view inputEventTypeName(InputEventType type);
std::optional<InputEventType> parseInputEventType(std::string_view name);
std::string_view touchPhaseName(TouchPhase phase);
std::optional<TouchPhase> parseTouchPhase(std::string_view name);
std::string_view keyStateName(KeyState state);
std::optional<KeyState> parseKeyState(std::string_view name);

}  // namespace spruce
