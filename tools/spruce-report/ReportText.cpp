/*
 * Turns the report's rows into tables of text cells and sets them as aligned plain text. The two
 * table functions also feed the HTML page, so a changed column shows up in both outputs. Padding
 * and the notes for empty tables are added by formatTable and appear only in the plain text.
 */
#include "tools/spruce-report/ReportText.h"

#include <algorithm>
#include <cstdio>

namespace spruce {

namespace {

using Row = std::vector<std::string>;

// Left-aligned columns two spaces apart; `empty` stands in for a table without rows.
std::string formatTable(const TextTable& table, const std::string& empty) {
  if (table.rows.empty()) return empty + "\n";
  // There is one width per header cell, so no row may have more cells than the header.
  std::vector<std::size_t> widths(table.header.size());
  auto widen = [&](const Row& row) {
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  };
  widen(table.header);
  for (const Row& row : table.rows) widen(row);
  std::string out;
  // Pads each cell to its column width plus two: "12" under "level" gets 5 - 2 + 2 = 5 spaces. The
  // last cell gets the line break instead, so padding never trails a line. Widths are counted in
  // bytes.
  auto put = [&](const Row& row) {
    for (std::size_t i = 0; i < row.size(); ++i)
      out += row[i] + (i + 1 < row.size() ? std::string(widths[i] - row[i].size() + 2, ' ') : "\n");
  };
  put(table.header);
  for (const Row& row : table.rows) put(row);
  return out;
}

}  // namespace

std::string formatRate(std::optional<double> rate) {
  if (!rate) return "-";
  char text[16];
  // The rate is a fraction, so 2 completions in 3 starts print as "66.7%".
  std::snprintf(text, sizeof text, "%.1f%%", *rate * 100.0);
  return text;
}

TextTable levelFunnelTable(const AnalyticsReport& report) {
  TextTable table{{"level", "starts", "completions", "restarts", "completion rate"}, {}};
  for (const LevelFunnelRow& r : report.levelFunnel())
    table.rows.push_back({r.level, std::to_string(r.starts), std::to_string(r.completions),
                          std::to_string(r.restarts), formatRate(r.completionRate())});
  return table;
}

TextTable adImpressionTable(const AnalyticsReport& report) {
  TextTable table{{"provider", "location", "interstitial", "reward", "total"}, {}};
  for (const AdImpressionRow& r : report.adImpressions())
    table.rows.push_back({r.provider, r.placement, std::to_string(r.interstitial), std::to_string(r.reward),
                          std::to_string(r.total())});
  return table;
}

std::string formatReportText(const AnalyticsReport& report) {
  return "Events: " + std::to_string(report.eventCount()) + "\n\nLevel funnel\n" +
         formatTable(levelFunnelTable(report), "(no level events)") + "\nAd impressions\n" +
         formatTable(adImpressionTable(report), "(no ad impressions)");
}

}  // namespace spruce
