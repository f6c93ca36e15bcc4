/*
 * Steps each enabled animator once per frame, in the AfterUpdate phase: a matching transition may
 * change the state, otherwise the clock advances, and then the clip's tracks are sampled and
 * written to their target transforms. States, parameters and transitions refer to one another by
 * index into vectors that are only appended to, so stored indices stay valid. Every change of
 * state goes through enter(), which resets the clock and marks the targets stale; pose() looks
 * them up again when it next runs.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace spruce {

namespace {
// currentState() returns a reference, so the case without a state needs a string that outlives the
// call.
const std::string kNoState;
}  // namespace

int Animator::stateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::parameterIndex(const std::string& name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::addState(std::string name, std::shared_ptr<AnimationClip> clip) {
  assert(!hasState(name) && "state names are unique");
  states_.push_back({std::move(name), std::move(clip), {}});
  // A negative index means unset, here as in current_.
  if (defaultState_ < 0) defaultState_ = 0;
  // An animator enabled before it had states starts in the first one.
  if (current_ < 0 && isActiveAndEnabled()) enter(defaultState_);
}

void Animator::setDefaultState(const std::string& name) {
  defaultState_ = stateIndex(name);
  assert(defaultState_ >= 0 && "unknown state");
}

void Animator::addTransition(const std::string& from, const std::string& to, const std::string& parameter,
                             bool value) {
  const int source = stateIndex(from), target = stateIndex(to);
  assert(source >= 0 && target >= 0 && "transition between unknown states");
  // Declares a new parameter as false before its index is stored. A transition that waits for
  // false on it therefore fires on the first step in its source state, unless the parameter is set
  // before then.
  addBool(parameter);
  states_[static_cast<std::size_t>(source)].transitions.push_back({target, parameterIndex(parameter), value});
}

void Animator::addBool(const std::string& name, bool initial) {
  // An existing parameter keeps its value: addBool(name, true) after a transition has already
  // declared the name leaves it false.
  if (!hasParameter(name)) parameters_.push_back({name, initial});
}

void Animator::setBool(const std::string& name, bool value) {
  const int i = parameterIndex(name);
  if (i < 0) {
    logWarning("animator on '", gameObject().name(), "' has no parameter '", name, "'");
    return;
  }
  parameters_[static_cast<std::size_t>(i)].value = value;
}

bool Animator::getBool(const std::string& name) const {
  const int i = parameterIndex(name);
  if (i < 0) {
    logWarning("animator on '", gameObject().name(), "' has no parameter '", name, "'");
    return false;
  }
  return parameters_[static_cast<std::size_t>(i)].value;
}

const std::string& Animator::currentState() const {
  return current_ < 0 ? kNoState : states_[static_cast<std::size_t>(current_)].name;
}

void Animator::play(const std::string& state) {
  const int i = stateIndex(state);
  if (i < 0) {
    logWarning("animator on '", gameObject().name(), "' has no state '", state, "'");
    return;
  }
  enter(i);
}

void Animator::enter(int state) {
  current_ = state;
  time_ = 0.f;
  // The targets belong to the clip of the state being left. Looking them up waits for pose(), so
  // children attached between entering and posing are still found.
  targetsResolved_ = false;
}

void Animator::resolveTargets() {
  // Set before the lookup and whatever its result, so a missing object is logged once per entry
  // into the state, not on every step.
  targetsResolved_ = true;
  targets_.clear();
  const AnimationClip* clip = states_[static_cast<std::size_t>(current_)].clip.get();
  if (!clip) return;
  for (const AnimationTrack& track : clip->tracks()) {
    Transform* t = track.path.empty() ? &transform() : transform().find(track.path);
    if (!t)
      logWarning("animator on '", gameObject().name(), "': clip '", clip->name(), "' finds no object at '",
                 track.path, "'");
    // A track without an object still takes a slot, because pose() pairs targets and tracks by
    // index.
    targets_.emplace_back(t ? &t->gameObject() : nullptr);
  }
}

void Animator::step(float seconds) {
  if (current_ < 0) return;
  bool moved = false;
  // A transition does not reset its parameter. If the entered state has a transition on the same
  // value, that one fires on the next step, not in this loop.
  for (const Transition& tr : states_[static_cast<std::size_t>(current_)].transitions) {
    if (parameters_[static_cast<std::size_t>(tr.parameter)].value == tr.value) {
      enter(tr.to);
      moved = true;
      break;
    }
  }
  // A state just entered shows its first pose this step.
  if (!moved) time_ += seconds;
  pose();
}

void Animator::pose() {
  if (!targetsResolved_) resolveTargets();
  const AnimationClip* clip = states_[static_cast<std::size_t>(current_)].clip.get();
  if (!clip) return;
  const float t = clip->localTime(time_);
  const auto& tracks = clip->tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    GameObject* target = targets_[i].get();
    // sample() needs at least one key, so a track without keys leaves its property alone.
    if (!target || tracks[i].keys.empty()) continue;
    const Vec3 value = tracks[i].sample(t);
    Transform& tf = target->transform();
    switch (tracks[i].property) {
      case AnimatedProperty::LocalPosition: tf.setLocalPosition(value); break;
      case AnimatedProperty::LocalEulerAngles: tf.setLocalEulerAngles(value); break;
      case AnimatedProperty::LocalScale: tf.setLocalScale(value); break;
    }
  }
}

void Animator::onEnable() {
  Engine::current().system<AnimatorSystem>().animators_.push_back(this);
  if (defaultState_ >= 0) enter(defaultState_);
}

void Animator::onDisable() {
  // Unlike onEnable(), this accepts that the system may not exist.
  if (auto* system = Engine::current().findSystem<AnimatorSystem>()) std::erase(system->animators_, this);
}

void AnimatorSystem::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::AfterUpdate) return;
  const auto seconds = static_cast<float>(engine.time().deltaTime);
  for (Animator* a : animators_) a->step(seconds);
}

}  // namespace spruce
