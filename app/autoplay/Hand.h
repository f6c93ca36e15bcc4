#pragma once
// The bot's hand: pointer gestures played out at a person's pace. A gesture is
// a list of steps (glide, press, hold, release); tick() turns the part of them
// that falls in the coming frame into input events, so a gesture can be cut
// short between any two frames. The hand reaches the game only through the
// events it queues into Input.
#include <deque>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Math.h"

namespace spruce {

class Input;

class Hand {
 public:
  struct Pace {
    float pixelsPerSecond = 1100.f;  // how fast the pointer glides
    double tapHold = 0.1;            // between a tap's press and its release
    double settle = 0.08;            // resting on a point before pressing it
  };

  explicit Hand(Input& input) : Hand(input, Pace{}) {}
  Hand(Input& input, Pace pace);

  // Glides to `at`, presses, holds briefly and lets go.
  void tap(Vec2 at);
  // Glides to `at` and presses there (lets go first if already pressed).
  void press(Vec2 at);
  // Glides through each point in turn, pressed or not.
  void glide(Vec2 to);
  void glide(const std::vector<Vec2>& path);
  // Drops what is queued and glides towards `to` instead, pressed or not as the pointer is now.
  void aim(Vec2 to);
  // Keeps still for a while.
  void hold(double seconds);
  void release();
  // Queues a key press and release (Escape is the back key).
  void pressKey(Key key);
  // Asks the game to quit, after everything queued before.
  void quit();
  // Drops what is left of the gesture, letting go if pressed.
  void stop();

  // Plays the gestures with a finger (touch 0) instead of the mouse: a finger
  // does not hover, so it only moves while down. Takes effect at the next press.
  void setFinger(bool finger) { finger_ = finger; }

  // Nothing left to do (the pointer may still be pressed).
  bool idle() const { return steps_.empty(); }
  // Whether the pointer is pressed once the events queued so far apply.
  bool pressed() const { return pressed_; }
  Vec2 position() const { return position_; }
  const Pace& pace() const { return pace_; }

  // Queues the events of the coming frame, stamped `now` (the real time the
  // last frame ran at, so they apply in the next one).
  void tick(double now);

 private:
  struct Step {
    enum class Kind { Glide, Press, Release, Hold, KeyDown, KeyUp, Quit } kind;
    Vec2 to{0.f};
    double seconds = 0.0;
    Key key = Key::Escape;
  };
  void send(InputEventType type, double now);

  Input& input_;
  Pace pace_;
  std::deque<Step> steps_;
  Vec2 position_{0.f};
  bool pressed_ = false;
  bool finger_ = false;
  bool pressedWithFinger_ = false;  // the press under way is a touch
  bool moved_ = false;  // a glide moved the pointer in this tick
  double lastTick_ = -1.0;
};

}  // namespace spruce
