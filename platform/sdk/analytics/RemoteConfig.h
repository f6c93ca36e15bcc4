#pragma once
// Remote configuration: text values under text keys, fetched from a URL on a
// thread of its own, or read from remote_config.json in the data directory when
// no URL is set. The last good values are cached in remote_config_cache.json and
// are what the game reads until a fetch succeeds. Completions arrive on the main
// thread through Engine::post, on a later frame; a local read takes a fixed span
// of the engine's clock, so headless runs see it on the same frame every time.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace spruce {

class BackgroundWriter;
class Engine;

struct ParsedRemoteConfig {
  std::map<std::string, std::string> values;
  std::string error;                  // set when the text is not a JSON object
  std::vector<std::string> ignored;   // keys whose values are not text
};

// Parses {"key": "value", ...}; `error` names the line for a syntax error.
ParsedRemoteConfig parseRemoteConfig(const std::string& text);

// The text the cache holds for `values`; parseRemoteConfig reads it back.
std::string formatRemoteConfig(const std::map<std::string, std::string>& values);

class RemoteConfig {
 public:
  static constexpr const char* localFileName = "remote_config.json";
  static constexpr const char* cacheFileName = "remote_config_cache.json";

  struct Settings {
    std::filesystem::path dataDir;
    std::string url;                   // empty: read localFileName
    double localReadSeconds = 0.5;     // engine-clock latency of a local read
    long timeoutSeconds = 20;
  };

  // Loads the cache. Create after the engine, destroy before it.
  RemoteConfig(Engine& engine, Settings settings);
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // Each request is answered on its own; `onUpdated` runs only when it brought values.
  void refresh(std::function<void()> onUpdated);
  std::string getString(const std::string& key, const std::string& fallback) const;
  // Waits until the cache holds the values received so far.
  void flush();

 private:
  using Callback = std::function<void()>;
  // Applies fetched text from `source` and calls `onUpdated`, or logs why not.
  void accept(const std::string& text, const std::string& source, const Callback& onUpdated);
  void readLocalFile(const Callback& onUpdated);
  void fetchLoop();

  Engine& engine_;
  const Settings settings_;
  std::map<std::string, std::string> values_;
  std::unique_ptr<BackgroundWriter> cacheWriter_;  // the cache is written off the main thread
  // Posted completions hold this weakly and do nothing once the config is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::atomic<bool> stop_{false};
  std::deque<Callback> requests_;
  std::thread fetcher_;
};

}  // namespace spruce
