/*
 * Turns gestures into timed steps and plays them back tick by tick. Gesture calls only edit
 * steps_; tick() takes steps from the front and spends the elapsed time on glides and holds.
 * Pointer events go through send(), which picks mouse or touch, while keys and quit go straight to
 * input_. pressed_ changes when a press or release is played, not when it is queued.
 */
#include "app/autoplay/Hand.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/input/Input.h"

namespace spruce {

namespace {
// The first tick has no frame before it to measure.
constexpr double kFirstTickSeconds = 1.0 / 60.0;
// A stalled frame does not make the hand jump across the screen.
constexpr double kLongestTickSeconds = 0.1;
}  // namespace

Hand::Hand(Input& input, Pace pace) : input_(input), pace_(pace) {}

void Hand::tap(Vec2 at) {
  press(at);
  hold(pace_.tapHold);
  release();
}

void Hand::press(Vec2 at) {
  // Decided when played: if nothing is pressed by then, tick() skips it and goes on within the
  // same tick.
  release();
  glide(at);
  hold(pace_.settle);
  steps_.push_back({Step::Kind::Press});
}

void Hand::glide(Vec2 to) { steps_.push_back({Step::Kind::Glide, to}); }

void Hand::glide(const std::vector<Vec2>& path) {
  for (const Vec2& p : path) glide(p);
}

void Hand::aim(Vec2 to) {
  // A queued release is dropped too, so a held pointer stays down while its target changes.
  steps_.clear();
  glide(to);
}

void Hand::hold(double seconds) { steps_.push_back({Step::Kind::Hold, Vec2(0.f), seconds}); }

void Hand::release() { steps_.push_back({Step::Kind::Release}); }

void Hand::pressKey(Key key) {
  steps_.push_back({Step::Kind::KeyDown, Vec2(0.f), 0.0, key});
  hold(pace_.tapHold);
  steps_.push_back({Step::Kind::KeyUp, Vec2(0.f), 0.0, key});
}

void Hand::quit() { steps_.push_back({Step::Kind::Quit}); }

void Hand::stop() {
  steps_.clear();
  if (pressed_) release();
}

void Hand::send(InputEventType type, double now) {
  InputEvent e;
  e.t = now;
  e.type = type;
  // A press takes the hand's current way; its moves and its release go the same way.
  const bool touch = type != InputEventType::Down && pressed_ ? pressedWithFinger_ : finger_;
  if (type == InputEventType::Down) pressedWithFinger_ = finger_;
  if (touch) {
    // position_ has still moved, so the touch begins where the glide ended.
    if (!pressed_ && type == InputEventType::Move) return;
    e.type = InputEventType::Touch;
    e.phase = type == InputEventType::Down ? TouchPhase::Began
              : type == InputEventType::Up ? TouchPhase::Ended
                                           : TouchPhase::Moved;
  }
  e.x = position_.x;
  e.y = position_.y;
  input_.queue(e);
}

void Hand::tick(double now) {
  // At the default pace a half-second stall counts as 0.1 s, at most 110 pixels of glide; a clock
  // that steps back counts as 0.
  double budget = lastTick_ < 0.0 ? kFirstTickSeconds : std::clamp(now - lastTick_, 0.0, kLongestTickSeconds);
  lastTick_ = now;
  moved_ = false;
  const auto flushMove = [&] {
    if (moved_) send(InputEventType::Move, now);
    moved_ = false;
  };
  while (!steps_.empty()) {
    Step& s = steps_.front();
    if (s.kind == Step::Kind::Glide) {
      const Vec2 d = s.to - position_;
      const float distance = glm::length(d);
      const float reach = pace_.pixelsPerSecond * static_cast<float>(budget);
      if (distance > reach) {
        // With 1100 pixels a second and a 1/60 s tick, reach is about 18 pixels, so a 100-pixel
        // glide advances 18% and stays at the front.
        position_ += d * (reach / distance);
        moved_ = moved_ || reach > 0.f;
        break;
      }
      moved_ = moved_ || distance > 0.f;
      position_ = s.to;
      budget -= distance / pace_.pixelsPerSecond;
      steps_.pop_front();
      continue;
    }
    if (s.kind == Step::Kind::Hold) {
      if (s.seconds > budget) {
        s.seconds -= budget;
        break;
      }
      budget -= s.seconds;
      steps_.pop_front();
      continue;
    }
    // Copied because s refers to the element pop_front() destroys.
    const Step step = s;
    steps_.pop_front();
    flushMove();
    // A press or release ends the frame's events, so the game reads the
    // pointer exactly where it went down or up.
    if (step.kind == Step::Kind::Press) {
      if (pressed_) continue;
      send(InputEventType::Down, now);
      pressed_ = true;
      return;
    }
    if (step.kind == Step::Kind::Release) {
      if (!pressed_) continue;
      send(InputEventType::Up, now);
      // Cleared after send(), which reads it to end a touch as a touch.
      pressed_ = false;
      return;
    }
    InputEvent e;
    e.t = now;
    if (step.kind == Step::Kind::Quit) {
      e.type = InputEventType::Quit;
    } else {
      e.type = InputEventType::Key;
      e.key = step.key;
      e.state = step.kind == Step::Kind::KeyDown ? KeyState::Down : KeyState::Up;
    }
    input_.queue(e);
    // Ending the tick here keeps a key's down and up in separate ticks, however short the hold.
    return;
  }
  flushMove();
}

}  // namespace spruce
