#include "app/Game.h"

#include <csignal>
#include <cstdio>

#include "app/GameSession.h"
#include "app/WindowRunner.h"
#include "platform/render/Screen.h"

namespace spruce {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }

int runHeadless(GameSession& session) {
  Engine& engine = session.engine();
  while (!engine.quitRequested() && !stopSignal && !session.reachedLimit()) engine.frame(kHeadlessFrameSeconds);
  return 0;
}

}  // namespace

int runGame(const Options& options) {
  // The first scene is built for the screen asked for; a window then follows its drawable size.
  Screen::setSize(options.screenWidth, options.screenHeight);
  std::string error;
  int status = 0;
  auto session = GameSession::open(options, error, status);
  if (!session) {
    std::fprintf(stderr, "spruce: %s\n", error.c_str());
    return status;
  }
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
  if (options.headless && !options.render) return runHeadless(*session);
  auto runner = WindowRunner::open(*session, error);
  if (!runner) {
    std::fprintf(stderr, "spruce: %s\n", error.c_str());
    return 1;
  }
  return runner->run([] { return stopSignal != 0; });
}

}  // namespace spruce
