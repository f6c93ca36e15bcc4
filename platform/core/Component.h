#pragma once
// Components live on game objects. Behaviours are components with the
// per-frame hooks the engine calls at fixed points of each frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace spruce {

class GameObject;
class Transform;
class Collider;
class Engine;
struct PointerEvent;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and woken.
  bool isActiveAndEnabled() const { return live_; }
  bool isDestroyed() const { return destroyed_; }
  std::shared_ptr<Component> sharedFromThis() { return shared_from_this(); }
  // A number for the component's own class, the same for every component of
  // that class in the run; given when the component is attached.
  std::uint32_t classNumber() const { return classNumber_; }

 protected:
  Component() = default;
  // Lifecycle hooks: wake runs once, when the object is first active; enable
  // and disable follow the component's and its object's active state.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Behaviour;
  // Brings the hooks up to date with the enabled and active state.
  void refresh();

  std::shared_ptr<GameObject> object_;  // kept so a shared instance can outlive its scene
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  bool isBehaviour_ = false;
  std::uint32_t classNumber_ = 0;
};

// Where a pointer is and what it does, for UI-style pointer handlers.
struct PointerEvent {
  Vec2 position{0.f};  // screen pixels, origin bottom-left
  Vec2 delta{0.f};
  Vec2 pressPosition{0.f};
  int pointerId = 0;
  GameObject* pressed = nullptr;  // the object that received the pointer down
};

class Behaviour : public Component {
 public:
  Behaviour() { markBehaviour(); }

  // Starts a timed sequence on this behaviour; it runs until its first wait now.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();
  // Calls the member function once after `seconds` of scaled time.
  template <class T>
  void invoke(void (T::*method)(), float seconds) {
    T* self = static_cast<T*>(this);
    scheduleCall([self, method] { (self->*method)(); }, seconds);
  }

  // Frame hooks. The base versions of update, lateUpdate and fixedUpdate
  // mark themselves as not overridden on their first call, so the engine
  // skips them from then on; overrides never call them.
  virtual void start() {}
  virtual void update();
  virtual void lateUpdate();
  virtual void fixedUpdate();
  // Physics: a trigger and another collider began / keep overlapping.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  // Collider pointer events: press over this object's collider, every frame
  // held after that press, and the release after it.
  virtual void onPointerPress() {}
  virtual void onPointerDrag() {}
  virtual void onPointerRelease() {}
  // UI-style pointer handlers, delivered by the event system.
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // Application life.
  virtual void onApplicationPause(bool) {}
  virtual void onApplicationQuit() {}

 private:
  friend class Engine;
  void markBehaviour();
  void scheduleCall(std::function<void()> call, float seconds);
  enum SkippedHook : std::uint8_t { kSkipUpdate = 1, kSkipLateUpdate = 2, kSkipFixedUpdate = 4 };
  bool started_ = false;
  std::uint8_t skipped_ = 0;
};

}  // namespace spruce
