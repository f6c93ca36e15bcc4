/*
 * Parses the command line, then either answers it with text or hands over to runGame, whose return
 * value becomes the exit status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const spruce::ParseResult parsed = spruce::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "spruce: %s\n\n%s", parsed.error.c_str(), spruce::usageText().c_str());
    return 2;
  }
  // Help is tested before version, so asking for both prints only the usage text.
  if (parsed.options.help) {
    std::fputs(spruce::usageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("spruce %s\n", SPRUCE_VERSION);
    return 0;
  }
  return spruce::runGame(parsed.options);
}
