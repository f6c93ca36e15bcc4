/*
 * Checks an analytics report at three levels: the figures computed from a file of JSON event
 * lines, the text and HTML made from those figures, and the exit code and output of the
 * command-line program. The fixture writes an event file into a scratch directory before each
 * test, and read() parses that file into a fresh report while collecting parse warnings. A test
 * that needs other input overwrites the file before it calls read(). The command tests start the
 * real executable through a shell and judge it by its exit status, its merged output and, in one
 * case, the page it wrote.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "storage/ScratchDir.h"
#include "tools/spruce-report/AnalyticsReport.h"
#include "tools/spruce-report/ReportHtml.h"
#include "tools/spruce-report/ReportText.h"

namespace spruce::test {
namespace {

// Grows over the whole process and is not reset between tests, so ids stay distinct but depend on
// what ran before. Operands of + may be evaluated in any order, so ids need not rise from line to
// line either.
int nextId = 0;

// params is pasted in as raw JSON and must be a complete value such as {}. kind and name go
// between quotes unescaped, so they may hold no quote or backslash. The newline ends the record,
// which lets callers join events with +.
std::string event(const std::string& kind, const std::string& name, const std::string& params) {
  return R"({"event_id":"e)" + std::to_string(++nextId) + R"(","session_id":"s","game_time":1,"wall_time":"w",)" +
         R"("kind":")" + kind + R"(","name":")" + name + R"(","params":)" + params + "}\n";
}
std::string level(const std::string& number, const std::string& status) {
  return event("custom", "Level", R"({"Number":")" + number + R"(","Status":")" + status + R"("})");
}
// One start yields two lines, a progression event and a custom Level event. The funnel may count
// only one of them: three calls for level 1 write six lines and must give 3 starts.
std::string started(const std::string& number) {
  return event("progression", "progression", R"({"status":"started","environment":"Level","stage":")" + number +
                                                 R"("})") +
         level(number, "Started");
}
std::string shown(const std::string& type, const std::string& placement, const std::string& provider,
                  const std::string& action = "show") {
  return event("ad", "ad", R"({"action":")" + action + R"(","ad_type":")" + type + R"(","placement":")" + placement +
                               R"(","ad_id":"0","provider":")" + provider + R"("})");
}

// A queue as the game writes it: level 1 started three times, restarted once and
// completed twice; level 2 started once; level 10 started and completed.
class ReportTest : public testing::Test {
 protected:
  // The five ad lines hold four impressions and one click: Korvo has two interstitials at Loading
  // and one reward at LevelComplete, Quarn one interstitial at LevelComplete. The expected counts
  // below rest on these totals, so an event added here changes them.
  ReportTest() {
    writeText(file, started("1") + level("1", "Completed") + started("1") + level("1", "Restarted") + started("1") +
                        level("1", "Completed") + started("2") + started("10") + level("10", "Completed") +
                        event("custom", "Play_Pressed", "{}") + shown("interstitial", "Loading", "Korvo") +
                        shown("interstitial", "Loading", "Korvo") + shown("reward", "LevelComplete", "Korvo") +
                        shown("interstitial", "LevelComplete", "Quarn") +
                        shown("interstitial", "Loading", "Korvo", "click"));
  }

  // Parses the file as it stands at the time of the call. Warnings are appended and not cleared,
  // so a second read() in one test would list them twice.
  AnalyticsReport read() {
    AnalyticsReport report;
    // Malformed lines must not make addFile fail, since the test with bad input passes through
    // here too.
    EXPECT_TRUE(report.addFile(file, [this](const std::string& w) { warnings.push_back(w); }));
    return report;
  }

  // Must stay above file, which is built from dir.path(): members are initialised in the order of
  // declaration.
  ScratchDir dir;
  std::filesystem::path file = dir.path() / "analytics_queue.jsonl";
  std::vector<std::string> warnings;
};

TEST_F(ReportTest, LevelFunnelCountsTheGamesLevelEvents) {
  const auto funnel = read().levelFunnel();
  ASSERT_EQ(funnel.size(), 3u);
  EXPECT_EQ(funnel[0].level, "1");
  EXPECT_EQ(funnel[0].starts, 3) << "progression events are not counted a second time";
  EXPECT_EQ(funnel[0].completions, 2);
  EXPECT_EQ(funnel[0].restarts, 1);
  // The rate is completions over starts, 2 / 3 here; the restart plays no part.
  EXPECT_DOUBLE_EQ(*funnel[0].completionRate(), 2.0 / 3.0);
  EXPECT_EQ(funnel[1].level, "2") << "levels sort as numbers";
  // Compared without a dereference, so a missing rate would fail too: one start and no completion
  // is a rate of 0, not an unknown one.
  EXPECT_EQ(funnel[1].completionRate(), 0.0);
  EXPECT_EQ(funnel[2].level, "10");
  EXPECT_EQ(funnel[2].completionRate(), 1.0);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ReportTest, AdImpressionsAreCountedByProviderAndLocation) {
  const AnalyticsReport report = read();
  const auto rows = report.adImpressions();
  ASSERT_EQ(rows.size(), 3u);
  // Rows are ordered by provider and then by placement, which the fixed indexes here depend on.
  EXPECT_EQ(rows[0].provider + "/" + rows[0].placement, "Korvo/LevelComplete");
  EXPECT_EQ(rows[0].reward, 1);
  EXPECT_EQ(rows[1].provider + "/" + rows[1].placement, "Korvo/Loading");
  EXPECT_EQ(rows[1].interstitial, 2) << "a click is not an impression";
  EXPECT_EQ(rows[2].provider + "/" + rows[2].placement, "Quarn/LevelComplete");
  const auto byProvider = report.impressionsByProvider();
  ASSERT_EQ(byProvider.size(), 2u);
  EXPECT_EQ(byProvider[0].total(), 3);
  EXPECT_EQ(byProvider[1].total(), 1);
  const auto byPlacement = report.impressionsByPlacement();
  ASSERT_EQ(byPlacement.size(), 2u);
  EXPECT_EQ(byPlacement[0].placement, "LevelComplete");
  // One Korvo reward and one Quarn interstitial, summed across providers.
  EXPECT_EQ(byPlacement[0].total(), 2);
}

TEST_F(ReportTest, TextShowsEachLevelWithItsRate) {
  const std::string text = formatReportText(read());
  // The runs of spaces are part of the expectation, so a change of column width fails here as well
  // as a wrong figure.
  EXPECT_NE(text.find("1      3       2            1         66.7%"), std::string::npos) << text;
  EXPECT_NE(text.find("10     1       1            0         100.0%"), std::string::npos) << text;
  EXPECT_NE(text.find("Korvo     Loading        2             0       2"), std::string::npos) << text;
}

TEST_F(ReportTest, BadLinesAreReportedWithFileAndLineAndSkipped) {
  // Replaces the fixture's events with four lines: good, malformed, good, and one cut off inside a
  // key with no newline. The cut line gets a warning of its own, apart from the one for malformed
  // JSON.
  writeText(file, level("3", "Started") + "{not json\n" + level("3", "Completed") + R"({"event_id":"x","ki)");
  const auto funnel = read().levelFunnel();
  ASSERT_EQ(funnel.size(), 1u);
  EXPECT_EQ(funnel[0].starts, 1);
  EXPECT_EQ(funnel[0].completions, 1);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], file.string() + ":2: malformed event (not valid JSON), skipped");
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // rest of the message open.
  EXPECT_EQ(warnings[1].rfind(file.string() + ":4: incomplete last line", 0), 0u) << warnings[1];
}

// Moves on by one character after each hit, so overlapping matches count as well: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(ReportTest, PageHasOneSvgPerChartWithABarPerValue) {
  const std::string html = formatReportHtml(read(), {file.string()});
  EXPECT_EQ(count(html, "<svg "), 4u);
  EXPECT_EQ(count(html, "</svg>"), 4u);
  // Cuts out the first chart alone, from its opening tag up to its closing tag. Without this the
  // title count below would take in the other three charts.
  const std::string funnelChart = html.substr(html.find("<svg "), html.find("</svg>") - html.find("<svg "));
  EXPECT_NE(funnelChart.find("Level funnel"), std::string::npos);
  EXPECT_EQ(count(funnelChart, "<title>"), 9u) << "three levels times starts, completions and restarts";
  EXPECT_NE(funnelChart.find("<title>1, starts: 3</title>"), std::string::npos);
  EXPECT_NE(html.find("<td>66.7%</td>"), std::string::npos);
}

TEST(ReportHtml, TextFromTheEventsIsEscaped) {
  // Three different texts of the chart carry markup characters. Each is looked for in its escaped
  // form as well, because the check that <script> is absent would also pass if the text were
  // simply dropped.
  BarChart chart{"Ads <by> place", {"<script>alert(1)</script>"}, {{"shown & seen", "#000", {2}}}, 0, ""};
  const std::string svg = renderBarChart(chart);
  EXPECT_EQ(svg.find("<script>"), std::string::npos);
  EXPECT_NE(svg.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(svg.find("Ads &lt;by&gt; place"), std::string::npos);
  EXPECT_NE(svg.find("shown &amp; seen"), std::string::npos);
}

TEST(ReportHtml, ChartWithoutDataSaysSo) {
  // A report that never read a file must still give all four charts, each with the notice in place
  // of its bars.
  const std::string html = formatReportHtml(AnalyticsReport{}, {"empty.jsonl"});
  EXPECT_EQ(count(html, "<svg "), 4u);
  EXPECT_EQ(count(html, ">no data</text>"), 4u);
}

// The command line, run as a player's support engineer would.
struct CommandCase {
  const char* name;
  std::string arguments;
  int exitCode;
  std::string message;
};

class ReportCommand : public testing::TestWithParam<CommandCase> {};

// gtest prints a parameter through this operator when a case fails; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.name; }

// The shell splits arguments into words, so a file name in it may hold no spaces. 2>&1 merges the
// error stream into the pipe, which lets one search cover both normal output and messages.
std::pair<int, std::string> run(const std::string& arguments) {
  const std::string command = std::string(SPRUCE_REPORT_EXE) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  // fread returns 0 at the end of the output, which ends the loop. The pipe is drained before
  // pclose, as closing it early could cut off a program that is still writing.
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  // A status without a normal exit becomes -1, which equals none of the codes 0, 1 and 2 expected
  // here.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST_P(ReportCommand, ExitsWithAMessageNamingTheProblem) {
  const auto [code, output] = run(GetParam().arguments);
  EXPECT_EQ(code, GetParam().exitCode) << output;
  EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
}

// Exit code 2 stands for a wrong command line and 1 for an input that does not exist. The names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ReportCommand,
    testing::Values(CommandCase{"UnknownOption", "--colour x.jsonl", 2, "spruce-report: unknown option --colour"},
                    CommandCase{"HtmlWithoutFile", "x.jsonl --html", 2, "option --html needs a file name"},
                    CommandCase{"NoInput", "", 2, "no event file given"},
                    CommandCase{"MissingFile", "/nonexistent/q.jsonl", 1, "/nonexistent/q.jsonl: no such file"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(ReportTest, CommandPrintsTheReportAndWritesThePage) {
  const std::filesystem::path page = dir.path() / "report.html";
  // One run has to do both jobs: --html writes the page and does not silence the text report.
  const auto [code, output] = run(file.string() + " --html " + page.string());
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("66.7%"), std::string::npos) << output;
  EXPECT_EQ(count(readText(page), "<svg "), 4u);
}

}  // namespace
}  // namespace spruce::test
