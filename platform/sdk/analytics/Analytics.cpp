/*
 * Turns the game's typed calls into AnalyticsEvent values and passes each to the virtual record,
 * which the concrete service implements. Enumerators become fixed text on the way. A pointer in
 * this file tracks the current service: the constructor sets it, the destructor clears it and
 * current() reads it.
 */
#include "platform/sdk/analytics/Analytics.h"

#include <cassert>

namespace spruce {

namespace {
Analytics* currentAnalytics = nullptr;

// Shared by both progression overloads so that their first three parameters keep the same names
// and order.
EventParams progressionParams(ProgressionStatus status, const std::string& environment, const std::string& stage) {
  return {{"status", progressionStatusName(status)}, {"environment", environment}, {"stage", stage}};
}
}  // namespace

const char* eventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::Custom: return "custom";
    case EventKind::Progression: return "progression";
    case EventKind::Ad: return "ad";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new enumerator is left out of the switch.
  return "?";
}

const char* progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Started: return "started";
    case ProgressionStatus::Completed: return "completed";
    case ProgressionStatus::Failed: return "failed";
  }
  return "?";
}

const char* adTypeName(AdType type) {
  switch (type) {
    case AdType::Interstitial: return "interstitial";
    case AdType::Rewarded: return "reward";
  }
  return "?";
}

const char* adActionName(AdAction action) {
  switch (action) {
    case AdAction::Request: return "request";
    case AdAction::Show: return "show";
    case AdAction::Click: return "click";
  }
  return "?";
}

// The pointer is set before the derived constructor runs, so current() can already return a
// service whose own members are not built yet.
Analytics::Analytics(AppServices& device) : device_(device) {
  assert(!currentAnalytics && "one analytics service at a time");
  currentAnalytics = this;
}

// A base destructor runs last, so current() still answers while the derived service is tearing
// itself down.
Analytics::~Analytics() { currentAnalytics = nullptr; }

// Needs a living service; exists() is the test for code that may run outside its lifetime.
Analytics& Analytics::current() {
  assert(currentAnalytics && "no analytics service");
  return *currentAnalytics;
}

bool Analytics::exists() { return currentAnalytics != nullptr; }

void Analytics::customEvent(const std::string& name) { record({EventKind::Custom, name, {}}); }

void Analytics::customEvent(const std::string& name, const EventParams& params) {
  record({EventKind::Custom, name, params});
}

void Analytics::progressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage) {
  record({EventKind::Progression, "progression", progressionParams(status, environment, stage)});
}

void Analytics::progressionEvent(ProgressionStatus status, const std::string& environment, const std::string& stage,
                                 const std::string& value) {
  EventParams params = progressionParams(status, environment, stage);
  // The value goes last, as the fourth parameter.
  params.emplace_back("value", value);
  record({EventKind::Progression, "progression", std::move(params)});
}

// The event name is "ad" for every action; a request, a show and a click differ only in the
// "action" parameter.
void Analytics::adEvent(AdAction action, AdType type, const std::string& placement, const std::string& adId,
                        const std::string& provider) {
  record({EventKind::Ad,
          "ad",
          {{"action", adActionName(action)}, {"ad_type", adTypeName(type)}, {"placement", placement},
           {"ad_id", adId}, {"provider", provider}}});
}

}  // namespace spruce
