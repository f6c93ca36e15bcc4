#include "platform/sdk/analytics/EventQueue.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>

#include "platform/core/ReadFile.h"
#include "platform/sdk/analytics/EventLineReader.h"
#include "platform/storage/BackgroundWriter.h"

namespace spruce {

namespace {

// The event file is rewritten once this many removed lines (or as many as wait,
// whichever is more) sit at its front: each removal costs O(1) on average.
constexpr std::size_t kCompactAfter = 1000;
// The cursor is a few dozen bytes; anything much larger is not one.
constexpr std::uintmax_t kMaxCursorBytes = 4096;
constexpr const char* kCursorKey = "removed_through";

std::filesystem::path besideQueue(const std::filesystem::path& file, const std::string& suffix) {
  return file.parent_path() / (file.stem().string() + suffix);
}

// The id the cursor names, or an empty string when there is none. A cursor that
// cannot be read removes nothing: events may then be sent twice, never lost.
std::string readCursor(const std::filesystem::path& file, const EventQueue::Reporter& report) {
  const FileText stored = readRegularFile(file, kMaxCursorBytes);
  if (stored.missing()) return {};
  auto ignored = [&](const std::string& why) {
    report(LogLevel::Warning, "analytics queue cursor " + file.string() + " " + why +
                                  "; events it marked as sent may be sent again");
    return std::string();
  };
  if (!stored.ok()) return ignored(stored.error);
  const std::string& text = stored.text;
  const nlohmann::json cursor = nlohmann::json::parse(text, nullptr, false);
  if (cursor.is_discarded() || !cursor.is_object() || !cursor.contains(kCursorKey) || !cursor[kCursorKey].is_string())
    return ignored("is damaged");
  return cursor[kCursorKey].get<std::string>();
}

}  // namespace

EventQueue::EventQueue(std::filesystem::path file, std::size_t capacity, Reporter report)
    : file_(std::move(file)),
      capacity_(std::max<std::size_t>(capacity, 1)),
      report_(report ? std::move(report) : [](LogLevel level, std::string text) { Log::write(level, std::move(text)); }) {
  EventLines loaded = readEventLines(file_, [this](const std::string& message) {
    report_(LogLevel::Warning, "analytics queue " + message);
  });
  for (EventLine& line : loaded.events)
    entries_.push_back({line.event["event_id"].get<std::string>(), std::move(line.text)});
  const std::string through = readCursor(cursorFile(), report_);
  std::size_t removed = 0;
  if (!through.empty()) {
    const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == through; });
    if (at != entries_.end()) {
      removed = static_cast<std::size_t>(at - entries_.begin()) + 1;
      entries_.erase(entries_.begin(), at + 1);
    }
  }
  writer_ = std::make_unique<BackgroundWriter>(
      [this](const std::string& error) { report_(LogLevel::Warning, "analytics queue: " + error); });
  std::lock_guard lock(mutex_);
  if (loaded.readable && (loaded.untidy || removed > 0)) compactLocked();
}

EventQueue::~EventQueue() = default;

std::filesystem::path EventQueue::cursorFile() const { return besideQueue(file_, ".cursor.json"); }

std::filesystem::path EventQueue::refusedFile() const { return besideQueue(file_, ".refused.jsonl"); }

void EventQueue::append(Entry entry) {
  std::lock_guard lock(mutex_);
  writer_->append(file_, entry.line + "\n");
  entries_.push_back(std::move(entry));
  if (entries_.size() <= capacity_) return;
  // A tenth at a time, so a queue that stays full warns now and then, not on every event.
  const std::size_t drop = entries_.size() - capacity_ + capacity_ / 10;
  dropOldestLocked(drop);  // fewer than are waiting: a tenth of the capacity is less than all of it
  report_(LogLevel::Warning, "analytics queue: more than " + std::to_string(capacity_) +
                                 " events are waiting to be sent; the " + std::to_string(drop) +
                                 " oldest were dropped");
}

std::vector<EventQueue::Entry> EventQueue::front(std::size_t count) const {
  std::lock_guard lock(mutex_);
  const std::size_t n = std::min(count, entries_.size());
  return {entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(n)};
}

void EventQueue::acknowledge(const std::vector<Entry>& batch) {
  std::lock_guard lock(mutex_);
  removeFrontLocked(batch);
}

void EventQueue::refuse(const std::vector<Entry>& batch) {
  std::lock_guard lock(mutex_);
  std::string lines;
  for (const Entry& e : batch) lines += e.line + "\n";
  writer_->append(refusedFile(), std::move(lines));
  removeFrontLocked(batch);
}

std::size_t EventQueue::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void EventQueue::flush() { writer_->flush(); }

void EventQueue::removeFrontLocked(const std::vector<Entry>& batch) {
  // The batch was the front when it was taken; what is missing from it now was
  // dropped for capacity and is already accounted for.
  std::size_t removed = 0;
  for (const Entry& e : batch) {
    if (entries_.empty() || entries_.front().id != e.id) continue;
    lastRemovedId_ = std::move(entries_.front().id);
    entries_.pop_front();
    ++removed;
  }
  recordRemovalLocked(removed);
}

void EventQueue::dropOldestLocked(std::size_t count) {
  assert(count > 0 && count <= entries_.size());
  lastRemovedId_ = entries_[count - 1].id;
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
  recordRemovalLocked(count);
}

void EventQueue::recordRemovalLocked(std::size_t count) {
  if (count == 0) return;
  removedSinceCompaction_ += count;
  if (removedSinceCompaction_ >= std::max(kCompactAfter, entries_.size())) {
    compactLocked();
    return;
  }
  writer_->replace(cursorFile(), nlohmann::json{{kCursorKey, lastRemovedId_}}.dump() + "\n");
}

void EventQueue::compactLocked() {
  std::string text;
  for (const Entry& e : entries_) text += e.line + "\n";
  // The event file alone now says what waits; a cursor naming an event no longer in
  // it removes nothing on the next load.
  writer_->replace(file_, std::move(text));
  removedSinceCompaction_ = 0;
}

}  // namespace spruce
