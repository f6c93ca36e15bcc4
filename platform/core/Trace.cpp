/*
 * Writes records as single JSON lines to one process-wide file, guarded by a mutex. Log lines
 * arrive through a sink registered while the trace is open, service calls through Trace::call.
 * Both end in writeRecord(), which drops the record when no file is open.
 */
#include "platform/core/Trace.h"

#include <cstdio>
#include <mutex>

#include "platform/core/Engine.h"

namespace spruce {

namespace {

struct TraceState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::shared_ptr<LogSink> sink;
};

TraceState& state() {
  static TraceState s;
  return s;
}

void writeRecord(nlohmann::json record) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.file) return;
  // Text from the game may not be valid UTF-8; a trace line must never throw.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fprintf(s.file, "%s\n", line.c_str());
  std::fflush(s.file);  // a crash keeps everything written so far
}

class TraceLogSink : public LogSink {
 public:
  void write(const LogLine& line) override {
    writeRecord({{"frame", line.frame}, {"time", line.time}, {"kind", "log"},
                 {"level", logLevelName(line.level)}, {"text", line.text}});
  }
};

}  // namespace

bool Trace::open(const std::string& path) {
  // Reopening first ends the previous trace, so its file is closed and its sink does not log lines
  // twice.
  close();
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) return false;
    s.sink = std::make_shared<TraceLogSink>();
  }
  // Registered after the lock is released, because the sink's write() takes the same mutex, which
  // is not recursive.
  Log::addSink(s.sink);
  return true;
}

void Trace::close() {
  auto& s = state();
  // Takes the sink out under the lock so that it can be unregistered after the lock is released.
  std::shared_ptr<LogSink> sink;
  {
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    sink = std::move(s.sink);
  }
  if (sink) Log::removeSink(sink);
}

bool Trace::isOpen() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.file != nullptr;
}

void Trace::call(const std::string& service, const std::string& method, nlohmann::json args) {
  long frame = 0;
  double time = 0.0;
  // A call made while no engine exists is still recorded, stamped frame 0 and time 0.
  if (Engine::exists()) {
    frame = Engine::current().time().frameCount;
    time = Engine::current().time().time;
  }
  writeRecord({{"frame", frame}, {"time", time}, {"kind", "call"}, {"service", service}, {"method", method},
               {"args", std::move(args)}});
}

}  // namespace spruce
