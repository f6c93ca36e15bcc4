#pragma once
// Disk writes handed off to a thread of their own, so that no frame waits for a
// sync or a rename. Work is done in the order it was handed over, as soon as the
// thread gets to it; a file replaced again before the thread reached the first
// replacement is written once, with the newer contents. Each write keeps the
// crash safety of AtomicFile: a kill at any instant leaves the old or the new state
// of a replaced file, and whole appended lines at most short of the last ones.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace spruce {

class BackgroundWriter {
 public:
  // Receives a message for each write that failed, on the writer's thread.
  using Reporter = std::function<void(const std::string& error)>;

  explicit BackgroundWriter(Reporter report);
  // A reporter that logs `prefix` and the error as a warning on the main thread, at
  // the start of the next frame, while an engine runs; straight away without one.
  static Reporter warnOnMainThread(std::string prefix);
  // Finishes everything handed over, then stops the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Replaces `target` atomically with `contents`.
  void replace(std::filesystem::path target, std::string contents);
  // Appends `text` to `file` and syncs it. Appends to one file that wait in a row go
  // out in one write.
  void append(std::filesystem::path file, std::string text);
  // Deletes `file`, if it is there, in its turn after the work handed over before.
  void remove(std::filesystem::path file);
  // Waits until everything handed over so far is on disk (or has failed).
  void flush();

 private:
  enum class Kind { Replace, Append, Remove };
  struct Task {
    Kind kind;
    std::filesystem::path path;
    std::string data;
    std::uint64_t seq;  // the last hand-over this task carries out
  };

  void submit(Kind kind, std::filesystem::path path, std::string data);
  static std::string perform(const Task& task);
  void run();

  const Reporter report_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Task> pending_;
  std::uint64_t handedOver_ = 0;  // hand-overs so far, numbered from 1
  std::uint64_t finished_ = 0;    // every hand-over up to this one is done
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace spruce
