/*
 * Stands in for the device services by logging each call and then answering from stored values.
 * Overrides go through record() before they answer, so the log keeps call order, queries included.
 * The two setters also keep their value for the matching getter, while the other answers come from
 * the public `answers` struct.
 */
#include "platform/services/RecordingServices.h"

namespace spruce {

namespace {
std::string text(bool value) { return value ? "true" : "false"; }
}  // namespace

std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
  out << call.name << '(';
  for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << '"' << call.args[i] << '"';
  return out << ')';
}

void RecordingServices::record(std::string name, std::vector<std::string> args) const {
  calls_.push_back({std::move(name), std::move(args)});
}

void RecordingServices::quit() { record("quit"); }

bool RecordingServices::openUrl(const std::string& url) {
  record("openUrl", {url});
  // The call is already logged here, so a refused link still shows up in calls(). True needs both
  // an openable URL and openerFound; setting openerFound cannot make a refused URL succeed.
  return isOpenableUrl(url) && answers.openerFound;
}

NetworkReachability RecordingServices::reachability() const {
  record("reachability");
  return answers.reachability;
}

void RecordingServices::vibrate() { record("vibrate"); }

void RecordingServices::setScreenNeverSleeps(bool neverSleeps) {
  record("setScreenNeverSleeps", {text(neverSleeps)});
  screenNeverSleeps_ = neverSleeps;
}

bool RecordingServices::screenNeverSleeps() const {
  record("screenNeverSleeps");
  return screenNeverSleeps_;
}

void RecordingServices::setMultiTouchEnabled(bool enabled) {
  record("setMultiTouchEnabled", {text(enabled)});
  multiTouchEnabled_ = enabled;
}

bool RecordingServices::multiTouchEnabled() const {
  record("multiTouchEnabled");
  return multiTouchEnabled_;
}

bool RecordingServices::isEditor() const {
  record("isEditor");
  return answers.editor;
}

std::string RecordingServices::newUuid() {
  record("newUuid");
  // Queued ids are used up front to back. With {"a"} queued, the first call returns "a" and the
  // next takes the first id of the seed-0 sequence.
  if (answers.uuids.empty()) return fallbackUuids_.next();
  std::string uuid = std::move(answers.uuids.front());
  answers.uuids.pop_front();
  return uuid;
}

}  // namespace spruce
