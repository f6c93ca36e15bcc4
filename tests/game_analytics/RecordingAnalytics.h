#pragma once
// An analytics service for behaviour tests: records every event, start-up request,
// refresh request and remote-value read, and answers from values the test sets.
// Refreshes complete only when the test says so.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/analytics/Analytics.h"

namespace spruce {

// Readable failure messages: custom "Level" {Number=7, Status=Started}.
inline void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
  *out << eventKindName(event.kind) << " \"" << event.name << "\" {";
  for (std::size_t i = 0; i < event.params.size(); ++i)
    *out << (i ? ", " : "") << event.params[i].first << "=" << event.params[i].second;
  *out << "}";
}

}  // namespace spruce

namespace spruce::test {

class RecordingAnalytics : public Analytics {
 public:
  explicit RecordingAnalytics(AppServices& device) : Analytics(device) {}

  // Whether initialize() finishes starting the service.
  bool startsWhenAsked = true;
  std::map<std::string, std::string> remoteValues;

  std::vector<AnalyticsEvent> events;
  int initializeCalls = 0;
  std::vector<double> refreshTimes;      // game time of each refresh request
  mutable std::vector<std::string> reads;  // "key=default" of each getString, in order
  std::function<void(const AnalyticsEvent&)> onRecord;

  void initialize() override {
    ++initializeCalls;
    if (startsWhenAsked) initialized_ = true;
  }
  bool isInitialized() const override { return initialized_; }
  void refresh(std::function<void()> onUpdated) override {
    refreshTimes.push_back(Engine::current().time().time);
    pending_.push_back(std::move(onUpdated));
  }
  std::string getString(const std::string& key, const std::string& fallback) const override {
    reads.push_back(key + "=" + fallback);
    const auto it = remoteValues.find(key);
    return it == remoteValues.end() ? fallback : it->second;
  }

  // Answers the oldest refresh request that is still open.
  void completeOldestRefresh() {
    ASSERT_FALSE(pending_.empty()) << "no refresh was requested";
    auto callback = std::move(pending_.front());
    pending_.erase(pending_.begin());
    callback();
  }

 protected:
  void record(const AnalyticsEvent& event) override {
    events.push_back(event);
    if (onRecord) onRecord(event);
  }

 private:
  bool initialized_ = false;
  std::vector<std::function<void()>> pending_;
};

}  // namespace spruce::test
