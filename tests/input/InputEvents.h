/*
 * Builds input events with only the fields their kind uses, leaving the others at their defaults
 * so that whole events can be compared.
 */
#pragma once
// Short spellings of input events for tests. t defaults to 0: the next frame.
#include "platform/input/InputEvent.h"

namespace spruce::test {

inline InputEvent pointerEvent(InputEventType type, double x, double y, double t = 0) {
  return {.t = t, .type = type, .x = x, .y = y};
}
inline InputEvent touchEvent(int id, TouchPhase phase, double x, double y, double t = 0) {
  return {.t = t, .type = InputEventType::Touch, .x = x, .y = y, .id = id, .phase = phase};
}
inline InputEvent keyEvent(Key key, KeyState state, double t = 0) {
  return {.t = t, .type = InputEventType::Key, .key = key, .state = state};
}
inline InputEvent motionEvent(double dx, double dy, double t = 0) {
  return {.t = t, .type = InputEventType::Motion, .dx = dx, .dy = dy};
}
// Names a target instead of giving a position; x and y keep their defaults until a resolver
// supplies the point.
inline InputEvent targetEvent(InputEventType type, std::string at, double t = 0) {
  return {.t = t, .type = type, .at = std::move(at)};
}

}  // namespace spruce::test
