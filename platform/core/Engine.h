#pragma once
// The engine instance: clocks, scenes, timed sequences and the systems that
// modules plug into the frame. The frame order lives in Engine::frame, once.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace spruce {

class Engine;

// Points of the frame at which systems run, in frame order.
enum class FramePhase {
  Callbacks,        // 1. queued main-thread callbacks have been delivered
  Input,            // 2. sample this frame's input
  FixedStep,        // 3. once per fixed step, after the fixed hooks (physics, triggers)
  AfterUpdate,      // 4. after the update hooks
  AfterSequences,   // 5. after timed sequences and delayed calls (tweens)
  AfterLateUpdate,  // 6. after the after-frame hooks (camera rig)
  Render,           // 7.
  EndFrame,         // 8. after deferred destroys and a pending scene load
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void onPhase(FramePhase phase, Engine& engine) = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The one engine of this process (tests make one per test).
  static Engine& current();
  static bool exists();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }

  // The system of type T, created on first use and run from then on.
  template <class T>
  T& system() {
    if (T* found = findSystem<T>()) return *found;
    auto s = std::make_unique<T>();
    T& ref = *s;
    const std::size_t slot = systemSlot<T>();
    if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* findSystem() {
    const std::size_t slot = systemSlot<T>();
    return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
  }

  // Loads a scene of the build list at once, before the first frame.
  void loadFirstScene(int buildIndex);
  // Runs one frame in which `realSeconds` of real time passed.
  void frame(double realSeconds);
  // Delivers `callback` on the main thread at the start of the next frame.
  // Safe to call from any thread.
  void post(std::function<void()> callback);

  // Moves a root object (and its children) into the scene that survives loads.
  void markPersistent(GameObject& object);

  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Sends the quit hook to every live behaviour, then destroys every object.
  void shutdown();

  // While a build scope is open, wake and enable hooks wait until the
  // outermost scope closes, then run in creation order.
  class BuildScope {
   public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
  };
  bool building() const { return buildDepth_ > 0; }


 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;

  void runPhase(FramePhase phase);
  void runFixedSteps();
  void runUpdates();
  // Behaviours that may override one frame hook; entries whose base hook ran
  // (not overridden) or that were destroyed are dropped at the end of the frame.
  struct HookList {
    std::vector<Behaviour*> items;
    bool dirty = false;
  };
  template <class Hook>
  void runHook(HookList& list, std::uint8_t skipBit, Hook hook);
  void compactHookLists();
  void endFrame();
  void processDestroys();
  void loadPendingScene();

  GameObject& createObject(std::string name, Transform* parent);
  void registerBehaviour(Behaviour& b);
  void noteBuilt(GameObject& object);
  void closeBuild();
  void queueDestroy(GameObject& object);
  void queueDestroy(Component& component);
  void destroyNow(GameObject& object);
  void destroyNow(Component& component);
  void destroyAll(Scene& scene);
  void onDeactivated(GameObject& object);

  static Engine* current_;

  Time time_;
  // Frame and game time for log lines, which any thread may write.
  std::atomic<long> logFrame_{0};
  std::atomic<double> logTime_{0.0};
  SceneManager scenes_;
  RoutineScheduler routines_{time_};
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // Systems are looked up many times a frame (every `current()`), so each type
  // has a slot number for the process and each engine a table of them.
  static std::size_t nextSystemSlot();
  template <class T>
  static std::size_t systemSlot() {
    static const std::size_t slot = nextSystemSlot();
    return slot;
  }
  std::vector<EngineSystem*> systemSlots_;

  std::vector<Behaviour*> behaviours_;  // every behaviour, creation order
  HookList updates_, lateUpdates_, fixedUpdates_;
  std::vector<Behaviour*> unstarted_;  // waiting for their first-frame hook
  // Destroyed components stay allocated until the lists above drop them.
  std::vector<std::shared_ptr<Component>> graveyard_;
  double fixedAccumulator_ = 0.0;

  int buildDepth_ = 0;
  std::vector<std::shared_ptr<GameObject>> built_;
  std::vector<std::shared_ptr<GameObject>> destroyObjects_;
  std::vector<std::shared_ptr<Component>> destroyComponents_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;

  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  std::uint64_t nextSerial_ = 1;
};

// Free helpers for the common calls on the current engine.
inline Time& gameTime() { return Engine::current().time(); }

}  // namespace spruce
