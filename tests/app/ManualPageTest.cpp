// The manual page installed with the game describes every option the game takes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"

namespace spruce::test {
namespace {

std::set<std::string> optionsIn(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

TEST(ManualPageTest, ListsEveryOptionOfTheUsage) {
  std::ifstream in(std::string(SPRUCE_SOURCE_DIR) + "/packaging/spruce.6");
  ASSERT_TRUE(in) << "packaging/spruce.6 is missing";
  std::stringstream page;
  page << in.rdbuf();
  // Usage lines start with the option; the page gives each one a .B or .BI entry, dashes escaped.
  const auto usage = optionsIn(usageText(), std::regex(R"(\n  (--[a-z-]+))"));
  std::string manual = std::regex_replace(page.str(), std::regex(R"(\\-)"), "-");
  const auto entries = optionsIn(manual, std::regex(R"(\n\.BI? (--[a-z-]+))"));
  EXPECT_GT(usage.size(), 20u);
  for (const std::string& option : usage) EXPECT_TRUE(entries.count(option)) << option << " is not in the manual page";
  for (const std::string& option : entries) EXPECT_TRUE(usage.count(option)) << option << " is no longer an option";
}

}  // namespace
}  // namespace spruce::test
