// spruce-report: the level funnel and the ad impressions of analytics event files
// (the game's analytics_queue.jsonl, or a file a collector wrote in that format).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/spruce-report/AnalyticsReport.h"
#include "tools/spruce-report/ReportHtml.h"
#include "tools/spruce-report/ReportText.h"

namespace {

constexpr const char* kUsage =
    "usage: spruce-report [--html FILE] EVENTS.jsonl...\n"
    "Prints starts, completions, restarts and the completion rate of each level, and the\n"
    "ad impressions by provider and location. --html also writes them as a page with charts.\n";

// Returns the exit code so that main can pass it straight on; 2 marks a bad command line, 1 a file
// that could not be read or written.
int usageError(const std::string& message) {
  std::cerr << "spruce-report: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> inputs;
  std::string htmlFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--html") {
      if (i + 1 == argc) return usageError("option --html needs a file name");
      // Takes the next argument whatever it looks like, even with a leading dash, and steps past
      // it so it is not read as an input. If the option is repeated, the last name counts.
      htmlFile = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to count as an option and is kept as an input name.
      return usageError("unknown option " + arg);
    } else {
      inputs.push_back(arg);
    }
  }
  if (inputs.empty()) return usageError("no event file given");

  spruce::AnalyticsReport report;
  bool allRead = true;
  auto warn = [](const std::string& message) { std::cerr << "spruce-report: warning: " << message << "\n"; };
  // `&=` does not short-circuit, so the remaining files are still read and their warnings shown
  // after one has failed.
  for (const std::string& input : inputs) allRead &= report.addFile(input, warn);
  if (!allRead) {
    std::cerr << "spruce-report: some event files could not be read\n";
    return 1;
  }
  std::cout << spruce::formatReportText(report);
  if (!htmlFile.empty()) {
    std::ofstream out(htmlFile, std::ios::binary);
    out << spruce::formatReportHtml(report, inputs);
    // Flushing before the check brings out write errors still held in the buffer; a failed open
    // shows here too. The text report has already been printed by then.
    if (!out.flush()) {
      std::cerr << "spruce-report: cannot write " << htmlFile << "\n";
      return 1;
    }
  }
  return 0;
}
