#pragma once
// Tweens drive a property of a transform, or any float, from its value at the
// start to an end value over scaled time. They advance once a frame, after the
// timed sequences, in creation order; a tween started while they advance (from a
// completion callback, say) takes its first step in the same pass.
//
// A tween made during a frame counts time from the next frame on. Its start value
// is read when its delay is over, so a chain picks up where the last tween left.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace spruce {

class TweenSystem;

enum class LoopType {
  Restart,  // every loop jumps back to the start value
  Yoyo,     // every other loop plays backwards
};

// Handle to one tween. It outlives the tween: calls on an ended tween do nothing.
class Tween {
 public:
  Tween() = default;

  Tween& ease(Ease ease);
  // Scaled seconds to wait before reading the start value and moving.
  Tween& delay(float seconds);
  // Plays in all, so a yoyo there and back is 2; -1 loops until killed.
  Tween& loops(int count, LoopType type = LoopType::Restart);
  // Runs once, after the last loop; not when the tween is killed without
  // completing or its target is destroyed.
  Tween& onComplete(std::function<void()> callback);
  // With `complete`, first jumps to the final value and runs the completion callback.
  void kill(bool complete = false);
  // Running, or waiting for its delay, with its target still there.
  bool isActive() const;

 private:
  friend class TweenSystem;
  Tween(TweenSystem& system, std::uint64_t id) : system_(&system), id_(id) {}
  // Applies `edit` to the tween's state while it is alive.
  template <class Edit>
  Tween& edit(Edit edit);

  TweenSystem* system_ = nullptr;
  std::uint64_t id_ = 0;
};

class TweenSystem : public EngineSystem {
 public:
  // World position.
  Tween moveTo(Transform& target, const Vec3& position, float seconds);
  Tween moveLocal(Transform& target, const Vec3& localPosition, float seconds);
  // One world axis; the other two stay free for anything else to move.
  Tween moveX(Transform& target, float x, float seconds);
  Tween moveY(Transform& target, float y, float seconds);
  Tween moveZ(Transform& target, float z, float seconds);
  // One local axis.
  Tween moveLocalX(Transform& target, float x, float seconds);
  Tween moveLocalY(Transform& target, float y, float seconds);
  Tween moveLocalZ(Transform& target, float z, float seconds);
  // Turns each Euler angle (degrees) the shortest way round to its target.
  Tween rotateTo(Transform& target, const Vec3& eulerDegrees, float seconds);
  Tween rotateLocalTo(Transform& target, const Vec3& eulerDegrees, float seconds);
  // Turns along the shortest arc.
  Tween rotateTo(Transform& target, const Quat& rotation, float seconds);
  Tween rotateLocalTo(Transform& target, const Quat& rotation, float seconds);
  // Local scale.
  Tween scaleTo(Transform& target, float scale, float seconds);
  Tween scaleTo(Transform& target, const Vec3& scale, float seconds);
  // Calls `setter` with a value running from `from` to `to`. With an `owner`,
  // the tween ends quietly once that object is destroyed.
  Tween tweenFloat(float from, float to, float seconds, std::function<void(float)> setter,
                   GameObject* owner = nullptr);

  // Ends every tween where it stands; no completion callback runs.
  void killAll();
  // Ends the tweens of `target`'s object (its transform's and those it owns).
  void killTweensOf(const Transform& target, bool complete = false);
  std::size_t activeCount() const { return tweens_.size() - ended_; }

  void onPhase(FramePhase phase, Engine& engine) override;

 private:
  friend class Tween;

  enum class Property : std::uint8_t {
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    Euler,
    LocalEuler,
    Rotation,
    LocalRotation,
    LocalScale,
    Value,
  };

  // Kept by value in one vector, in creation order (so sorted by id).
  struct State {
    std::uint64_t id = 0;
    Ref<GameObject> owner;
    bool hasOwner = false;  // tells a destroyed owner from none
    bool started = false;
    bool alive = true;
    Property property = Property::Value;
    std::uint8_t axis = 0;
    Ease ease = defaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    long createdFrame = 0;
    float delay = 0.f;
    float duration = 0.f;
    double elapsed = 0.0;  // including the delay
    Vec3 from{0.f};        // positions, Euler angles, scales; a single axis or value uses x
    Vec3 to{0.f};
    Quat fromRotation{1.f, 0.f, 0.f, 0.f};
    Quat toRotation{1.f, 0.f, 0.f, 0.f};
    // Boxed so that a setter that starts tweens, and so grows the vector, is
    // not moved while it runs.
    std::unique_ptr<const std::function<void(float)>> setter;
    std::function<void()> onComplete;
  };

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  State& add(Property property, GameObject* owner, float seconds);
  Tween handle(const State& s) { return Tween(*this, s.id); }
  Tween moveAxis(Property property, Transform& target, int axis, float value, float seconds);
  std::size_t indexOf(std::uint64_t id) const;
  // The live tween with this id, or null.
  State* find(std::uint64_t id);

  void step(std::size_t index, const Time& time);
  void begin(State& s, GameObject* owner);
  // Sets the property at eased progress `e`, exact at 0 and 1.
  void apply(std::size_t index, GameObject* owner, float e);
  // Ends the tween on its final value and runs its callback.
  void finish(std::size_t index, GameObject* owner);
  void end(State& s);
  void kill(std::uint64_t id, bool complete);

  std::vector<State> tweens_;
  std::size_t ended_ = 0;  // ended but not yet removed
  std::uint64_t nextId_ = 1;
};

// The current engine's tweens.
inline TweenSystem& tweens() { return Engine::current().system<TweenSystem>(); }

}  // namespace spruce
