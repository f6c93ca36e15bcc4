#pragma once
// The events not yet acknowledged by the server, in order, mirrored on disk so that
// a crash loses nothing that had reached it. The main thread appends while the
// upload thread reads and removes; the disk work itself runs on a writer thread of
// the queue's own, so no frame waits for it.
//
// On disk: the events as JSON Lines, appended as they come (analytics_queue.jsonl),
// and a small cursor file naming the last event removed from the front
// (analytics_queue.cursor.json). Removing a batch rewrites only the cursor; the event
// file is compacted once the removed lines outnumber the waiting ones. A crash at
// any instant leaves whole lines (a torn last line is dropped on the next load) and
// an old or new cursor, so at worst events already delivered are sent again, under
// their own ids.
//
// The queue holds at most `capacity` events: past that the oldest are dropped with a
// warning saying how many, so a game that never reaches a server keeps a bounded file.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace spruce {

class BackgroundWriter;

class EventQueue {
 public:
  struct Entry {
    std::string id;    // the event's "event_id"
    std::string line;  // the event as one line of JSON, without the newline
  };
  // Receives the queue's warnings that arise off the calling thread (disk errors).
  using Reporter = std::function<void(LogLevel, std::string)>;

  static constexpr std::size_t kDefaultCapacity = 30000;

  // Loads `file` (a missing file is an empty queue). Lines that are not events are
  // logged with their line numbers and dropped, and events the cursor names as
  // removed are left out; the file is then compacted so that later appends start on
  // a clean line. Without `report`, warnings go straight to the log.
  explicit EventQueue(std::filesystem::path file, std::size_t capacity = kDefaultCapacity, Reporter report = {});
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Adds the event and hands it to the disk writer.
  void append(Entry entry);
  // The oldest `count` events (fewer if the queue is shorter).
  std::vector<Entry> front(std::size_t count) const;
  // Removes the events of `batch` (taken from front()) that are still at the front:
  // some may have been dropped meanwhile to keep within capacity.
  void acknowledge(const std::vector<Entry>& batch);
  // Keeps `batch` in the refused-events file beside the queue, then removes it.
  void refuse(const std::vector<Entry>& batch);
  std::size_t size() const;
  // Waits until everything handed to the disk so far is written.
  void flush();

  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path cursorFile() const;
  std::filesystem::path refusedFile() const;

 private:
  void removeFrontLocked(const std::vector<Entry>& batch);
  void dropOldestLocked(std::size_t count);
  void recordRemovalLocked(std::size_t count);
  void compactLocked();

  const std::filesystem::path file_;
  const std::size_t capacity_;
  const Reporter report_;
  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
  std::string lastRemovedId_;
  std::size_t removedSinceCompaction_ = 0;
  std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace spruce
