#pragma once
// The events not yet acknowledged by the server, in order, mirrored in a JSON
// Lines file. Each append reaches the disk before it returns; acknowledged events
// leave through an atomic rewrite, so a crash at any instant loses nothing and
// at worst repeats events whose acknowledgement was not yet written down.
// The main thread appends while the upload thread reads and removes.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace spruce {

class EventQueue {
 public:
  struct Entry {
    std::string id;    // the event's "event_id"
    std::string line;  // the event as one line of JSON, without the newline
  };

  // Loads `file` (a missing file is an empty queue). Lines that are not events
  // are logged with their line numbers and dropped; the file is then rewritten
  // so that later appends start on a clean line.
  explicit EventQueue(std::filesystem::path file);
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Adds the event and syncs it to disk. A disk error is logged; the event is
  // still kept for upload and written with the next rewrite.
  void append(Entry entry);
  // The oldest `count` events (fewer if the queue is shorter).
  std::vector<Entry> front(std::size_t count) const;
  // Drops the oldest `count` events and rewrites the file; returns an error
  // message when the file could not be replaced (the events are gone from memory
  // either way and would only come back after a restart).
  std::string removeFront(std::size_t count);
  std::size_t size() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string rewriteLocked();

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
};

}  // namespace spruce
