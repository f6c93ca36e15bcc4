/*
 * Builds the HTML page as one string, with each table followed by its charts as inline SVG.
 * formatReportHtml copies the report's rows into BarChart values, and renderBarChart works out the
 * width, scale and positions from the labels and numbers. Names from events and files stay plain
 * in the tables and charts and are escaped at the point where they enter the markup, so escaping
 * them earlier would show entities to the reader.
 */
#include "tools/spruce-report/ReportHtml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/spruce-report/ReportText.h"

namespace spruce {

namespace {

// Rounds to one decimal, and %g then drops a trailing zero: 66.666 gives "66.7" and 50.0 gives
// "50".
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(v * 10.0) / 10.0);
  return text;
}

// The smallest 1, 2 or 5 times a power of ten that is at least `v`.
double niceCeiling(double v) {
  // The logarithm needs a positive value. Returning 1 also gives a chart without data a usable
  // scale.
  if (v <= 0) return 1;
  const double magnitude = std::pow(10.0, std::floor(std::log10(v)));
  // For 37 the magnitude is 10; 10 and 20 are too small, so the result is 50.
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * magnitude >= v) return step * magnitude;
  // Only rounding in log10 or pow can lead here, as v is otherwise below ten times its magnitude.
  return 10 * magnitude;
}

std::string htmlTable(const TextTable& table) {
  std::string out = "<table>\n<tr>";
  for (const std::string& h : table.header) out += "<th>" + escapeHtml(h) + "</th>";
  out += "</tr>\n";
  for (const auto& row : table.rows) {
    out += "<tr>";
    for (const std::string& cell : row) out += "<td>" + escapeHtml(cell) + "</td>";
    out += "</tr>\n";
  }
  return out + "</table>\n";
}

// `label` must be the field the rows were summed by, since the other one is empty in summed rows.
BarChart impressionChart(const std::string& title, const std::vector<AdImpressionRow>& rows,
                         std::string AdImpressionRow::*label) {
  BarChart chart{title, {}, {{"interstitial", "#4e79a7", {}}, {"reward", "#f28e2b", {}}}, 0, ""};
  for (const AdImpressionRow& r : rows) {
    chart.categories.push_back(r.*label);
    chart.series[0].values.push_back(r.interstitial);
    chart.series[1].values.push_back(r.reward);
  }
  return chart;
}

}  // namespace

