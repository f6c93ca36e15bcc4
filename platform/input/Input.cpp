/*
 * Replays timed input events into the pointer, key and touch state that a frame reads. In the
 * Input phase beginFrame clears what lasts one frame, then the events now due pass through apply
 * in time order. apply resolves a named target to a position, offers the event to the capture and
 * only then changes the state. A captured gesture therefore never reaches the pointer or the
 * touches. Touches can drive the pointer too, through the primary touch.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"

namespace spruce {

namespace {
// Slack so that t = 1 lands on frame 60 of 1/60 s frames, whose summed time
// falls a rounding error short of 1.
constexpr double timeSlack = 1e-9;

bool finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
}  // namespace

void Input::queue(InputEvent event) {
  // Finds the place after events of equal time, so a down and an up both queued for t = 1 apply in
  // the order they were queued.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), event.t,
                             [](double t, const InputEvent& e) { return t < e.t; });
  pending_.insert(at, std::move(event));
}

void Input::queue(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) queue(e);
}

void Input::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Input) return;
  beginFrame();
  const double now = engine.time().unscaledTime;
  while (!pending_.empty() && pending_.front().t <= now + timeSlack) {
    // Taken off the queue before it is applied, so a callback that queues more events does not
    // disturb it. One queued with a time already due is applied in this same loop.
    InputEvent event = std::move(pending_.front());
    pending_.pop_front();
    apply(std::move(event), engine);
  }
}

void Input::beginFrame() {
  pointerDown_ = false;
  pointerUp_ = false;
  motion_ = Vec2(0.f);
  keysDown_.reset();
  keysUp_.reset();
  // An ended touch stays listed for the rest of the frame it ended in, so that its end can be
  // read, and goes here. Held keys and the held pointer carry over.
  std::erase_if(touches_, [](const TrackedTouch& t) { return finished(t.touch.phase); });
  for (TrackedTouch& t : touches_) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = Vec2(0.f);
    t.frameStart = t.touch.position;
  }
}

void Input::apply(InputEvent event, Engine& engine) {
  // The event now carries the time of the frame it takes effect in, not the one it was queued for.
  // The observer hears of it before its target is resolved, so it also gets events that are then
  // skipped.
  event.t = engine.time().unscaledTime;
  if (applied_) applied_(event);
  Vec2 position(static_cast<float>(event.x), static_cast<float>(event.y));
  if (event.hasPosition() && !event.at.empty()) {
    std::string error = "no target resolver is installed";
    const std::optional<Vec2> resolved = resolver_ ? resolver_(event.at, error) : std::nullopt;
    if (!resolved) {
      logError("input target \"", event.at, "\": ", error, "; ", inputEventTypeName(event.type), " event skipped");
      return;
    }
    position = *resolved;
  }
  if (captured(event, position)) return;
  switch (event.type) {
    case InputEventType::Down: pressPointer(position); break;
    case InputEventType::Move: pointerPosition_ = position; break;
    case InputEventType::Up: releasePointer(position); break;
    case InputEventType::Touch: applyTouch(event, position); break;
    case InputEventType::Key: applyKey(event); break;
    case InputEventType::Motion:
      motion_ += Vec2(static_cast<float>(event.dx), static_cast<float>(event.dy));
      break;
    case InputEventType::Pause: engine.setApplicationPaused(true); break;
    case InputEventType::Resume: engine.setApplicationPaused(false); break;
    case InputEventType::Quit: engine.requestQuit(); break;
  }
}

bool Input::captured(const InputEvent& event, Vec2 position) {
  const auto take = [&](GesturePhase phase) {
    capture_.handle(phase, position);
    return true;
  };
  // The claim matters only for opening a gesture. Once captured, moves and the release go to the
  // handler wherever they happen.
  const bool claims = capture_.claims && capture_.handle && capture_.claims(position);
  switch (event.type) {
    case InputEventType::Down:
      // A pointer already held keeps its gesture: a second down over a claiming area is not
      // captured.
      if (pointerHeld_ || mouseCaptured_ || !claims) return false;
      mouseCaptured_ = true;
      return take(GesturePhase::Press);
    case InputEventType::Move:
      return mouseCaptured_ && take(GesturePhase::Move);
    case InputEventType::Up:
      if (!mouseCaptured_) return false;
      mouseCaptured_ = false;
      return take(GesturePhase::Release);
    case InputEventType::Touch:
      if (capturedTouches_.count(event.id)) {
        if (finished(event.phase)) {
          // The id is forgotten before the handler runs, so the gesture already counts as closed
          // there.
          capturedTouches_.erase(event.id);
          return take(GesturePhase::Release);
        }
        return take(GesturePhase::Move);
      }
      // Only a touch that would press the pointer can open a captured gesture.
      if (event.phase != TouchPhase::Began || !claims || liveTouch(event.id) || pointerHeld_ ||
          !capturedTouches_.empty() || std::any_of(touches_.begin(), touches_.end(), [](const TrackedTouch& t) {
            return !finished(t.touch.phase);
          }))
        return false;
      capturedTouches_.insert(event.id);
      return take(GesturePhase::Press);
    default:
      return false;
  }
}

void Input::pressPointer(Vec2 position) {
  pointerPosition_ = position;
  // A press while held moves the pointer but does not report a second down. releasePointer mirrors
  // this, so an up without a press reports nothing.
  if (pointerHeld_) return;
  pointerHeld_ = true;
  pointerDown_ = true;
}

void Input::releasePointer(Vec2 position) {
  pointerPosition_ = position;
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  pointerUp_ = true;
}

void Input::applyKey(const InputEvent& event) {
  const std::size_t k = index(event.key);
  // A down while held is the keyboard repeating; an up without a down has nothing to release.
  if ((event.state == KeyState::Down) == keysHeld_[k]) return;
  // Only the held state lasts; the down and up marks are cleared next frame. A key tapped within
  // one frame ends it not held, with both marks set.
  keysHeld_[k] = event.state == KeyState::Down;
  (event.state == KeyState::Down ? keysDown_ : keysUp_)[k] = true;
}

Input::TrackedTouch* Input::liveTouch(int id) {
  // A touch that ended this frame may still be listed under the same id. Passing over it lets the
  // id begin again at once.
  for (TrackedTouch& t : touches_)
    if (t.touch.id == id && !finished(t.touch.phase)) return &t;
  return nullptr;
}

void Input::applyTouch(const InputEvent& event, Vec2 position) {
  // An ignored touch stays ignored until it lifts, even if the other touches end first. Its end
  // frees the id for a new touch.
  if (ignoredTouches_.count(event.id)) {
    if (finished(event.phase)) ignoredTouches_.erase(event.id);
    return;
  }
  TrackedTouch* tracked = liveTouch(event.id);
  if (event.phase == TouchPhase::Began) {
    if (tracked) {
      logWarning("touch ", event.id, " began again while down; event ignored");
      return;
    }
    // Worked out before the new touch is added, which would otherwise count itself.
    const bool anyDown = std::any_of(touches_.begin(), touches_.end(),
                                     [](const TrackedTouch& t) { return !finished(t.touch.phase); });
    if (anyDown && !multiTouch_) {
      ignoredTouches_.insert(event.id);
      return;
    }
    touches_.push_back({Touch{event.id, position, Vec2(0.f), TouchPhase::Began}, position});
    // Only a touch that begins with no other down becomes primary. If it lifts while a second one
    // stays, nothing takes over until a touch begins with none down.
    if (!anyDown) {
      primaryTouch_ = event.id;
      if (touchDrivesPointer_) pressPointer(position);
    }
    return;
  }
  if (!tracked) {
    logWarning("touch ", event.id, " ", touchPhaseName(event.phase), " without having begun; event ignored");
    return;
  }
  Touch& t = tracked->touch;
  t.position = position;
  // Measured from where the frame started, not from the last event: from 10, moves to 14 and then
  // 19 in one frame give 9, not 5.
  t.deltaPosition = position - tracked->frameStart;
  // A touch that began this frame reads Began until it ends.
  if (finished(event.phase) || (event.phase == TouchPhase::Moved && t.phase != TouchPhase::Began))
    t.phase = event.phase;
  if (primaryTouch_ != event.id) return;
  if (finished(event.phase)) {
    primaryTouch_.reset();
    if (touchDrivesPointer_) releasePointer(position);
  } else if (touchDrivesPointer_) {
    pointerPosition_ = position;
  }
}

const Touch& Input::touch(int index) const {
  // The index must be below this frame's touchCount, and the reference holds only until the touch
  // list next changes.
  assert(index >= 0 && index < touchCount() && "touch index out of range");
  return touches_[static_cast<std::size_t>(index)].touch;
}

void Input::setMultiTouch(bool enabled) {
  multiTouch_ = enabled;
  if (enabled) return;
  // Keep the touch acting as the pointer, or else the oldest one still down.
  const TrackedTouch* keep = nullptr;
  // The first touch still down is taken, then replaced by the primary one if that comes later in
  // the list.
  for (const TrackedTouch& t : touches_)
    if (!finished(t.touch.phase) && (!keep || t.touch.id == primaryTouch_)) keep = &t;
  const int keepId = keep ? keep->touch.id : -1;
  // Touches that just ended stay readable until the next frame. The others vanish without an end
  // phase, and their ids are ignored so that their later events do not log warnings.
  std::erase_if(touches_, [&](const TrackedTouch& t) {
    if (finished(t.touch.phase) || t.touch.id == keepId) return false;
    ignoredTouches_.insert(t.touch.id);
    return true;
  });
}

float Input::axis(const std::string& name) const {
  if (name == "Mouse X") return motionX();
  if (name == "Mouse Y") return motionY();
  // Names must match exactly; with asserts compiled out, an unknown one reads as no motion.
  assert(false && "unknown input axis");
  return 0.f;
}

}  // namespace spruce
