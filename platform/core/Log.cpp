/*
 * Stamps log lines with frame and game time and passes them to the sinks, with the sink list,
 * minimum level and clock in one process-wide state behind one mutex. Log::write holds that mutex
 * while it calls the clock and the sinks, so all sinks see lines in the same order, and neither a
 * sink nor the clock may call back into Log. The stderr and file sinks share formatLine, which
 * escapes control characters; the memory sink keeps the text as written.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace spruce {

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  LogLevel minimum = LogLevel::Info;
  std::function<void(long&, double&)> clock;
};
LogState& state() {
  // Built on first use, so logging from another file's static initialiser finds it ready.
  static LogState s;
  return s;
}
std::string formatLine(const LogLine& line) {
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "[frame %ld t=%.3f] %s: ", line.frame, line.time,
                logLevelName(line.level));
  return prefix + escapeControlCharacters(line.text);
}

void appendEscape(std::string& out, const char* format, unsigned value) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}
}  // namespace

std::string escapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because bytes from 0x80 up could otherwise be negative and pass the test for
    // values below 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7f) {
      appendEscape(out, "\\x%02x", c);
    } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      // A C1 control in UTF-8: some terminals act on U+009B as on ESC [.
      appendEscape(out, "\\u%04x", static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

bool parseLogLevel(const std::string& text, LogLevel& out) {
  for (LogLevel l : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    // Comparing with logLevelName keeps one spelling for both directions; out is left untouched
    // when nothing matches.
    if (text == logLevelName(l)) {
      out = l;
      return true;
    }
  }
  return false;
}

void Log::write(LogLevel level, std::string text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (level < s.minimum) return;
  // Frame and time stay zero when no clock is set.
  LogLine line{level, std::move(text), 0, 0.0};
  if (s.clock) s.clock(line.frame, line.time);
  for (auto& sink : s.sinks) sink->write(line);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Removes every entry for this sink; one added twice receives each line twice until then.
  std::erase(s.sinks, sink);
}

void Log::setMinimumLevel(LogLevel level) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.minimum = level;
}

void Log::setClock(std::function<void(long&, double&)> clock) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.clock = std::move(clock);
}

void MemoryLogSink::write(const LogLine& line) {
  // Needs its own mutex because the readers below do not take the one in Log.
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<LogLine> MemoryLogSink::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool MemoryLogSink::contains(const std::string& text, LogLevel level) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool MemoryLogSink::contains(const std::string& text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

void MemoryLogSink::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void StderrLogSink::write(const LogLine& line) {
  std::fprintf(stderr, "%s\n", formatLine(line).c_str());
}

// A failed open leaves the pointer null, and write then drops its lines silently; ok() tells the
// caller.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::write(const LogLine& line) {
  if (!file_) return;
  std::fprintf(file_, "%s\n", formatLine(line).c_str());
  // Flushed after each line so that lines already written survive a crash of the game.
  std::fflush(file_);
}

}  // namespace spruce
