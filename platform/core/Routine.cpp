#include "platform/core/Routine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace spruce {

namespace {
// Floating-point slack so that a 1 s wait at 60 frames a second ends on frame 60, not 61.
constexpr double kTimeSlack = 1e-7;

// The heap order of delayed calls: true when `a` falls due after `b`.
template <class Call>
bool fallsDueAfter(const Call& a, const Call& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}
}  // namespace

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept { h.promise().record->done = true; }

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineRecord* rec = parent.promise().record;
  RoutineScheduler& s = *rec->scheduler;
  RoutineRecord& started = s.adopt(*rec->owner, child, rec);
  rec->wait = WaitKind::Child;
  rec->child = &started;
  s.resume(started);
  if (started.done && !rec->stopRequested) {
    rec->child = nullptr;
    rec->wait = WaitKind::None;
    return false;  // the child finished at once: carry on without suspending
  }
  return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineRecord* rec = h.promise().record;
  const Time& t = rec->scheduler->time_;
  rec->wait = kind;
  rec->suspendedFrame = t.frameCount;
  if (kind == WaitKind::Scaled) rec->until = t.time + seconds;
  if (kind == WaitKind::Real) rec->until = t.unscaledTime + seconds;
  ++rec->waits;
  rec->scheduler->enqueue(*rec);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
}

long RoutineScheduler::frame() const { return time_.frameCount; }

RoutineRecord& RoutineScheduler::adopt(Behaviour& owner, Routine::Handle handle, RoutineRecord* parent) {
  auto rec = std::make_unique<RoutineRecord>();
  rec->id = nextId_++;
  rec->scheduler = this;
  rec->owner = &owner;
  rec->handle = handle;
  rec->parent = parent;
  handle.promise().record = rec.get();
  live_.emplace(rec->id, rec.get());
  records_.push_back(std::move(rec));
  return *records_.back();
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine) {
  RoutineRecord& rec = adopt(owner, routine.release(), nullptr);
  const RoutineHandle h{rec.id};
  resume(rec);
  return h;
}

void RoutineScheduler::resume(RoutineRecord& rec) {
  assert(!rec.done && !rec.running);
  rec.wait = WaitKind::None;
  rec.running = true;
  ++resumeDepth_;
  try {
    rec.handle.resume();
  } catch (const std::exception& e) {
    logError("timed sequence stopped by an exception: ", e.what());
    rec.done = true;
  }
  --resumeDepth_;
  rec.running = false;
  if (rec.stopRequested) {
    finishStopped(rec);
    return;
  }
  if (rec.done) {
    anyDone_ = true;
    rec.handle.destroy();
    rec.handle = nullptr;
    // A parent that waited for this routine goes on in the same frame.
    if (RoutineRecord* p = rec.parent) {
      rec.parent = nullptr;
      p->child = nullptr;
      if (!p->running && !p->done) resume(*p);
    }
  }
}

void RoutineScheduler::finishStopped(RoutineRecord& rec) {
  anyDone_ = true;
  if (rec.handle) rec.handle.destroy();
  rec.handle = nullptr;
  rec.done = true;
  if (rec.parent) rec.parent->child = nullptr;
  rec.parent = nullptr;
}

void RoutineScheduler::stopRecord(RoutineRecord& rec) {
  if (rec.done || rec.stopRequested) return;
  rec.stopRequested = true;
  // A stopped sequence takes the sequence it waits for with it.
  if (rec.child) stopRecord(*rec.child);
  if (!rec.running) finishStopped(rec);
}

void RoutineScheduler::stop(RoutineHandle handle) {
  auto found = live_.find(handle.id);
  if (found == live_.end()) return;
  // Stopping a sequence stops the whole chain it belongs to.
  RoutineRecord* top = found->second;
  while (top->parent) top = top->parent;
  stopRecord(*top);
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  for (auto& r : records_)
    if (r->owner == &owner) stopRecord(*r);
}

void RoutineScheduler::scheduleCall(Behaviour& owner, std::function<void()> call, double seconds) {
  const std::uint64_t order = nextCallOrder_++;
  OwnerCalls& calls = callOwners_.try_emplace(&owner, OwnerCalls{order, 0}).first->second;
  ++calls.waiting;
  ++pendingCalls_;
  pushCall({time_.time + seconds, order, frame(), &owner, calls.batch, std::move(call)});
}

void RoutineScheduler::cancelCalls(const Behaviour& owner) {
  auto found = callOwners_.find(&owner);
  if (found == callOwners_.end()) return;
  pendingCalls_ -= found->second.waiting;
  callOwners_.erase(found);
}

bool RoutineScheduler::isLive(const Call& c) const {
  auto found = callOwners_.find(c.owner);
  return found != callOwners_.end() && found->second.batch == c.batch;
}

void RoutineScheduler::pushCall(Call&& c) {
  calls_.push_back(std::move(c));
  std::push_heap(calls_.begin(), calls_.end(), fallsDueAfter<Call>);
}

