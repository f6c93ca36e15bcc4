#pragma once
// The report as tables of text: aligned plain text for a terminal, and the same
// cells for the HTML page.
#include <optional>
#include <string>
#include <vector>

#include "tools/spruce-report/AnalyticsReport.h"

namespace spruce {

struct TextTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// "80.0%", or "-" when there is no rate.
std::string formatRate(std::optional<double> rate);
TextTable levelFunnelTable(const AnalyticsReport& report);
TextTable adImpressionTable(const AnalyticsReport& report);
std::string formatReportText(const AnalyticsReport& report);

}  // namespace spruce
