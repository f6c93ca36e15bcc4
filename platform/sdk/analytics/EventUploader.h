#pragma once
// Sends queued events to the collection server from its own thread, in batches:
// POST {"batch_id": "...", "events": [...]}. Events leave the queue only after a
// 2xx answer. Connection errors, 408, 429 and 5xx are retried with exponential
// backoff; any other 4xx will never succeed, so that batch is dropped with a
// warning. A batch keeps its id and its events until it is answered, so a server
// can drop a batch it has already seen.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/analytics/EventQueue.h"

namespace spruce {

class EventUploader {
 public:
  struct Settings {
    std::string url;
    std::size_t batchSize = 50;
    std::chrono::milliseconds retryInitial{1000};
    std::chrono::milliseconds retryMax{120000};
    long timeoutSeconds = 20;
  };
  // Receives the uploader's log lines on its own thread.
  using Reporter = std::function<void(LogLevel, std::string)>;

  // The thread starts at once but sends nothing before start().
  EventUploader(EventQueue& queue, Settings settings, Reporter report);
  // Stops the thread, cutting a request short, and waits for it.
  ~EventUploader();
  EventUploader(const EventUploader&) = delete;
  EventUploader& operator=(const EventUploader&) = delete;

  void start();
  // Tells the thread that events were added.
  void wake();

  // The id of a batch: its first event's id and its length. The queue only ever
  // loses events from its front, so that pair names one run of events.
  static std::string batchIdFor(const std::vector<EventQueue::Entry>& batch);
  static std::string batchBody(const std::string& batchId, const std::vector<EventQueue::Entry>& batch);

 private:
  using Clock = std::chrono::steady_clock;
  enum class Outcome { Delivered, Refused, Retry };
  static Outcome classify(const struct HttpResponse& response);

  void run();
  bool due() const;

  EventQueue& queue_;
  const Settings settings_;
  const Reporter report_;

  std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::atomic<bool> stop_{false};
  bool started_ = false;
  bool holdingBatch_ = false;
  Clock::time_point retryAt_{};
  std::thread thread_;
};

}  // namespace spruce
