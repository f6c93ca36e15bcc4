/*
 * Writes each event as one JSON line to the queue and wakes the uploader, if there is one, to send
 * it; remote values are left to RemoteConfig. Recording does not depend on initialize: events
 * recorded earlier wait in the queue until the uploader starts. The session id is made once, at
 * construction, and goes into every event.
 */
#include "platform/sdk/analytics/AnalyticsService.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace spruce {

namespace {

// UTC with milliseconds: "2026-01-31T09:15:02.250Z".
std::string wallClockNow() {
  // Seconds and milliseconds both come from this one reading, so they cannot fall on different
  // sides of a second boundary.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The date and time take 19 characters and ".250Z" adds 5, which leaves room for the terminator.
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
  return text;
}

// The cast cuts off fractions of a millisecond: 0.25 gives 250 ms, 0.0004 gives 0.
std::chrono::milliseconds millis(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}

// The trace keeps parameters as [key, value] pairs: a JSON object would sort them.
nlohmann::json traceParams(const EventParams& params) {
  // Starting from an explicit array makes an event without parameters trace as [] rather than
  // null.
  nlohmann::json pairs = nlohmann::json::array();
  for (const auto& [key, value] : params) pairs.push_back({key, value});
  return pairs;
}

const char* traceMethod(EventKind kind) {
  switch (kind) {
    case EventKind::Custom: return "customEvent";
    case EventKind::Progression: return "progressionEvent";
    case EventKind::Ad: return "adEvent";
  }
  return "?";
}

// Log lines from other threads go to the main thread, where they carry the frame they are seen on.
std::function<void(LogLevel, std::string)> mainThreadReporter() {
  // The engine is looked up once, when the reporter is made, and not on the thread that later
  // reports. The engine must outlive every copy of the reporter.
  return [engine = &Engine::current()](LogLevel level, std::string text) {
    engine->post([level, text = std::move(text)]() mutable { Log::write(level, std::move(text)); });
  };
}

}  // namespace

// Members are built in the order the class declares them, and this relies on it: newId() reads
// settings_, and the queue and remote configuration take their paths from it. The settings
// parameter has been moved from by then, so use settings_ below.
AnalyticsService::AnalyticsService(AppServices& device, Settings settings)
    : Analytics(device),
      settings_(std::move(settings)),
      sessionId_(newId()),
      queue_(settings_.dataDir / queueFileName, settings_.queueCapacity, mainThreadReporter()),
      remoteConfig_(Engine::current(), {settings_.dataDir, settings_.remoteConfigUrl, settings_.localConfigSeconds,
                                        settings_.requestTimeoutSeconds}) {
  // Without a URL uploader_ stays null, which initialize and record test before using it.
  if (settings_.url.empty()) return;
  uploader_ = std::make_unique<EventUploader>(
      queue_,
      EventUploader::Settings{settings_.url, settings_.batchSize, millis(settings_.retryInitialSeconds),
                              millis(settings_.retryMaxSeconds), settings_.requestTimeoutSeconds,
                              millis(settings_.quitGraceSeconds)},
      mainThreadReporter());
}

std::string AnalyticsService::newId() { return settings_.newId ? settings_.newId() : device().newUuid(); }

// uploader_ is declared last and so destroyed first, while the queue it was given still exists.
// Keep that order when adding members.
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::initialize() {
  Trace::call("analytics", "initialize");
  // A refused start leaves initialized_ false, so a later call tries again; after a successful
  // one, further calls are only traced.
  if (initialized_) return;
  const NetworkReachability reachability = device().reachability();
  if (reachability == NetworkReachability::NotReachable) {
    logInfo("analytics: not started, the network is not reachable");
    return;
  }
  initialized_ = true;
  // The session id stays out of the log: it differs on every run, and two runs of the
  // same input must write the same trace.
  logInfo("analytics: started (", reachabilityName(reachability), ", ", queue_.size(), " events waiting)");
  if (uploader_) uploader_->start();
}

void AnalyticsService::refresh(std::function<void()> onUpdated) {
  Trace::call("analytics", "refresh");
  remoteConfig_.refresh(std::move(onUpdated));
}

std::string AnalyticsService::getString(const std::string& key, const std::string& fallback) const {
  Trace::call("analytics", "getString", {{"key", key}, {"default", fallback}});
  return remoteConfig_.getString(key, fallback);
}

void AnalyticsService::record(const AnalyticsEvent& event) {
  Trace::call("analytics", traceMethod(event.kind), {{"name", event.name}, {"params", traceParams(event.params)}});
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // A repeated key keeps its first position but takes the last value: a=1, b=2, a=3 is stored as
  // a=3, b=2, while the trace shows all three pairs.
  for (const auto& [key, value] : event.params) params[key] = value;
  std::string id = newId();
  // The id is copied into the line here and moved into the queue entry only afterwards. An indent
  // of -1 puts no line breaks in the output, and those inside text are escaped, so an event stays
  // on one line of the file.
  const nlohmann::ordered_json line = {{"event_id", id},
                                       {"session_id", sessionId_},
                                       {"game_time", Engine::current().time().time},
                                       {"wall_time", wallClockNow()},
                                       {"kind", eventKindName(event.kind)},
                                       {"name", event.name},
                                       {"params", std::move(params)}};
  // Text that is not UTF-8 is stored with replacement characters rather than lost.
  queue_.append({std::move(id), line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)});
  // Comes after the append, so that the woken uploader can find the new event.
  if (uploader_) uploader_->wake();
}

}  // namespace spruce
