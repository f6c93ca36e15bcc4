/*
 * Tallies parsed analytics events in two sorted maps, one keyed by level text and one by the
 * provider and placement pair, and hands them out as vectors of rows. addFile passes each event it
 * reads to add, which is where the counters change. The getters copy the maps in key order and the
 * sums are built from such copies, so more files can be added after a report was taken. Counts
 * pile up across files, as nothing resets them.
 */
#include "tools/spruce-report/AnalyticsReport.h"

#include <algorithm>

#include "platform/sdk/analytics/EventLineReader.h"

namespace spruce {

namespace {

bool allDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// A missing key gives an empty string, but a value that is present must be a string, since get
// throws on other types.
std::string param(const nlohmann::ordered_json& params, const char* key) {
  const auto it = params.find(key);
  return it == params.end() ? std::string() : it->get<std::string>();
}

// Sums the rows that share the field `key`; the summed rows leave the other field empty.
std::vector<AdImpressionRow> sumBy(const std::vector<AdImpressionRow>& rows, std::string AdImpressionRow::*key) {
  // The map makes one row per distinct key and sorts the result by it. Two rows of one provider
  // with 2 and 3 interstitials become a single row with 5.
  std::map<std::string, AdImpressionRow> sums;
  for (const AdImpressionRow& row : rows) {
    AdImpressionRow& sum = sums[row.*key];
    sum.*key = row.*key;
    sum.interstitial += row.interstitial;
    sum.reward += row.reward;
  }
  std::vector<AdImpressionRow> out;
  for (const auto& [name, row] : sums) out.push_back(row);
  return out;
}

}  // namespace

// Starts and completions are counted independently, so the rate can pass 1: 3 completions over 2
// starts give 1.5.
std::optional<double> LevelFunnelRow::completionRate() const {
  if (starts == 0) return std::nullopt;
  return static_cast<double>(completions) / starts;
}

bool AnalyticsReport::LevelOrder::operator()(const std::string& a, const std::string& b) const {
  const bool numA = allDigits(a), numB = allDigits(b);
  if (numA != numB) return numA;
  if (numA) {
    // Compared as text without leading zeros, so numbers of any length sort right.
    const std::string ta = a.substr(std::min(a.find_first_not_of('0'), a.size() - 1));
    // For a text of zeros the search finds nothing and the min keeps the last digit, so "000"
    // becomes "0" and not an empty string.
    const std::string tb = b.substr(std::min(b.find_first_not_of('0'), b.size() - 1));
    if (ta.size() != tb.size()) return ta.size() < tb.size();
    if (ta != tb) return ta < tb;
  }
  // "07" and "7" are equal as numbers; comparing the raw text keeps them as separate map keys,
  // "07" first.
  return a < b;
}

void AnalyticsReport::add(const nlohmann::ordered_json& event) {
  ++events_;
  const std::string kind = event.at("kind").get<std::string>();
  const nlohmann::ordered_json& params = event.at("params");
  if (kind == "custom" && params.contains("Number") && params.contains("Status")) {
    const std::string level = param(params, "Number");
    const std::string status = param(params, "Status");
    int LevelFunnelRow::*counter = status == "Started"     ? &LevelFunnelRow::starts
                                   : status == "Completed" ? &LevelFunnelRow::completions
                                   : status == "Restarted" ? &LevelFunnelRow::restarts
                                                           : nullptr;
    // Leaves before the map is touched, because levels_[level] would create an all-zero row for an
    // unknown status.
    if (!counter) return;
    LevelFunnelRow& row = levels_[level];
    row.level = level;
    ++(row.*counter);
  } else if (kind == "ad" && param(params, "action") == "show") {
    const std::string provider = param(params, "provider");
    const std::string placement = param(params, "placement");
    const std::string type = param(params, "ad_type");
    if (type != "interstitial" && type != "reward") return;
    AdImpressionRow& row = ads_[{provider, placement}];
    row.provider = provider;
    row.placement = placement;
    ++(type == "interstitial" ? row.interstitial : row.reward);
  }
}

bool AnalyticsReport::addFile(const std::filesystem::path& file,
                              const std::function<void(const std::string&)>& warn) {
  // With an error code, exists reports a failed lookup as false and does not throw.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    warn(file.string() + ": no such file");
    return false;
  }
  const EventLines lines = readEventLines(file, warn);
  for (const EventLine& line : lines.events) add(line.event);
  // Events already added stay counted when this is false.
  return lines.readable;
}

std::vector<LevelFunnelRow> AnalyticsReport::levelFunnel() const {
  std::vector<LevelFunnelRow> out;
  for (const auto& [level, row] : levels_) out.push_back(row);
  return out;
}

std::vector<AdImpressionRow> AnalyticsReport::adImpressions() const {
  std::vector<AdImpressionRow> out;
  for (const auto& [key, row] : ads_) out.push_back(row);
  return out;
}

std::vector<AdImpressionRow> AnalyticsReport::impressionsByProvider() const {
  return sumBy(adImpressions(), &AdImpressionRow::provider);
}

std::vector<AdImpressionRow> AnalyticsReport::impressionsByPlacement() const {
  return sumBy(adImpressions(), &AdImpressionRow::placement);
}

}  // namespace spruce
