#pragma once
// The desktop analytics service. Every event is written at once to
// analytics_queue.jsonl in the data directory (the record of the run when no
// server is configured) and, with a URL set, uploaded in batches from a
// background thread once the service has started. Remote configuration comes
// from RemoteConfig. Every call is recorded in the run trace.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/analytics/EventQueue.h"
#include "platform/sdk/analytics/EventUploader.h"
#include "platform/sdk/analytics/RemoteConfig.h"

namespace spruce {

class AnalyticsService : public Analytics {
 public:
  static constexpr const char* queueFileName = "analytics_queue.jsonl";

  struct Settings {
    std::filesystem::path dataDir;  // must exist
    std::string url;                // where batches are posted; empty: no upload
    std::string remoteConfigUrl;    // empty: remote values come from a file in dataDir
    std::size_t batchSize = 50;
    // The wait before retrying an upload doubles from the first value up to the cap.
    double retryInitialSeconds = 1.0;
    double retryMaxSeconds = 120.0;
    double localConfigSeconds = 0.5;  // engine-clock latency of a local configuration read
    long requestTimeoutSeconds = 20;
    double quitGraceSeconds = 2.0;  // how long a quit waits for the answer to a batch in flight
    std::size_t queueCapacity = EventQueue::kDefaultCapacity;
    // Makes the session and event identifiers; without it they come from the device.
    // They must differ across runs and installs: a server drops repeated event ids.
    std::function<std::string()> newId;
  };

  // Create after the engine and destroy before it; the upload thread is joined here.
  AnalyticsService(AppServices& device, Settings settings);
  ~AnalyticsService() override;

  void initialize() override;
  bool isInitialized() const override { return initialized_; }
  void refresh(std::function<void()> onUpdated) override;
  std::string getString(const std::string& key, const std::string& fallback) const override;

  const std::string& sessionId() const { return sessionId_; }
  // Events written but not yet acknowledged by the server.
  std::size_t pendingEvents() const { return queue_.size(); }
  // Waits until every event recorded so far, and the remote values received, are on disk.
  void flush() {
    queue_.flush();
    remoteConfig_.flush();
  }

 protected:
  void record(const AnalyticsEvent& event) override;

 private:
  std::string newId();

  const Settings settings_;
  const std::string sessionId_;
  bool initialized_ = false;
  EventQueue queue_;
  RemoteConfig remoteConfig_;
  std::unique_ptr<EventUploader> uploader_;  // none without a URL
};

}  // namespace spruce
