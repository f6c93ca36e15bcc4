#pragma once
// Sends queued events to the collection server from its own thread, in batches:
// POST {"batch_id": "...", "events": [...]}. Events leave the queue only after a
// 2xx answer (whose body is not read). Connection errors, 408, 429 and 5xx are
// retried with exponential backoff; any other 4xx will never succeed, so that
// batch moves to the queue's refused-events file with a warning. A batch keeps its
// id and its events until it is answered. Delivery is at least once: a batch whose
// answer was lost (a quit cut short, a crash) is sent again, so a server drops
// repeats by each event's "event_id", which never changes.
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
    // How long a quit waits for the answer to a batch already sent.
    std::chrono::milliseconds quitGrace{2000};
  };
  // Receives the uploader's log lines on its own thread.
  using Reporter = std::function<void(LogLevel, std::string)>;

  // The thread starts at once but sends nothing before start().
  EventUploader(EventQueue& queue, Settings settings, Reporter report);
  // Stops the thread: a batch in flight gets `quitGrace` to be answered (so an
  // accepted batch is not sent again next time), then the request is cut short.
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
  // Acts on the server's answer to `batch`: removes it, keeps it refused, or sets the retry.
  void settle(const struct HttpResponse& response, const std::vector<EventQueue::Entry>& batch,
              const std::string& batchId, std::chrono::milliseconds& backoff);
  bool due() const;

  EventQueue& queue_;
  const Settings settings_;
  const Reporter report_;

  std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::condition_variable answered_;
  std::atomic<bool> stop_{false};
  bool quitting_ = false;
  bool sending_ = false;
  bool started_ = false;
  bool holdingBatch_ = false;
  Clock::time_point retryAt_{};
  std::thread thread_;
};

}  // namespace spruce
