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
  // Finishes everything handed over, then stops the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Replaces `target` atomically with `contents`.
  void replace(std::filesystem::path target, std::string contents);
  // Appends `text` to `file` and syncs it. Appends to one file that wait in a row go
  // out in one write.
  void append(std::filesystem::path file, std::string text);
  // Waits until everything handed over so far is on disk (or has failed).
  void flush();

 private:
  enum class Kind { Replace, Append };
  struct Task {
    Kind kind;
    std::filesystem::path path;
    std::string data;
    std::uint64_t seq;  // the last hand-over this task carries out
  };

  void submit(Kind kind, std::filesystem::path path, std::string data);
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
