#pragma once
// The autoplay bot: plays the game from launch as a person would, through
// input events only. Before each frame it looks at the screen (Eyes), keeps
// the score (Scorecard) and moves its hand (Hand): it answers the consent form
// and closes ads, goes from the menu to the level selection, picks each listed
// level in turn (unlocking it with a rewarded ad when it is locked), plays it
// with the level's plan, and moves on with Next or through the level
// selection. Once every listed level is decided it asks the game to quit.
//
// Watching instead of playing (a replay of recorded input), it only keeps the
// score, which then comes out as the recorded run's did.
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/Eyes.h"
#include "app/autoplay/Hand.h"
#include "app/autoplay/LevelPlans.h"
#include "app/autoplay/Scorecard.h"

namespace spruce {

class Input;

struct AutoplaySettings {
  std::vector<int> levels;       // level indices in playing order, no repeats
  double levelTimeout = 180.0;   // game seconds a level may take
  bool watchOnly = false;        // keep the score of someone else's play
};

class Autoplay {
 public:
  // The bot acts on the game only through the events it queues into `input`.
  Autoplay(Input& input, AutoplaySettings settings);

  // Looks at the game and queues the coming frame's input.
  void beforeFrame();
  // Once the run has ended: writes the summary to `out` and returns the exit
  // status (0 when every listed level was completed, else 1).
  int finish(std::FILE* out);

 private:
  // The first listed level with no result that the bot has not given up on.
  std::optional<int> nextLevel() const;
  // Deals with an overlay over the game; true while one is up.
  bool handleOverlay();
  void onMainMenu();
  void onLevelSelection();
  void onGameplay();
  // Taps the UI element (or scene object) `at` when it can take a tap; then waits `after` seconds.
  bool tap(const std::string& at, double after);
  void dropPlan();

  Eyes eyes_;
  Hand hand_;
  AutoplaySettings settings_;
  Scorecard card_;
  std::unique_ptr<LevelPlan> plan_;
  std::uint64_t visit_ = 0;
  double arrivedAt_ = 0.0;  // real time the current scene came up
  bool overlayUp_ = false;
  bool quitting_ = false;
  // Unlocking: levels it could not reach, and visits of the level selection that unlocked nothing.
  std::set<int> givenUp_;
  int lockedLevels_ = -1;  // locks seen on the last visit of the level selection
  int fruitlessVisits_ = 0;
  bool visitCounted_ = false;  // the locks of this visit have been counted
  int watchTaps_ = 0;          // taps on the unlock offer's Watch button this visit
};

}  // namespace spruce
