#pragma once
// Timed sequences: coroutines a behaviour starts, which wait scaled seconds,
// real seconds, one frame, or another sequence, and resume in the frame's
// sequence phase. Delayed calls share the same scheduler.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

namespace spruce {

class Behaviour;
struct Time;
struct RoutineRecord;
class RoutineScheduler;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct ChildAwaiter;

  struct promise_type {
    RoutineRecord* record = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
    ChildAwaiter await_transform(Routine&& child);
    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& a) { return std::forward<Awaitable>(a); }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Waiting on another routine starts it as part of this one.
struct Routine::ChildAwaiter {
  Handle child;
  bool await_ready() noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() noexcept {}
};
inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{child.release()};
}

enum class WaitKind { None, Scaled, Real, Frame, Child };

// co_await waitSeconds(s): s seconds of scaled time (frozen at time scale 0).
// co_await waitRealSeconds(s): s seconds of real time.
// co_await nextFrame(): until the next frame's sequence phase.
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() noexcept {}
};
inline WaitAwaiter waitSeconds(double s) { return {WaitKind::Scaled, s}; }
inline WaitAwaiter waitRealSeconds(double s) { return {WaitKind::Real, s}; }
inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0.0}; }

struct RoutineRecord {
  std::uint64_t id = 0;
  RoutineScheduler* scheduler = nullptr;
  Behaviour* owner = nullptr;
  Routine::Handle handle;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  long suspendedFrame = 0;
  std::uint64_t waits = 0;  // how many waits it has begun: tells a queue entry of its current wait from old ones
  RoutineRecord* parent = nullptr;  // the routine waiting for this one
  RoutineRecord* child = nullptr;   // the routine this one waits for
  bool done = false;
  bool running = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  RoutineHandle start(Behaviour& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Behaviour& owner);
  void scheduleCall(Behaviour& owner, std::function<void()> call, double seconds);
  void cancelCalls(const Behaviour& owner);
  // Resumes every routine and runs every call whose wait is over.
  void resumeDue();
  std::size_t runningCount() const;
  // Calls waiting to run, not counting cancelled ones.
  std::size_t pendingCallCount() const { return pendingCalls_; }

 private:
  friend struct Routine::ChildAwaiter;
  friend struct WaitAwaiter;
  friend struct Routine::FinalAwaiter;

  RoutineRecord& adopt(Behaviour& owner, Routine::Handle handle, RoutineRecord* parent);
  void resume(RoutineRecord& record);
  void finishStopped(RoutineRecord& record);
  void stopRecord(RoutineRecord& record);
  bool isDue(const RoutineRecord& record) const;
  long frame() const;
  // Files a routine that has begun a wait under the queue of its kind.
  void enqueue(const RoutineRecord& record);
  // The routines whose wait may be over, by creation order; later waits go back in their queues.
  std::vector<RoutineRecord*> takeDue();

  // A delayed call, in a queue ordered by due time, earlier first; among equal times, older calls first.
  struct Call {
    double due;
    std::uint64_t order;  // scheduling order
    long scheduledFrame;
    Behaviour* owner;
    std::uint64_t batch;  // its owner's batch of calls when it was scheduled
    std::function<void()> call;
  };
  // An owner's waiting calls. Cancelling them drops the entry, and so the batch: the calls left behind
  // in the queue are passed over when they come up, and the owner's next call starts a new batch.
  struct OwnerCalls {
    std::uint64_t batch;  // the order of the batch's first call, which no later batch shares
    std::size_t waiting;
  };
  bool isLive(const Call& call) const;
  void pushCall(Call&& call);
  // Runs the calls due this frame that were scheduled before it, in scheduling order.
  void runDueCalls();

  // A wait in a queue ordered by when it ends, earlier first; among equal ends, older routines first.
  struct Waiting {
    double until;
    std::uint64_t id;
    std::uint64_t wait;  // the record's `waits` when it began this wait
    bool operator>(const Waiting& o) const { return until != o.until ? until > o.until : id > o.id; }
  };
  using WaitQueue = std::priority_queue<Waiting, std::vector<Waiting>, std::greater<>>;

  const Time& time_;
  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::unordered_map<std::uint64_t, RoutineRecord*> live_;  // by id, every record in records_
  WaitQueue scaledWaits_, realWaits_;
  std::vector<Waiting> frameWaits_;
  bool anyDone_ = false;  // records_ holds finished records to drop
  std::vector<Call> calls_;  // a heap, the next call to fall due on top
  std::unordered_map<const Behaviour*, OwnerCalls> callOwners_;  // owners with calls waiting
  std::size_t pendingCalls_ = 0;
  std::uint64_t nextCallOrder_ = 1;
  std::uint64_t nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace spruce
