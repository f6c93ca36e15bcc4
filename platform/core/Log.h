#pragma once
// The game's log: three levels, each line exactly as the game writes it. Lines go
// to every attached sink; the stderr sink prefixes frame and game time.
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace spruce {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);
// Parses "info", "warning" or "error"; false for anything else.
bool parseLogLevel(const std::string& text, LogLevel& out);

struct LogLine {
  LogLevel level;
  std::string text;
  long frame;
  double time;  // scaled game time when written
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(const LogLine& line) = 0;
};

// Keeps every line in memory; tests read it.
class MemoryLogSink : public LogSink {
 public:
  void write(const LogLine& line) override;
  std::vector<LogLine> lines() const;
  bool contains(const std::string& text, LogLevel level) const;
  bool contains(const std::string& text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

class Log {
 public:
  static void write(LogLevel level, std::string text);
  static void addSink(std::shared_ptr<LogSink> sink);
  static void removeSink(const std::shared_ptr<LogSink>& sink);
  // Lines below this level reach no sink.
  static void setMinimumLevel(LogLevel level);
  // The clock the lines are stamped with (frame, game time).
  static void setClock(std::function<void(long&, double&)> clock);
};

namespace detail {
template <class... Args>
std::string concat(Args&&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}
}  // namespace detail

template <class... Args>
void logInfo(Args&&... args) { Log::write(LogLevel::Info, detail::concat(std::forward<Args>(args)...)); }
template <class... Args>
void logWarning(Args&&... args) { Log::write(LogLevel::Warning, detail::concat(std::forward<Args>(args)...)); }
template <class... Args>
void logError(Args&&... args) { Log::write(LogLevel::Error, detail::concat(std::forward<Args>(args)...)); }

// `text` with every control character (C0, DEL and the C1 range U+0080 to U+009F)
// written as an escape such as \n, \x1b or \u009b, so that text from outside the
// game (a link, a server's reply, a file name) cannot start a forged log line or
// send a terminal an escape sequence.
std::string escapeControlCharacters(std::string_view text);

// Writes lines to stderr as "[frame 12 t=0.200] warning: text", control characters escaped.
class StderrLogSink : public LogSink {
 public:
  void write(const LogLine& line) override;
};

// Appends lines to a file in the stderr format, control characters escaped.
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  bool ok() const { return file_ != nullptr; }
  void write(const LogLine& line) override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace spruce