// Each input character is looked at once, so the ampersand of an added entity is not escaped
// again. Both quote marks are replaced because the result also goes inside quoted attributes.
// Other bytes pass through, which keeps UTF-8 text whole.
std::string escapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string renderBarChart(const BarChart& chart) {
  constexpr double left = 48, top = 56, plotHeight = 180, bottom = 56, barWidth = 22, groupGap = 18;
  std::size_t longestLabel = 0;
  for (const std::string& c : chart.categories) longestLabel = std::max(longestLabel, c.size());
  // Wide enough for the bars and for the category label under them (about 7 px a letter).
  const double groupWidth = std::max(static_cast<double>(std::max<std::size_t>(chart.series.size(), 1)) * barWidth,
                                     7.0 * static_cast<double>(longestLabel)) +
                            groupGap;
  // With two series and a longest label of 10 bytes a group is max(44, 70) + 18 = 88 px wide, so
  // three categories need 264 px. Charts with few groups still get 240.
  const double plotWidth = std::max(240.0, groupWidth * static_cast<double>(chart.categories.size()));
  const double width = left + plotWidth + 16, height = top + plotHeight + bottom;
  double maximum = chart.fixedMaximum;
  for (const ChartSeries& s : chart.series)
    for (double v : s.values) maximum = std::max(maximum, v);
  // A fixed maximum is used as it stands, whatever the data holds. Otherwise the largest value is
  // rounded up, to 1 at least when nothing is positive, which keeps the divisor in `y` above zero.
  maximum = chart.fixedMaximum > 0 ? chart.fixedMaximum : niceCeiling(maximum);
  // SVG counts y downwards, so larger values get smaller coordinates. With a maximum of 50, 0 maps
  // to 236, 25 to 146 and 50 to 56.
  auto y = [&](double v) { return top + plotHeight - v / maximum * plotHeight; };

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" +
                    number(height) + "\" role=\"img\" aria-label=\"" + escapeHtml(chart.title) + "\">\n";
  svg += "<text x=\"" + number(left) + "\" y=\"20\" font-weight=\"bold\">" + escapeHtml(chart.title) + "</text>\n";
  double legendX = left;
  for (const ChartSeries& s : chart.series) {
    svg += "<rect x=\"" + number(legendX) + "\" y=\"30\" width=\"12\" height=\"12\" fill=\"" + escapeHtml(s.colour) +
           "\"/><text x=\"" + number(legendX + 16) + "\" y=\"41\" font-size=\"12\">" + escapeHtml(s.name) +
           "</text>\n";
    // The text width is estimated at 8 px a letter: "interstitial" moves the next legend entry 24
    // + 96 = 120 px to the right.
    legendX += 24 + 8 * static_cast<double>(s.name.size());
  }
  for (double tick : {0.0, maximum / 2, maximum})
    svg += "<line x1=\"" + number(left) + "\" x2=\"" + number(left + plotWidth) + "\" y1=\"" + number(y(tick)) +
           "\" y2=\"" + number(y(tick)) + "\" stroke=\"#ddd\"/><text x=\"" + number(left - 6) + "\" y=\"" +
           number(y(tick) + 4) + "\" font-size=\"11\" text-anchor=\"end\">" + number(tick) + chart.unit +
           "</text>\n";
  if (chart.categories.empty())
    svg += "<text x=\"" + number(left + plotWidth / 2) + "\" y=\"" + number(top + plotHeight / 2) +
           "\" text-anchor=\"middle\" fill=\"#888\">no data</text>\n";
  for (std::size_t c = 0; c < chart.categories.size(); ++c) {
    const double barsWidth = barWidth * static_cast<double>(chart.series.size());
    // Centres the bars in their group. Two bars take 44 px of an 88 px group, so the first group
    // starts at 48 + 22 = 70 and the second at 158.
    const double groupX = left + (groupWidth - barsWidth) / 2 + groupWidth * static_cast<double>(c);
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
      // Each series must hold at least as many values as there are categories; the index is not
      // checked.
      const double v = chart.series[s].values[c];
      const double x = groupX + barWidth * static_cast<double>(s);
      // The height runs from the bar's top down to the zero line, so both must come from the same
      // `y`. Drawing 2 px less than barWidth leaves a gap between neighbours.
      svg += "<rect x=\"" + number(x) + "\" y=\"" + number(y(v)) + "\" width=\"" + number(barWidth - 2) +
             "\" height=\"" + number(top + plotHeight - y(v)) + "\" fill=\"" + escapeHtml(chart.series[s].colour) +
             "\"><title>" + escapeHtml(chart.categories[c] + ", " + chart.series[s].name + ": " + number(v) +
                                        chart.unit) +
             "</title></rect><text x=\"" + number(x + barWidth / 2 - 1) + "\" y=\"" + number(y(v) - 3) +
             "\" font-size=\"10\" text-anchor=\"middle\">" + number(v) + chart.unit + "</text>\n";
    }
    svg += "<text x=\"" + number(groupX + barsWidth / 2) + "\" y=\"" +
           number(top + plotHeight + 16) + "\" font-size=\"12\" text-anchor=\"middle\">" +
           escapeHtml(chart.categories[c]) + "</text>\n";
  }
  return svg + "</svg>\n";
}

std::string formatReportHtml(const AnalyticsReport& report, const std::vector<std::string>& sources) {
  // The order of the series here must match the indexes used in the loop below.
  BarChart funnel{"Level funnel", {}, {{"starts", "#4e79a7", {}}, {"completions", "#59a14f", {}},
                                       {"restarts", "#e15759", {}}}, 0, ""};
  // The fixed top of 100 gives the rates the same scale in every report; the values are therefore
  // stored as percentages, not fractions.
  BarChart rates{"Completion rate by level", {}, {{"completion rate", "#59a14f", {}}}, 100, "%"};
  for (const LevelFunnelRow& r : report.levelFunnel()) {
    funnel.categories.push_back(r.level);
    funnel.series[0].values.push_back(r.starts);
    funnel.series[1].values.push_back(r.completions);
    funnel.series[2].values.push_back(r.restarts);
    rates.categories.push_back(r.level);
    // A level without starts is drawn as 0% here, while the table shows "-" for it.
    rates.series[0].values.push_back(r.completionRate().value_or(0) * 100.0);
  }

  std::string sourceList;
  // Joined unescaped, because the whole list is escaped once when it goes into the page.
  for (const std::string& s : sources) sourceList += (sourceList.empty() ? "" : ", ") + s;
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Spruce analytics report</title>\n"
      "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;margin:1em 0}"
      "th,td{border:1px solid #ccc;padding:4px 10px;text-align:left}svg{display:block;margin:1em 0}</style>\n"
      "</head>\n<body>\n<h1>Spruce analytics report</h1>\n<p>" +
      std::to_string(report.eventCount()) + " events from " + escapeHtml(sourceList) + "</p>\n";
  html += "<h2>Level funnel</h2>\n" + htmlTable(levelFunnelTable(report)) + renderBarChart(funnel) +
          renderBarChart(rates);
  html += "<h2>Ad impressions</h2>\n" + htmlTable(adImpressionTable(report)) +
          renderBarChart(impressionChart("Ad impressions by provider", report.impressionsByProvider(),
                                         &AdImpressionRow::provider)) +
          renderBarChart(impressionChart("Ad impressions by location", report.impressionsByPlacement(),
                                         &AdImpressionRow::placement));
  return html + "</body>\n</html>\n";
}

}  // namespace spruce
