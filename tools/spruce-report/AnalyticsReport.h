#pragma once
// Counts what an analytics event file says about the game: how players move
// through the levels and which ads they saw where. Level numbers come from the
// game's level events (custom events carrying "Number" and "Status"); ads from
// ad events whose action is "show".
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace spruce {

struct LevelFunnelRow {
  std::string level;
  int starts = 0;
  int completions = 0;
  int restarts = 0;

  // Completions per start; none without starts.
  std::optional<double> completionRate() const;
};

struct AdImpressionRow {
  std::string provider;
  std::string placement;
  int interstitial = 0;
  int reward = 0;

  int total() const { return interstitial + reward; }
};

class AnalyticsReport {
 public:
  // Counts one event (a line that passed the event-line checks).
  void add(const nlohmann::ordered_json& event);
  // Counts every event of `file`; each bad line is reported through `warn` and
  // skipped. False when the file is missing or cannot be read.
  bool addFile(const std::filesystem::path& file, const std::function<void(const std::string&)>& warn);

  std::size_t eventCount() const { return events_; }
  // By level number, numerically.
  std::vector<LevelFunnelRow> levelFunnel() const;
  // By provider, then placement.
  std::vector<AdImpressionRow> adImpressions() const;
  // The impression rows summed over placements, or over providers.
  std::vector<AdImpressionRow> impressionsByProvider() const;
  std::vector<AdImpressionRow> impressionsByPlacement() const;

 private:
  // Orders level numbers as numbers ("2" before "10"), anything else after them.
  struct LevelOrder {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  std::size_t events_ = 0;
  std::map<std::string, LevelFunnelRow, LevelOrder> levels_;
  std::map<std::pair<std::string, std::string>, AdImpressionRow> ads_;
};

}  // namespace spruce
