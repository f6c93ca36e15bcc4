/*
 * Queues file work from callers and carries it out on one thread. submit() numbers each hand-over
 * and either merges it into the last waiting task or appends a new one; run() takes tasks from the
 * front, performs them unlocked and publishes the number reached in finished_. flush() compares
 * the two counters. The mutex guards the queue, both counters and the stop flag.
 */
#include "platform/storage/BackgroundWriter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace spruce {

// The thread starts inside the initializer list, so thread_ has to stay the last member: run()
// uses the mutex, queue and counters at once.
BackgroundWriter::BackgroundWriter(Reporter report) : report_(std::move(report)), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the worker cannot miss it between testing its condition and going
    // to sleep.
    stop_ = true;
  }
  work_.notify_all();
  thread_.join();
}

BackgroundWriter::Reporter BackgroundWriter::warnOnMainThread(std::string prefix) {
  // The engine is looked up once, when the reporter is made, and must outlive the reporter's use.
  Engine* engine = Engine::exists() ? &Engine::current() : nullptr;
  return [engine, prefix = std::move(prefix)](const std::string& error) {
    if (!engine) return logWarning(prefix, error);
    engine->post([text = prefix + error] { logWarning(text); });
  };
}

void BackgroundWriter::replace(std::filesystem::path target, std::string contents) {
  submit(Kind::Replace, std::move(target), std::move(contents));
}

void BackgroundWriter::append(std::filesystem::path file, std::string text) {
  submit(Kind::Append, std::move(file), std::move(text));
}

void BackgroundWriter::remove(std::filesystem::path file) { submit(Kind::Remove, std::move(file), {}); }

void BackgroundWriter::submit(Kind kind, std::filesystem::path path, std::string data) {
  {
    std::lock_guard lock(mutex_);
    const std::uint64_t seq = ++handedOver_;
    // Work joins the task waiting last when that is the same kind of work on the same
    // file: a replacement makes the waiting one pointless, and appends in a row become
    // one write. Joining only the last keeps every write in the order it was asked for.
    if (!pending_.empty() && pending_.back().path == path && pending_.back().kind == kind) {
      Task& last = pending_.back();
      if (kind == Kind::Replace)
        last.data = std::move(data);
      else
        last.data += data;
      // Two appends "a" and "b" to one file, numbered 1 and 2, become one task with data "ab" and
      // seq 2; finishing it moves finished_ straight from 0 to 2.
      last.seq = seq;
      return;
    }
    pending_.push_back({kind, std::move(path), std::move(data), seq});
  }
  work_.notify_one();
}

void BackgroundWriter::flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = handedOver_;
  // Tests >= because merged tasks make finished_ skip numbers. Calling this from the reporter
  // would wait forever, since finished_ advances after the reporter returns.
  done_.wait(lock, [&] { return finished_ >= target; });
}

std::string BackgroundWriter::perform(const Task& task) {
  switch (task.kind) {
    case Kind::Replace: return replaceFileAtomically(task.path, task.data);
    case Kind::Append: return appendSynced(task.path, task.data);
    case Kind::Remove: {
      std::error_code ec;
      std::filesystem::remove(task.path, ec);
      return ec ? "cannot remove " + task.path.string() + ": " + ec.message() : std::string();
    }
  }
  return {};
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stop_ || !pending_.empty(); });
    if (pending_.empty()) return;  // stopping with nothing left
    // The task leaves the queue before the lock is released, so submit() cannot merge new data
    // into one being written.
    Task task = std::move(pending_.front());
    pending_.pop_front();
    lock.unlock();
    const std::string error = perform(task);
    if (!error.empty() && report_) report_(error);
    lock.lock();
    finished_ = task.seq;
    done_.notify_all();
  }
}

}  // namespace spruce
