#include "platform/sdk/analytics/EventQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/sdk/analytics/EventLineReader.h"
#include "platform/storage/AtomicFile.h"

namespace spruce {

namespace {

// Writes the whole line in one append and waits until it is on the disk.
std::string appendSynced(const std::filesystem::path& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot open " + file.string() + ": " + std::strerror(errno);
  std::string error;
  for (std::size_t written = 0; written < text.size() && error.empty();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno != EINTR) error = "cannot write " + file.string() + ": " + std::strerror(errno);
    if (n > 0) written += static_cast<std::size_t>(n);
  }
  if (error.empty() && ::fsync(fd) != 0) error = "cannot sync " + file.string() + ": " + std::strerror(errno);
  ::close(fd);
  return error;
}

}  // namespace

EventQueue::EventQueue(std::filesystem::path file) : file_(std::move(file)) {
  EventLines loaded =
      readEventLines(file_, [](const std::string& message) { logWarning("analytics queue ", message); });
  for (EventLine& line : loaded.events)
    entries_.push_back({line.event["event_id"].get<std::string>(), std::move(line.text)});
  if (loaded.readable && loaded.untidy) {
    std::lock_guard lock(mutex_);
    if (std::string error = rewriteLocked(); !error.empty()) logWarning("analytics queue: ", error);
  }
}

void EventQueue::append(Entry entry) {
  std::lock_guard lock(mutex_);
  const std::string error = appendSynced(file_, entry.line + "\n");
  entries_.push_back(std::move(entry));
  if (!error.empty()) logWarning("analytics queue: ", error, "; the event is kept in memory");
}

std::vector<EventQueue::Entry> EventQueue::front(std::size_t count) const {
  std::lock_guard lock(mutex_);
  const std::size_t n = std::min(count, entries_.size());
  return {entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::string EventQueue::removeFront(std::size_t count) {
  std::lock_guard lock(mutex_);
  assert(count <= entries_.size());
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
  return rewriteLocked();
}

std::size_t EventQueue::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::string EventQueue::rewriteLocked() {
  std::string text;
  for (const Entry& e : entries_) text += e.line + "\n";
  return replaceFileAtomically(file_, text);
}

}  // namespace spruce
