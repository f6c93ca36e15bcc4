/*
 * Turns SDL events into InputEvents and queues them in Input under the time the caller passes.
 * handle() picks the conversion by SDL event type, and positions end up in drawable pixels with
 * the origin at the bottom left, using the sizes last given to setGeometry. State kept between
 * calls drops repeated button changes, gives fingers small ids, and makes pause and resume
 * alternate.
 */
#include "platform/input/SdlInputFeed.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace spruce {

namespace {
// The ranges rely on SDL numbering letters, digits and F1 to F12 consecutively, as Key does:
// SDLK_c is 2 past SDLK_a and gives Key::C.
std::optional<Key> keyOf(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}
}  // namespace

SdlInputFeed::SdlInputFeed(Input& input, Settings settings) : input_(input), settings_(settings) {}

void SdlInputFeed::setGeometry(Vec2 windowPoints, Vec2 drawablePixels) {
  // At least 1 each way, so a window reported with size 0 cannot cause a division by zero in the
  // scale.
  window_ = glm::max(windowPoints, Vec2(1.f));
  drawable_ = glm::max(drawablePixels, Vec2(1.f));
}

// SDL counts y downwards from the top. With an 800x600 window and a 1600x1200 drawable, (100, 50)
// becomes (200, 1100).
Vec2 SdlInputFeed::toPixels(double x, double y) const {
  const Vec2 scale = drawable_ / window_;
  return {static_cast<float>(x) * scale.x, (window_.y - static_cast<float>(y)) * scale.y};
}

void SdlInputFeed::queue(InputEvent event, double time) {
  event.t = time;
  input_.queue(std::move(event));
}

void SdlInputFeed::queuePointer(InputEventType type, TouchPhase phase, Vec2 at, double time) {
  InputEvent e;
  e.type = type;
  e.phase = phase;
  e.x = at.x;
  e.y = at.y;
  queue(e, time);
}

void SdlInputFeed::windowState(bool minimised, bool focused, double time) {
  minimised_ = minimised;
  focused_ = focused;
  // Either cause pauses, and only a change of the combined state is queued. Losing focus and then
  // being minimised gives one Pause; being restored gives nothing until focus returns too.
  const bool paused = minimised_ || !focused_;
  if (paused == paused_) return;
  paused_ = paused;
  InputEvent e;
  e.type = paused ? InputEventType::Pause : InputEventType::Resume;
  queue(e, time);
}

int SdlInputFeed::fingerId(long long finger, bool begin) {
  // A move or lift of a finger with no recorded press gives -1, which handle() drops. A second
  // press of a held finger keeps its id.
  if (auto found = fingers_.find(finger); found != fingers_.end() || !begin)
    return found == fingers_.end() ? -1 : found->second;
  // The lowest id no finger holds, as touch screens number them.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& held) { return held.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

void SdlInputFeed::handle(const SDL_Event& event, double time) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens make mouse events of their own; the finger events already tell.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseHeld_) return;
      mouseHeld_ = down;
      const Vec2 at = toPixels(event.button.x, event.button.y);
      queuePointer(down ? InputEventType::Down : InputEventType::Up, TouchPhase::Began, at, time);
      // Decided at the press and kept until the release, so a touch that began also ends even if a
      // touch device appears meanwhile. Such touches carry the default id 0.
      if (down) mouseTouching_ = settings_.mouseActsAsTouch && SDL_GetNumTouchDevices() == 0;
      if (mouseTouching_) queuePointer(InputEventType::Touch, down ? TouchPhase::Began : TouchPhase::Ended, at, time);
      // Cleared only now, because the line above needs it to send the Ended touch.
      if (!down) mouseTouching_ = false;
      return;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      const Vec2 at = toPixels(event.motion.x, event.motion.y);
      queuePointer(InputEventType::Move, TouchPhase::Began, at, time);
      if (mouseTouching_) queuePointer(InputEventType::Touch, TouchPhase::Moved, at, time);
      // Relative motion is scaled but not shifted by the origin; only the sign of y flips. At
      // scale 2, a yrel of -3 gives a dy of 6.
      const Vec2 scale = drawable_ / window_;
      InputEvent motion;
      motion.type = InputEventType::Motion;
      motion.dx = static_cast<float>(event.motion.xrel) * scale.x;
      motion.dy = static_cast<float>(-event.motion.yrel) * scale.y;
      queue(motion, time);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL can make finger events from the mouse; the mouse cases already report those.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const bool begin = event.type == SDL_FINGERDOWN;
      const int id = fingerId(event.tfinger.fingerId, begin);
      if (id < 0) return;
      InputEvent e;
      e.type = InputEventType::Touch;
      e.id = id;
      e.phase = begin ? TouchPhase::Began : event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
      // Finger coordinates run from 0 to 1 across the window, so they scale by the drawable size
      // directly: y 0.25 at height 1200 gives 900.
      const Vec2 at{event.tfinger.x * drawable_.x, (1.f - event.tfinger.y) * drawable_.y};
      e.x = at.x;
      e.y = at.y;
      queue(e, time);
      // Frees the id for the next finger, after the Ended event has used it.
      if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key repeats its down event; only the first press counts.
      if (event.key.repeat) return;
      const std::optional<Key> key = keyOf(event.key.keysym.sym);
      if (!key) return;
      InputEvent e;
      e.type = InputEventType::Key;
      e.key = *key;
      e.state = event.type == SDL_KEYDOWN ? KeyState::Down : KeyState::Up;
      queue(e, time);
      return;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // Each of these events changes one of the two conditions and passes the other on as it was
        // last stored.
        case SDL_WINDOWEVENT_MINIMIZED: windowState(true, focused_, time); return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: windowState(false, focused_, time); return;
        case SDL_WINDOWEVENT_FOCUS_LOST: windowState(minimised_, false, time); return;
        case SDL_WINDOWEVENT_FOCUS_GAINED: windowState(minimised_, true, time); return;
        default: return;
      }
    // Closing the only window also ends in this.
    case SDL_QUIT: {
      InputEvent e;
      e.type = InputEventType::Quit;
      queue(e, time);
      return;
    }
    // Going to the background counts as being minimised, so it pauses by the same path.
    case SDL_APP_WILLENTERBACKGROUND: windowState(true, focused_, time); return;
    case SDL_APP_DIDENTERFOREGROUND: windowState(false, focused_, time); return;
    default: return;
  }
}

}  // namespace spruce
