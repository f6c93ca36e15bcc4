#include "app/Game.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/GameSession.h"
#include "app/WindowRunner.h"
#include "app/autoplay/Autoplay.h"
#include "content/levels/LevelRoster.h"

namespace spruce {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }

int runHeadless(GameSession& session, Autoplay* bot) {
  Engine& engine = session.engine();
  while (!engine.quitRequested() && !stopSignal && !session.reachedLimit()) {
    if (bot) bot->beforeFrame();
    engine.frame(kHeadlessFrameSeconds);
  }
  return 0;
}

// The bot's settings from the command line; empty, with `error` naming the option, when a level does not exist.
std::optional<AutoplaySettings> autoplaySettings(const Options& options, std::string& error) {
  AutoplaySettings settings;
  const int count = static_cast<int>(levelTitles().size());
  settings.levels = options.autoplayLevels;
  if (settings.levels.empty())
    for (int level = 0; level < count; ++level) settings.levels.push_back(level);
  for (int level : settings.levels)
    if (level >= count) {
      error = "--levels: there is no level " + std::to_string(level) + "; levels are 0 to " + std::to_string(count - 1);
      return std::nullopt;
    }
  if (options.levelTimeout) settings.levelTimeout = *options.levelTimeout;
  // Recorded input plays the game; the bot then only keeps the score.
  settings.watchOnly = !options.inputFile.empty();
  return settings;
}

}  // namespace

int runGame(const Options& options) {
  std::string error;
  int status = 0;
  std::optional<AutoplaySettings> autoplay;
  if (options.autoplay && !(autoplay = autoplaySettings(options, error))) {
    std::fprintf(stderr, "spruce: %s\n\n%s", error.c_str(), usageText().c_str());
    return 2;
  }
  auto session = GameSession::open(options, error, status);
  if (!session) {
    std::fprintf(stderr, "spruce: %s\n", error.c_str());
    return status;
  }
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  std::unique_ptr<Autoplay> bot;
  if (autoplay) bot = std::make_unique<Autoplay>(session->input(), *autoplay);
  if (options.headless && !options.render) {
    status = runHeadless(*session, bot.get());
  } else {
    auto runner = WindowRunner::open(*session, error);
    if (!runner) {
      std::fprintf(stderr, "spruce: %s\n", error.c_str());
      return 1;
    }
    // The runner asks before every frame whether to stop; the bot looks and queues its input then.
    status = runner->run([&bot] {
      if (bot) bot->beforeFrame();
      return stopSignal != 0;
    });
  }
  if (bot) {
    const int played = bot->finish(stdout);
    if (status == 0) status = played;
  }
  return status;
}

}  // namespace spruce
