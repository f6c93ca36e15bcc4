/*
 * Advances a vector of tween states once a frame and writes their eased values to transforms or
 * setters. A factory call appends a state and returns a handle that finds it again by id, so the
 * state may move or be erased under the handle. step() waits out the delay, begin() captures the
 * start value, apply() writes the current value and finish() lands the last one. Ending a tween
 * only marks it; onPhase() erases the marked states after its pass, so indices hold while
 * callbacks run.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spruce {

template <class Edit>
Tween& Tween::edit(Edit edit) {
  // Looked up on every call, since a pointer kept in the handle would dangle once the vector grows
  // or erases. A default-made handle has no system and skips the edit.
  if (auto* s = system_ ? system_->find(id_) : nullptr) edit(*s);
  return *this;
}

Tween& Tween::ease(Ease ease) {
  return edit([&](auto& s) { s.ease = ease; });
}

Tween& Tween::delay(float seconds) {
  assert(seconds >= 0.f);
  return edit([&](auto& s) { s.delay = seconds; });
}

Tween& Tween::loops(int count, LoopType type) {
  assert(count >= 1 || count == -1);
  return edit([&](auto& s) {
    s.loops = count;
    s.loopType = type;
  });
}

Tween& Tween::onComplete(std::function<void()> callback) {
  return edit([&](auto& s) { s.onComplete = std::move(callback); });
}

void Tween::kill(bool complete) {
  if (system_) system_->kill(id_, complete);
}

bool Tween::isActive() const {
  const auto* s = system_ ? system_->find(id_) : nullptr;
  // A tween whose owner was destroyed stays alive until its next step ends it, so the owner is
  // checked here too.
  return s && (!s->hasOwner || s->owner);
}

TweenSystem::State& TweenSystem::add(Property property, GameObject* owner, float seconds) {
  assert(seconds >= 0.f);
  // This reference holds only until the next add, so callers fill in the state and take the handle
  // at once.
  State& s = tweens_.emplace_back();
  // Ids only grow and states are only appended, which keeps the vector sorted for indexOf().
  s.id = nextId_++;
  s.owner = Ref<GameObject>(owner);
  s.hasOwner = owner != nullptr;
  s.property = property;
  s.duration = seconds;
  s.createdFrame = Engine::current().time().frameCount;
  return s;
}

Tween TweenSystem::moveTo(Transform& target, const Vec3& position, float seconds) {
  State& s = add(Property::Position, &target.gameObject(), seconds);
  s.to = position;
  return handle(s);
}

Tween TweenSystem::moveLocal(Transform& target, const Vec3& localPosition, float seconds) {
  State& s = add(Property::LocalPosition, &target.gameObject(), seconds);
  s.to = localPosition;
  return handle(s);
}

Tween TweenSystem::moveAxis(Property property, Transform& target, int axis, float value, float seconds) {
  State& s = add(property, &target.gameObject(), seconds);
  // The target of a single axis sits in to.x whichever axis it is; `axis` picks the component that
  // begin() reads and apply() writes.
  s.axis = static_cast<std::uint8_t>(axis);
  s.to.x = value;
  return handle(s);
}

Tween TweenSystem::moveX(Transform& target, float x, float seconds) {
  return moveAxis(Property::PositionAxis, target, 0, x, seconds);
}
Tween TweenSystem::moveY(Transform& target, float y, float seconds) {
  return moveAxis(Property::PositionAxis, target, 1, y, seconds);
}
Tween TweenSystem::moveZ(Transform& target, float z, float seconds) {
  return moveAxis(Property::PositionAxis, target, 2, z, seconds);
}
Tween TweenSystem::moveLocalX(Transform& target, float x, float seconds) {
  return moveAxis(Property::LocalPositionAxis, target, 0, x, seconds);
}
Tween TweenSystem::moveLocalY(Transform& target, float y, float seconds) {
  return moveAxis(Property::LocalPositionAxis, target, 1, y, seconds);
}
Tween TweenSystem::moveLocalZ(Transform& target, float z, float seconds) {
  return moveAxis(Property::LocalPositionAxis, target, 2, z, seconds);
}

Tween TweenSystem::rotateTo(Transform& target, const Vec3& eulerDegrees, float seconds) {
  State& s = add(Property::Euler, &target.gameObject(), seconds);
  s.to = eulerDegrees;
  return handle(s);
}

Tween TweenSystem::rotateLocalTo(Transform& target, const Vec3& eulerDegrees, float seconds) {
  State& s = add(Property::LocalEuler, &target.gameObject(), seconds);
  s.to = eulerDegrees;
  return handle(s);
}

Tween TweenSystem::rotateTo(Transform& target, const Quat& rotation, float seconds) {
  State& s = add(Property::Rotation, &target.gameObject(), seconds);
  s.toRotation = glm::normalize(rotation);
  return handle(s);
}

Tween TweenSystem::rotateLocalTo(Transform& target, const Quat& rotation, float seconds) {
  State& s = add(Property::LocalRotation, &target.gameObject(), seconds);
  s.toRotation = glm::normalize(rotation);
  return handle(s);
}

Tween TweenSystem::scaleTo(Transform& target, float scale, float seconds) {
  return scaleTo(target, Vec3(scale), seconds);
}

Tween TweenSystem::scaleTo(Transform& target, const Vec3& scale, float seconds) {
  State& s = add(Property::LocalScale, &target.gameObject(), seconds);
  s.to = scale;
  return handle(s);
}

Tween TweenSystem::tweenFloat(float from, float to, float seconds, std::function<void(float)> setter,
                              GameObject* owner) {
  assert(setter);
  State& s = add(Property::Value, owner, seconds);
  // The start is fixed here because begin() reads nothing for a value tween.
  s.from.x = from;
  s.to.x = to;
  s.setter = std::make_unique<const std::function<void(float)>>(std::move(setter));
  return handle(s);
}

void TweenSystem::killAll() {
  for (State& s : tweens_)
    if (s.alive) end(s);
}

void TweenSystem::killTweensOf(const Transform& target, bool complete) {
  const GameObject* object = &target.gameObject();
  // Tweens that completion callbacks start here are left running.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Fetched anew on each turn, because finish() can run a callback that grows the vector and
    // invalidates references.
    State& s = tweens_[i];
    if (!s.alive || s.owner.get() != object) continue;
    if (complete)
      finish(i, s.owner.get());
    else
      end(s);
  }
}

std::size_t TweenSystem::indexOf(std::uint64_t id) const {
  // An erased id lands on the next higher one or the end and fails the equality test: with ids 3,
  // 5 and 8, a search for 4 stops at 5 and returns npos.
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const State& s, std::uint64_t key) { return s.id < key; });
  return it != tweens_.end() && it->id == id ? static_cast<std::size_t>(it - tweens_.begin()) : npos;
}

TweenSystem::State* TweenSystem::find(std::uint64_t id) {
  const std::size_t i = indexOf(id);
  return i != npos && tweens_[i].alive ? &tweens_[i] : nullptr;
}

void TweenSystem::kill(std::uint64_t id, bool complete) {
  const std::size_t i = indexOf(id);
  if (i == npos || !tweens_[i].alive) return;
  State& s = tweens_[i];
  GameObject* owner = s.owner.get();
  // Completing needs a target to write to, so a tween whose owner is gone is only ended and its
  // callback does not run.
  if (complete && (owner || !s.hasOwner))
    finish(i, owner);
  else
    end(s);
}

void TweenSystem::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::AfterSequences) return;
  const Time& time = engine.time();
  // An index loop: callbacks may append tweens, which then step in this pass.
  for (std::size_t i = 0; i < tweens_.size(); ++i) step(i, time);
  if (ended_ > 0) {
    // Erased only after the pass, because an earlier erase would shift the indices that step() and
    // finish() work with. The remaining states keep their order, so they stay sorted by id.
    std::erase_if(tweens_, [](const State& s) { return !s.alive; });
    ended_ = 0;
  }
}

void TweenSystem::step(std::size_t index, const Time& time) {
  State& s = tweens_[index];
  if (!s.alive) return;
  GameObject* owner = s.owner.get();
  if (s.hasOwner && !owner) {
    end(s);
    return;
  }
  // No time is added in the frame of creation, whose delta covers time before the tween existed.
  if (s.createdFrame != time.frameCount) s.elapsed += time.deltaTime;
  if (!s.started) {
    if (s.elapsed < s.delay) return;
    begin(s, owner);
  }
  // Time beyond the delay counts as played, so no part of a frame is lost: delay 0.5 and elapsed
  // 0.6 start the motion 0.1 seconds in.
  const double played = s.elapsed - s.delay;
  const bool endless = s.loops < 0;
  // The total covers all loops. With a zero duration it is 0, so a finite instant tween finishes
  // here and never reaches the division below.
  if (!endless && played >= static_cast<double>(s.duration) * s.loops) {
    finish(index, owner);
    return;
  }
  if (s.duration <= 0.f) {  // endless and instant: it holds the end value
    apply(index, owner, 1.f);
    return;
  }
  // Whole cycles give the loop and the fraction its progress. With duration 2, played 5 is loop 2
  // at 0.5, forwards; played 3.5 is loop 1 at 0.75, so a yoyo eases 0.25 instead.
  const double cycles = played / s.duration;
  const double whole = std::floor(cycles);
  const float t = static_cast<float>(cycles - whole);
  const bool backwards = s.loopType == LoopType::Yoyo && static_cast<long>(whole) % 2 == 1;
  // Flipping t before easing makes the way back retrace the way out, rather than ease afresh from
  // the far end.
  apply(index, owner, evaluateEase(s.ease, backwards ? 1.f - t : t));
}

void TweenSystem::begin(State& s, GameObject* owner) {
  s.started = true;
  // Must come before the owner is dereferenced, as a value tween may have none.
  if (s.property == Property::Value) return;
  const Transform& t = owner->transform();
  switch (s.property) {
    case Property::Position: s.from = t.position(); break;
    case Property::LocalPosition: s.from = t.localPosition(); break;
    case Property::PositionAxis: s.from.x = t.position()[s.axis]; break;
    case Property::LocalPositionAxis: s.from.x = t.localPosition()[s.axis]; break;
    case Property::Euler: s.from = t.eulerAngles(); break;
    case Property::LocalEuler: s.from = t.localEulerAngles(); break;
    case Property::Rotation: s.fromRotation = t.rotation(); break;
    case Property::LocalRotation: s.fromRotation = t.localRotation(); break;
    case Property::LocalScale: s.from = t.localScale(); break;
    case Property::Value: break;
  }
}

void TweenSystem::apply(std::size_t index, GameObject* owner, float e) {
  State& s = tweens_[index];
  if (s.property == Property::Value) {
    const std::function<void(float)>& setter = *s.setter;
    // The setter may start tweens and reallocate the vector, so `s` must not be used after this
    // call.
    setter(glm::mix(s.from.x, s.to.x, e));
    return;
  }
  Transform& t = owner->transform();
  // glm::mix is exact at both ends; angles and arcs are not, so the ends are picked.
  const auto euler = [&] { return e == 1.f ? s.to : lerpEulerShortest(s.from, s.to, e); };
  const auto arc = [&] {
    // Only the exact ends are picked; overshooting curves pass values below 0 or above 1 on to
    // slerp.
    return e == 0.f ? s.fromRotation : e == 1.f ? s.toRotation : glm::slerp(s.fromRotation, s.toRotation, e);
  };
  switch (s.property) {
    case Property::Position: t.setPosition(glm::mix(s.from, s.to, e)); break;
    case Property::LocalPosition: t.setLocalPosition(glm::mix(s.from, s.to, e)); break;
    case Property::PositionAxis: {
      // Read afresh on each step, so whatever else moved the other two axes is kept.
      Vec3 p = t.position();
      p[s.axis] = glm::mix(s.from.x, s.to.x, e);
      t.setPosition(p);
      break;
    }
    case Property::LocalPositionAxis: {
      Vec3 p = t.localPosition();
      p[s.axis] = glm::mix(s.from.x, s.to.x, e);
      t.setLocalPosition(p);
      break;
    }
    case Property::Euler: t.setRotation(quatFromEuler(euler())); break;
    case Property::LocalEuler: t.setLocalRotation(quatFromEuler(euler())); break;
    case Property::Rotation: t.setRotation(arc()); break;
    case Property::LocalRotation: t.setLocalRotation(arc()); break;
    case Property::LocalScale: t.setLocalScale(glm::mix(s.from, s.to, e)); break;
    case Property::Value: break;
  }
}

void TweenSystem::finish(std::size_t index, GameObject* owner) {
  State& s = tweens_[index];
  // Reached when a tween is completed during its delay: an even yoyo lands on the start value,
  // which must be read first.
  if (!s.started) begin(s, owner);
  // Ended first, so that a setter killing it again while it lands does nothing.
  end(s);
  // An even yoyo count ends on the way back: 2 loops land on the start value, 3 on the end value.
  // An endless tween that is killed with completion lands on the end value.
  const bool endsAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  // Moved to a local before apply(), whose setter may grow the vector and leave `s` dangling.
  const auto callback = std::move(s.onComplete);
  apply(index, owner, endsAtStart ? 0.f : 1.f);
  if (callback) callback();
}

void TweenSystem::end(State& s) {
  s.alive = false;
  // Callers check that the tween is alive first; ending it twice would count it twice and make
  // activeCount() too low.
  ++ended_;
}

}  // namespace spruce
