#pragma once
// The report as one self-contained HTML page: the tables, and a bar chart (inline
// SVG, no scripts, no external files) for each of them.
#include <string>
#include <vector>

#include "tools/spruce-report/AnalyticsReport.h"

namespace spruce {

struct ChartSeries {
  std::string name;
  std::string colour;  // any SVG colour
  std::vector<double> values;  // one per category
};

struct BarChart {
  std::string title;
  std::vector<std::string> categories;
  std::vector<ChartSeries> series;
  double fixedMaximum = 0;  // the top of the scale; 0 picks one from the data
  std::string unit;         // appended to value labels, e.g. "%"
};

// Escapes text for HTML and SVG content and attribute values.
std::string escapeHtml(const std::string& text);
// One <svg> element with grouped bars, a legend and value labels.
std::string renderBarChart(const BarChart& chart);
// `sources` names the files the report was read from.
std::string formatReportHtml(const AnalyticsReport& report, const std::vector<std::string>& sources);

}  // namespace spruce
