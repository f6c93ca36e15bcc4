#pragma once
// A small state machine of clips. Each state plays one clip (or holds still);
// a transition leaves a state when a boolean parameter takes a given value.
// Enabling the animator starts its default state from the beginning; while
// disabled it leaves every transform where it is.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/AnimationClip.h"

namespace spruce {

class GameObject;

class Animator : public Behaviour {
 public:
  // The first state added is the default one. A state without a clip moves nothing.
  void addState(std::string name, std::shared_ptr<AnimationClip> clip = nullptr);
  void setDefaultState(const std::string& name);
  // Checked in the order added; at most one fires per step.
  void addTransition(const std::string& from, const std::string& to, const std::string& parameter, bool value = true);
  bool hasState(const std::string& name) const { return stateIndex(name) >= 0; }

  // Parameters are declared here or by the transitions that test them.
  void addBool(const std::string& name, bool initial = false);
  bool hasParameter(const std::string& name) const { return parameterIndex(name) >= 0; }
  // An unknown parameter is logged; set changes nothing and get reads false.
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;

  // Empty before any state exists.
  const std::string& currentState() const;
  // Seconds spent in the current state while enabled.
  float stateTime() const { return time_; }
  // Jumps to a state and starts its clip from the beginning.
  void play(const std::string& state);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimatorSystem;
  struct Transition {
    int to;
    int parameter;
    bool value;
  };
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    std::vector<Transition> transitions;
  };
  struct Parameter {
    std::string name;
    bool value;
  };

  int stateIndex(const std::string& name) const;
  int parameterIndex(const std::string& name) const;
  // One step of `seconds`: fire a transition, advance, pose the targets.
  void step(float seconds);
  void enter(int state);
  void resolveTargets();
  void pose();

  std::vector<State> states_;
  std::vector<Parameter> parameters_;
  int defaultState_ = -1;
  int current_ = -1;
  float time_ = 0.f;
  bool targetsResolved_ = false;
  std::vector<Ref<GameObject>> targets_;  // one per track of the current clip
};

// Steps every enabled animator after the update hooks, in scaled time.
class AnimatorSystem : public EngineSystem {
 public:
  void onPhase(FramePhase phase, Engine& engine) override;

 private:
  friend class Animator;
  std::vector<Animator*> animators_;
};

}  // namespace spruce
