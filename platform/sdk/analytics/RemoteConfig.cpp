#include "platform/sdk/analytics/RemoteConfig.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/analytics/HttpClient.h"
#include "platform/storage/BackgroundWriter.h"

namespace spruce {

namespace {

std::string readFile(const std::filesystem::path& file, bool& found) {
  std::ifstream in(file, std::ios::binary);
  found = static_cast<bool>(in);
  return found ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
}

// Runs `callback` in the callback phase of the first frame at which the engine's
// real clock has reached `due`, and never in the frame that asked.
void postWhenDue(Engine& engine, double due, std::function<void()> callback) {
  engine.post([engine = &engine, due, callback = std::move(callback)]() mutable {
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
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    const std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    out.error = "line " + std::to_string(line) + ": not valid JSON";
    return out;
  }
  if (!json.is_object()) {
    out.error = "line 1: not a JSON object of text values";
    return out;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string())
      out.values[key] = value.get<std::string>();
    else
      out.ignored.push_back(key);
  }
  return out;
}

RemoteConfig::RemoteConfig(Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {
  const std::filesystem::path cache = settings_.dataDir / cacheFileName;
  bool found = false;
  const std::string text = readFile(cache, found);
  if (found) {
    ParsedRemoteConfig parsed = parseRemoteConfig(text);
    if (parsed.error.empty())
      values_ = std::move(parsed.values);
    else
      logWarning("remote configuration cache ", cache.string(), ": ", parsed.error, "; using defaults");
  }
  cacheWriter_ = std::make_unique<BackgroundWriter>(BackgroundWriter::warnOnMainThread("remote configuration cache: "));
  if (!settings_.url.empty()) fetcher_ = std::thread([this] { fetchLoop(); });
}

void RemoteConfig::flush() { cacheWriter_->flush(); }

RemoteConfig::~RemoteConfig() {
  if (fetcher_.joinable()) {
    {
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
  bool found = false;
  const std::string text = readFile(file, found);
  if (!found) {
    logInfo("remote configuration: no ", file.string(), "; keeping the current values");
    return;
  }
  accept(text, file.string(), onUpdated);
}

void RemoteConfig::accept(const std::string& text, const std::string& source, const Callback& onUpdated) {
  ParsedRemoteConfig parsed = parseRemoteConfig(text);
  if (!parsed.error.empty()) {
    logWarning("remote configuration ", source, ": ", parsed.error, "; keeping the current values");
    return;
  }
  for (const std::string& key : parsed.ignored)
    logWarning("remote configuration ", source, ": the value of \"", key, "\" is not text, ignored");
  values_ = std::move(parsed.values);
  nlohmann::json cache(values_);
  cacheWriter_->replace(settings_.dataDir / cacheFileName, cache.dump(2) + "\n");
  if (onUpdated) onUpdated();
}

void RemoteConfig::fetchLoop() {
  HttpClient http(settings_.timeoutSeconds);
  std::unique_lock lock(mutex_);
  while (true) {
    wakeUp_.wait(lock, [this] { return stop_ || !requests_.empty(); });
    if (stop_) return;
    Callback onUpdated = std::move(requests_.front());
    requests_.pop_front();
    lock.unlock();
    HttpResponse response = http.get(settings_.url, stop_);
    if (stop_) return;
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
