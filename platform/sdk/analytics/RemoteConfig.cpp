/*
 * Keeps a map of text settings, filled first from the cache file and then replaced whole by each
 * good local read or fetch. Requests go through a locked list to the fetching thread, which
 * handles them one at a time in order and posts each answer back to the engine. The map itself has
 * no lock: the fetching thread leaves it alone, and new text is parsed and applied in the posted
 * callback.
 */
#include "platform/sdk/analytics/RemoteConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/ReadFile.h"
#include "platform/sdk/analytics/HttpClient.h"
#include "platform/storage/BackgroundWriter.h"

namespace spruce {

namespace {

// Runs `callback` in the callback phase of the first frame at which the engine's
// real clock has reached `due`, and never in the frame that asked.
void postWhenDue(Engine& engine, double due, std::function<void()> callback) {
  engine.post([engine = &engine, due, callback = std::move(callback)]() mutable {
    // The small tolerance absorbs rounding in the summed clock: with due at 0.5, a time of
    // 0.4999999999 runs the callback now and not a frame later.
    if (engine->time().unscaledTime + 1e-9 < due)
      postWhenDue(*engine, due, std::move(callback));
    else
      callback();
  });
}

}  // namespace

ParsedRemoteConfig parseRemoteConfig(const std::string& text) {
  ParsedRemoteConfig out;
  nlohmann::json json;
  if (const std::optional<JsonError> error = parseJson(text, json)) {
    out.error = "line " + std::to_string(error->line) + ": not valid JSON (" + error->message + ")";
    return out;
  }
  if (!json.is_object()) {
    out.error = "line 1: not a JSON object of text values";
    return out;
  }
  // One wrong value does not spoil the rest: {"a":"1","b":2} gives the value a = "1" and lists b
  // as ignored.
  for (const auto& [key, value] : json.items()) {
    if (value.is_string())
      out.values[key] = value.get<std::string>();
    else
      out.ignored.push_back(key);
  }
  return out;
}

// The map is ordered by key, so equal values give identical text.
std::string formatRemoteConfig(const std::map<std::string, std::string>& values) {
  return nlohmann::json(values).dump(2) + "\n";
}

RemoteConfig::RemoteConfig(Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {
  const std::filesystem::path cache = settings_.dataDir / cacheFileName;
  const FileText cached = readRegularFile(cache, kSettingsFileLimit);
  // A missing cache is normal on a first run and passes silently; an unreadable or malformed one
  // is logged. In each case the map stays empty and getString() returns its fallbacks.
  if (cached.ok()) {
    ParsedRemoteConfig parsed = parseRemoteConfig(cached.text);
    if (parsed.error.empty())
      values_ = std::move(parsed.values);
    else
      logWarning("remote configuration cache ", cache.string(), ": ", parsed.error, "; using defaults");
  } else if (!cached.missing()) {
    logWarning("remote configuration cache ", cache.string(), " cannot be read (", cached.error, "); using defaults");
  }
  cacheWriter_ = std::make_unique<BackgroundWriter>(BackgroundWriter::warnOnMainThread("remote configuration cache: "));
  // Started last, once the members the thread uses are ready. With no URL there is no thread,
  // which is why the destructor checks joinable().
  if (!settings_.url.empty()) fetcher_ = std::thread([this] { fetchLoop(); });
}

void RemoteConfig::flush() { cacheWriter_->flush(); }

RemoteConfig::~RemoteConfig() {
  if (fetcher_.joinable()) {
    {
      // stop_ is atomic for the request that polls it unlocked, but setting it under the lock
      // keeps the notification from falling between the fetcher's test and its sleep, which would
      // leave join() waiting.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wakeUp_.notify_all();
    fetcher_.join();
  }
}

void RemoteConfig::refresh(std::function<void()> onUpdated) {
  if (settings_.url.empty()) {
    postWhenDue(engine_, engine_.time().unscaledTime + settings_.localReadSeconds,
                [alive = std::weak_ptr<int>(alive_), this, onUpdated = std::move(onUpdated)] {
                  // The object may be destroyed during the delay; the weak pointer is tested
                  // before any member is touched.
                  if (alive.lock()) readLocalFile(onUpdated);
                });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(onUpdated));
  }
  wakeUp_.notify_all();
}

std::string RemoteConfig::getString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void RemoteConfig::readLocalFile(const Callback& onUpdated) {
  const std::filesystem::path file = settings_.dataDir / localFileName;
  const FileText local = readRegularFile(file, kSettingsFileLimit);
  if (local.missing()) {
    logInfo("remote configuration: no ", file.string(), "; keeping the current values");
    return;
  }
  if (!local.ok()) {
    logWarning("remote configuration ", file.string(), " cannot be read (", local.error,
               "); keeping the current values");
    return;
  }
  accept(local.text, file.string(), onUpdated);
}

void RemoteConfig::accept(const std::string& text, const std::string& source, const Callback& onUpdated) {
  ParsedRemoteConfig parsed = parseRemoteConfig(text);
  if (!parsed.error.empty()) {
    logWarning("remote configuration ", source, ": ", parsed.error, "; keeping the current values");
    return;
  }
  for (const std::string& key : parsed.ignored)
    logWarning("remote configuration ", source, ": the value of \"", key, "\" is not text, ignored");
  // The new map replaces the old one rather than merging: a key absent from the new text is gone,
  // and "{}" clears them all. This comes before the callback so that getString() there sees the
  // new values.
  values_ = std::move(parsed.values);
  cacheWriter_->replace(settings_.dataDir / cacheFileName, formatRemoteConfig(values_));
  if (onUpdated) onUpdated();
}

void RemoteConfig::fetchLoop() {
  HttpClient http(settings_.timeoutSeconds);
  std::unique_lock lock(mutex_);
  while (true) {
    wakeUp_.wait(lock, [this] { return stop_ || !requests_.empty(); });
    // Requests still waiting at shutdown are dropped without their callbacks.
    if (stop_) return;
    Callback onUpdated = std::move(requests_.front());
    requests_.pop_front();
    // Released for the fetch, so that refresh() and the destructor need not wait out a slow
    // server.
    lock.unlock();
    HttpResponse response = http.get(settings_.url, stop_);
    if (stop_) return;
    // Parsing waits for the posted callback because accept() changes values_, which getString()
    // reads without a lock. The weak pointer can be taken here since the destructor joins this
    // thread before alive_ goes.
    engine_.post([alive = std::weak_ptr<int>(alive_), this, response = std::move(response),
                  onUpdated = std::move(onUpdated)] {
      if (!alive.lock()) return;
      if (response.succeeded())
        accept(response.body, settings_.url, onUpdated);
      else
        logWarning("remote configuration: fetching ", settings_.url, " failed (", response.describe(),
                   "); keeping the current values");
    });
    lock.lock();
  }
}

}  // namespace spruce
