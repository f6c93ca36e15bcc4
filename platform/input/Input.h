#pragma once
// The game's input for one frame: the primary pointer, touches, pointer motion
// and keys. Events are queued with the real time they happen at (live feeds
// use the current time, scripted files their own); each frame, in the input
// phase, every event whose time has come is applied in order, so a press and a
// release within one frame are both seen.
//
// The primary pointer is the left mouse button; on a touch screen the first
// touch acts as it too (see setTouchDrivesPointer).
#include <bitset>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/TargetResolver.h"
#include "platform/math/Math.h"

namespace spruce {

enum class GesturePhase { Press, Move, Release };

// Something drawn over the game (an ad, a consent form) can take the pointer
// gestures that start on it: `claims` says whether a press at a point is its,
// and every event of a claimed gesture goes to `handle` instead of the game.
struct PointerCapture {
  std::function<bool(Vec2)> claims;
  std::function<void(GesturePhase, Vec2)> handle;
};

struct Touch {
  int id = 0;
  Vec2 position{0.f};       // screen pixels, origin bottom-left
  Vec2 deltaPosition{0.f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input : public EngineSystem {
 public:
  void onPhase(FramePhase phase, Engine& engine) override;

  // Applied in the first frame whose real time is at or after event.t; events
  // with equal times keep their queue order. Main thread only.
  void queue(InputEvent event);
  void queue(const std::vector<InputEvent>& events);
  std::size_t pendingCount() const { return pending_.size(); }

  // One capture at a time; an empty one removes it.
  void setPointerCapture(PointerCapture capture) { capture_ = std::move(capture); }
  // Installed by the app: turns "at" targets into screen points when applied.
  void setTargetResolver(TargetResolver resolver) { resolver_ = std::move(resolver); }
  // Called with every event as it is applied, its t set to the real time of
  // that frame (the recorder listens here). One listener at a time.
  void setAppliedListener(std::function<void(const InputEvent&)> listener) { applied_ = std::move(listener); }
  bool hasAppliedListener() const { return static_cast<bool>(applied_); }

  // Primary pointer.
  bool pointerDown() const { return pointerDown_; }  // went down this frame
  bool pointerUp() const { return pointerUp_; }      // went up this frame
  bool pointerHeld() const { return pointerHeld_; }
  Vec2 pointerPosition() const { return pointerPosition_; }

  // Touches in the order they began. Ended and cancelled touches are listed
  // for the one frame they end in.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const;
  // Off: only the first touch counts; touches that begin while it is down are
  // ignored until they end. Turning it off drops every touch but the first.
  void setMultiTouch(bool enabled);
  bool multiTouch() const { return multiTouch_; }
  // On (the default): the first touch also presses, moves and releases the
  // primary pointer.
  void setTouchDrivesPointer(bool drives) { touchDrivesPointer_ = drives; }
  bool touchDrivesPointer() const { return touchDrivesPointer_; }

  // Pointer motion this frame, summed over its motion events.
  float motionX() const { return motion_.x; }
  float motionY() const { return motion_.y; }
  // The same by axis name: "Mouse X" or "Mouse Y".
  float axis(const std::string& name) const;

  bool keyDown(Key key) const { return keysDown_[index(key)]; }  // went down this frame
  bool keyUp(Key key) const { return keysUp_[index(key)]; }      // went up this frame
  bool keyHeld(Key key) const { return keysHeld_[index(key)]; }
  // The device's back key was released this frame.
  bool backKeyUp() const { return keyUp(Key::Escape); }

 private:
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  void beginFrame();
  void apply(InputEvent event, Engine& engine);
  void applyKey(const InputEvent& event);
  void applyTouch(const InputEvent& event, Vec2 position);
  // True when the capture took the event.
  bool captured(const InputEvent& event, Vec2 position);
  void pressPointer(Vec2 position);
  void releasePointer(Vec2 position);
  struct TrackedTouch {
    Touch touch;
    Vec2 frameStart{0.f};  // where it was when this frame began
  };
  // The touch with this id that has not ended, if any.
  TrackedTouch* liveTouch(int id);

  std::deque<InputEvent> pending_;
  TargetResolver resolver_;
  PointerCapture capture_;
  bool mouseCaptured_ = false;
  std::set<int> capturedTouches_;
  std::function<void(const InputEvent&)> applied_;

  bool pointerDown_ = false;
  bool pointerUp_ = false;
  bool pointerHeld_ = false;
  Vec2 pointerPosition_{0.f};

  std::vector<TrackedTouch> touches_;
  std::optional<int> primaryTouch_;    // id of the touch acting as the primary pointer
  std::set<int> ignoredTouches_;       // touches dropped while multi-touch is off
  bool multiTouch_ = true;
  bool touchDrivesPointer_ = true;

  Vec2 motion_{0.f};

  std::bitset<keyCount> keysDown_;
  std::bitset<keyCount> keysUp_;
  std::bitset<keyCount> keysHeld_;
};

}  // namespace spruce
