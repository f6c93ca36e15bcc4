#pragma once
// The analytics service as the game sees it: custom, progression and ad events,
// start-up, and remote configuration. One service is current at a time (the
// desktop AnalyticsService, or a test double), reached through current().
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AppServices.h"

namespace spruce {

// Event parameters keep the order the game adds them in.
using EventParams = std::vector<std::pair<std::string, std::string>>;

enum class EventKind { Custom, Progression, Ad };
enum class ProgressionStatus { Started, Completed, Failed };
enum class AdType { Interstitial, Rewarded };
enum class AdAction { Request, Show, Click };

// The names written into events and the trace: "custom", "started", "reward", "show"...
const char* eventKindName(EventKind kind);
const char* progressionStatusName(ProgressionStatus status);
const char* adTypeName(AdType type);
const char* adActionName(AdAction action);

// One event as the service receives it. Progression and ad events carry their
// arguments as parameters, in argument order, under fixed names.
struct AnalyticsEvent {
  EventKind kind = EventKind::Custom;
  std::string name;
  EventParams params;

  bool operator==(const AnalyticsEvent&) const = default;
};

class Analytics {
 public:
  virtual ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // The service the game reports to; exactly one exists while the game runs.
  static Analytics& current();
  static bool exists();

  // The device the service runs on (its network state decides start-up).
  AppServices& device() const { return device_; }

  // Starts the service; it refuses while the device has no network.
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;

  void customEvent(const std::string& name);
  void customEvent(const std::string& name, const EventParams& params);
  void progressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage);
  void progressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                        const std::string& value);
  void adEvent(AdAction action, AdType type, const std::string& placement, const std::string& adId,
               const std::string& provider);

  // Fetches remote values; `onUpdated` runs on the main thread, on a later frame,
  // once fresh values are in place. A failed fetch keeps the old values and does
  // not call it.
  virtual void refresh(std::function<void()> onUpdated) = 0;
  // The remote value of `key`, or `fallback` when it has none.
  virtual std::string getString(const std::string& key, const std::string& fallback) const = 0;

 protected:
  explicit Analytics(AppServices& device);
  virtual void record(const AnalyticsEvent& event) = 0;

 private:
  AppServices& device_;
};

}  // namespace spruce
