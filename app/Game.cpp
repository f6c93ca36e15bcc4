#include "app/Game.h"

#include <csignal>
#include <cstdio>

#include "app/GameSession.h"

namespace spruce {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }

int runHeadless(GameSession& session) {
  Engine& engine = session.engine();
  while (!engine.quitRequested() && !stopSignal && !session.reachedLimit()) engine.frame(kHeadlessFrame);
  return 0;
}

}  // namespace

int runGame(const Options& options) {
  if (!options.headless) {
    std::fprintf(stderr, "spruce: this build runs headless only; add --headless\n");
    return 2;
  }
  std::string error;
  int status = 0;
  auto session = GameSession::open(options, error, status);
  if (!session) {
    std::fprintf(stderr, "spruce: %s\n", error.c_str());
    return status;
  }
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  return runHeadless(*session);
}

}  // namespace spruce