void RoutineScheduler::runDueCalls() {
  // Cancelled calls stay in the queue until they fall due: weed them out once they outnumber the live ones.
  if (calls_.size() > 2 * pendingCalls_ + 64) {
    std::erase_if(calls_, [this](const Call& c) { return !isLive(c); });
    std::make_heap(calls_.begin(), calls_.end(), fallsDueAfter<Call>);
  }
  std::vector<Call> due, scheduledThisFrame;
  while (!calls_.empty() && time_.time + kTimeSlack >= calls_.front().due) {
    std::pop_heap(calls_.begin(), calls_.end(), fallsDueAfter<Call>);
    Call c = std::move(calls_.back());
    calls_.pop_back();
    if (!isLive(c)) continue;
    // A call never runs in the frame it was scheduled in.
    (c.scheduledFrame >= frame() ? scheduledThisFrame : due).push_back(std::move(c));
  }
  for (Call& c : scheduledThisFrame) pushCall(std::move(c));
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.order < b.order; });
  // Calls scheduled while these run go in the queue, for a later frame.
  for (Call& c : due) {
    if (!isLive(c)) continue;  // an earlier call cancelled it
    auto owner = callOwners_.find(c.owner);
    --pendingCalls_;
    if (--owner->second.waiting == 0) callOwners_.erase(owner);
    c.call();
  }
}

bool RoutineScheduler::isDue(const RoutineRecord& r) const {
  if (r.done || r.running || r.stopRequested) return false;
  if (frame() <= r.suspendedFrame) return false;
  switch (r.wait) {
    case WaitKind::Scaled: return time_.time + kTimeSlack >= r.until;
    case WaitKind::Real: return time_.unscaledTime + kTimeSlack >= r.until;
    case WaitKind::Frame: return true;
    case WaitKind::None:
    case WaitKind::Child: return false;
  }
  return false;
}

void RoutineScheduler::resumeDue() {
  // Calls and routines added while this runs wait for a later frame.
  runDueCalls();
  for (RoutineRecord* r : takeDue())
    // An earlier one may have stopped it, or ended the sequence it waited in and so moved it on.
    if (isDue(*r)) resume(*r);
  if (anyDone_) {
    anyDone_ = false;
    std::erase_if(records_, [this](const auto& r) {
      if (r->done) live_.erase(r->id);
      return r->done;
    });
  }
}

void RoutineScheduler::enqueue(const RoutineRecord& r) {
  const Waiting w{r.until, r.id, r.waits};
  switch (r.wait) {
    case WaitKind::Scaled: scaledWaits_.push(w); break;
    case WaitKind::Real: realWaits_.push(w); break;
    case WaitKind::Frame: frameWaits_.push_back(w); break;
    case WaitKind::None:
    case WaitKind::Child: break;  // a child's end resumes it
  }
}

std::vector<RoutineRecord*> RoutineScheduler::takeDue() {
  std::vector<RoutineRecord*> due;
  // The record a queue entry stands for, if that entry is still its current wait.
  const auto current = [this](const Waiting& w) -> RoutineRecord* {
    auto found = live_.find(w.id);
    if (found == live_.end()) return nullptr;
    RoutineRecord* r = found->second;
    return r->waits == w.wait && !r->done && !r->stopRequested ? r : nullptr;
  };
  // Stopped routines leave their entries behind: weed them out once they outnumber the live ones.
  if (scaledWaits_.size() + realWaits_.size() > 2 * live_.size() + 64)
    for (WaitQueue* queue : {&scaledWaits_, &realWaits_}) {
      WaitQueue kept;
      for (; !queue->empty(); queue->pop())
        if (current(queue->top())) kept.push(queue->top());
      queue->swap(kept);
    }
  // Files the entry's routine under `due` when its wait is over; true when the wait goes on, because
  // it began this frame (waits never end in the frame they began).
  const auto goesOn = [&](const Waiting& w) {
    RoutineRecord* r = current(w);
    if (!r) return false;  // an old wait, or a stopped routine's
    if (frame() <= r->suspendedFrame) return true;
    due.push_back(r);
    return false;
  };
  std::vector<Waiting> startedThisFrame;
  const auto drain = [&](WaitQueue& queue, double now) {
    for (; !queue.empty() && now + kTimeSlack >= queue.top().until; queue.pop())
      if (goesOn(queue.top())) startedThisFrame.push_back(queue.top());
    for (const Waiting& w : startedThisFrame) queue.push(w);
    startedThisFrame.clear();
  };
  drain(scaledWaits_, time_.time);
  drain(realWaits_, time_.unscaledTime);
  std::vector<Waiting> frames;
  frames.swap(frameWaits_);
  for (const Waiting& w : frames)
    if (goesOn(w)) frameWaits_.push_back(w);
  std::sort(due.begin(), due.end(), [](const RoutineRecord* a, const RoutineRecord* b) { return a->id < b->id; });
  return due;
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->done; }));
}

}  // namespace spruce
