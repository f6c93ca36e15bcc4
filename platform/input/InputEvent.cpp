/*
 * Converts the input event enums to the names used in text and back, through one name table per
 * enum. An enumerator's numeric value is its index in the table, so writing a name is a lookup and
 * parsing one is a linear search that yields nothing for an unknown name.
 */
#include "platform/input/InputEvent.h"

#include <array>

namespace spruce {

namespace {
// Must keep the order of InputEventType: "motion" sits at index 5 because Motion has the value 5.
constexpr std::array<std::string_view, 9> typeNames = {"down",  "move",  "up",     "touch", "key",
                                                        "motion", "pause", "resume", "quit"};
constexpr std::array<std::string_view, 5> phaseNames = {"began", "moved", "stationary", "ended", "cancelled"};
constexpr std::array<std::string_view, 2> stateNames = {"down", "up"};

template <class Enum, std::size_t N>
std::optional<Enum> parseName(const std::array<std::string_view, N>& names, std::string_view name) {
  // The match is exact, case included, so "Down" finds nothing.
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Enum>(i);
  return std::nullopt;
}
}  // namespace

bool InputEvent::hasPosition() const {
  return type == InputEventType::Down || type == InputEventType::Move || type == InputEventType::Up ||
         type == InputEventType::Touch;
}

std::string_view inputEventTypeName(InputEventType type) { return typeNames[static_cast<std::size_t>(type)]; }
std::optional<InputEventType> parseInputEventType(std::string_view name) {
  return parseName<InputEventType>(typeNames, name);
}

std::string_view touchPhaseName(TouchPhase phase) { return phaseNames[static_cast<std::size_t>(phase)]; }
std::optional<TouchPhase> parseTouchPhase(std::string_view name) { return parseName<TouchPhase>(phaseNames, name); }

std::string_view keyStateName(KeyState state) { return stateNames[static_cast<std::size_t>(state)]; }
std::optional<KeyState> parseKeyState(std::string_view name) { return parseName<KeyState>(stateNames, name); }

}  // namespace spruce
