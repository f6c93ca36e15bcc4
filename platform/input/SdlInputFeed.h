#pragma once
// Turns SDL's events into the game's input events, queued on Input at the
// real time of the frame they belong to. Positions become screen pixels with
// the origin at the bottom-left (SDL counts points from the top). The mouse's
// left button is the primary pointer and, on a machine without a touch
// screen, also touch 0; Escape and the device's back key are the back key.
// Minimising or leaving the window pauses the game, coming back resumes it,
// and closing it quits.
#include <map>

#include "platform/input/Input.h"
#include "platform/math/Math.h"

union SDL_Event;

namespace spruce {

class SdlInputFeed {
 public:
  struct Settings {
    bool mouseActsAsTouch = true;
  };

  SdlInputFeed(Input& input, Settings settings);

  // The window's size in screen points and its drawable size in pixels
  // (larger on HiDPI screens); events arrive in points.
  void setGeometry(Vec2 windowPoints, Vec2 drawablePixels);
  // Queues what `event` means for the game, stamped `time`.
  void handle(const SDL_Event& event, double time);

 private:
  Vec2 toPixels(double x, double y) const;
  void queue(InputEvent event, double time);
  void queuePointer(InputEventType type, TouchPhase phase, Vec2 at, double time);
  void windowState(bool minimised, bool focused, double time);
  int fingerId(long long finger, bool begin);

  Input& input_;
  Settings settings_;
  Vec2 window_{1.f}, drawable_{1.f};
  bool mouseHeld_ = false;
  bool mouseTouching_ = false;  // this press also began touch 0
  bool minimised_ = false, focused_ = true, paused_ = false;
  std::map<long long, int> fingers_;  // SDL finger id to the game's touch id
};

}  // namespace spruce
