#pragma once
// An AppServices for tests: writes down every call, in order, and answers from
// values the test sets. It opens nothing and touches no device.
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/AppServices.h"
#include "platform/services/UuidGenerator.h"

namespace spruce {

struct ServiceCall {
  std::string name;               // the method, e.g. "openUrl"
  std::vector<std::string> args;  // each argument as text; bools are "true"/"false"

  bool operator==(const ServiceCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ServiceCall& call);

struct RecordedAnswers {
  NetworkReachability reachability = NetworkReachability::LocalNetwork;
  bool editor = false;
  bool openerFound = true;        // what openUrl returns for a link the game may open
  std::deque<std::string> uuids;  // handed out first, then a fixed-seed sequence
};

class RecordingServices : public AppServices {
 public:
  RecordedAnswers answers;

  const std::vector<ServiceCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  void quit() override;
  bool openUrl(const std::string& url) override;
  NetworkReachability reachability() const override;
  void vibrate() override;
  void setScreenNeverSleeps(bool neverSleeps) override;
  bool screenNeverSleeps() const override;
  void setMultiTouchEnabled(bool enabled) override;
  bool multiTouchEnabled() const override;
  bool isEditor() const override;
  std::string newUuid() override;

 private:
  void record(std::string name, std::vector<std::string> args = {}) const;

  // Queries are calls too, so const methods record.
  mutable std::vector<ServiceCall> calls_;
  bool screenNeverSleeps_ = false;
  bool multiTouchEnabled_ = true;
  UuidGenerator fallbackUuids_{0};
};

}  // namespace spruce
