/*
 * A single worker thread takes batches from the front of the event queue, posts them as JSON, and
 * lets the answer remove the batch, set it aside or schedule another try. One mutex guards the
 * flags shared with callers and is released during each request. The batch lives in the worker's
 * locals, so a retry resends identical content.
 */
#include "platform/sdk/analytics/EventUploader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/sdk/analytics/HttpClient.h"

namespace spruce {

EventUploader::EventUploader(EventQueue& queue, Settings settings, Reporter report)
    : queue_(queue), settings_(std::move(settings)), report_(std::move(report)), thread_([this] { run(); }) {}

EventUploader::~EventUploader() {
  {
    std::unique_lock lock(mutex_);
    quitting_ = true;
    wakeUp_.notify_all();
    // An uploader that is idle or between retries passes at once, since sending_ is false; only a
    // request in flight uses the grace. Setting stop_ afterwards makes curl's progress callback
    // abort a request still unanswered.
    answered_.wait_for(lock, settings_.quitGrace, [this] { return !sending_; });
    stop_ = true;
  }
  wakeUp_.notify_all();
  thread_.join();
}

void EventUploader::start() {
  {
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  wakeUp_.notify_all();
}

void EventUploader::wake() {
  // Taking the lock orders this wake after the thread's last look at the queue.
  { std::lock_guard lock(mutex_); }
  wakeUp_.notify_all();
}

std::string EventUploader::batchIdFor(const std::vector<EventQueue::Entry>& batch) {
  // Fifty events starting with id "a7" give "a7+50".
  return batch.empty() ? std::string() : batch.front().id + "+" + std::to_string(batch.size());
}

std::string EventUploader::batchBody(const std::string& batchId, const std::vector<EventQueue::Entry>& batch) {
  // The queued lines are JSON objects already; they go out as stored.
  std::string body = "{\"batch_id\":" + nlohmann::json(batchId).dump() + ",\"events\":[";
  for (std::size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i].line;
  return body + "]}";
}

EventUploader::Outcome EventUploader::classify(const HttpResponse& response) {
  if (response.succeeded()) return Outcome::Delivered;
  const long s = response.status;
  if (s >= 400 && s < 500 && s != 408 && s != 429) return Outcome::Refused;
  // This covers status 0 (no HTTP answer) and also 3xx, since the client does not follow
  // redirects.
  return Outcome::Retry;
}

bool EventUploader::due() const {
  return started_ && (holdingBatch_ || queue_.size() > 0) && Clock::now() >= retryAt_;
}

void EventUploader::run() {
  HttpClient http(settings_.timeoutSeconds);
  std::vector<EventQueue::Entry> batch;
  std::string batchId;
  auto backoff = settings_.retryInitial;
  std::unique_lock lock(mutex_);
  while (!stop_ && !quitting_) {
    if (!due()) {
      // Only a held batch has a time to wake at; otherwise the thread sleeps until notified.
      // Either way due() is tested again, which absorbs spurious wakeups.
      if (started_ && holdingBatch_)
        wakeUp_.wait_until(lock, retryAt_);
      else
        wakeUp_.wait(lock);
      continue;
    }
    if (!holdingBatch_) {
      batch = queue_.front(settings_.batchSize);
      batchId = batchIdFor(batch);
      holdingBatch_ = true;
    }
    sending_ = true;
    lock.unlock();
    const HttpResponse response = http.postJson(settings_.url, batchBody(batchId, batch), stop_);
    lock.lock();
    // Once stop_ is set the answer may be just the cancellation, so the batch stays queued. With
    // quitting_ alone, the answer is settled before the destructor is released.
    if (!stop_) settle(response, batch, batchId, backoff);
    sending_ = false;
    answered_.notify_all();
  }
}

void EventUploader::settle(const HttpResponse& response, const std::vector<EventQueue::Entry>& batch,
                           const std::string& batchId, std::chrono::milliseconds& backoff) {
  const Outcome outcome = classify(response);
  if (outcome == Outcome::Retry) {
    report_(LogLevel::Info, "analytics upload of batch " + batchId + " failed (" + response.describe() +
                                "); retrying in " + std::to_string(backoff.count()) + " ms");
    retryAt_ = Clock::now() + backoff;
    // With the defaults the waits run 1000, 2000, 4000 and so on to 64000, then stay at 120000 ms.
    backoff = std::min(backoff * 2, settings_.retryMax);
    return;
  }
  if (outcome == Outcome::Refused) {
    report_(LogLevel::Warning, "analytics server refused batch " + batchId + " (" + response.describe() + "); its " +
                                   std::to_string(batch.size()) + " events are kept in " +
                                   queue_.refusedFile().string());
    queue_.refuse(batch);
  } else {
    queue_.acknowledge(batch);
  }
  holdingBatch_ = false;
  backoff = settings_.retryInitial;
  retryAt_ = {};
}

}  // namespace spruce
