#pragma once
// Keeps the score of an autoplay run from what is on screen each frame: when
// each listed level's gameplay screen came up, and whether the level was
// completed before its time ran out or the player left it. The same record
// comes out of the bot's own run and of a replay of its recorded input.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spruce {

// What the score depends on in one frame.
struct Sighting {
  std::uint64_t sceneVisit = 0;   // changes with every scene load
  std::optional<int> level;       // the level the gameplay screen shows, if it is up
  bool celebrating = false;       // that level is complete
  double gameTime = 0.0;
};

enum class LevelOutcome { NeverStarted, Completed, TimedOut, Left, RunEnded };

struct LevelResult {
  int level = 0;
  LevelOutcome outcome = LevelOutcome::NeverStarted;
  double seconds = 0.0;  // game time from the level's start to its end (or to when it was given up)
};

class Scorecard {
 public:
  // `levels`: level indices in playing order, no repeats; `timeoutSeconds`: game time each may take.
  Scorecard(std::vector<int> levels, double timeoutSeconds);

  void observe(const Sighting& sighting);
  // Ends the run at `gameTime`: a level still being played is marked as cut short.
  void finish(double gameTime);

  // Whether the level's result is in (it is listed, and was completed, timed out or left).
  bool decided(int level) const;
  bool allDecided() const;
  bool allCompleted() const;
  // The listed level being played now and not yet decided.
  std::optional<int> playing() const;
  double timeoutSeconds() const { return timeout_; }
  const std::vector<LevelResult>& results() const { return results_; }

  // One line per level, then the count; `titles` names the levels by index.
  std::string summary(const std::vector<std::string>& titles) const;

 private:
  LevelResult* result(int level);
  void decide(LevelOutcome outcome, double seconds);

  struct Attempt {
    int level = 0;
    std::uint64_t sceneVisit = 0;
    double start = 0.0;
    bool decided = false;
  };
  std::vector<LevelResult> results_;
  std::vector<bool> decided_;
  double timeout_;
  std::optional<Attempt> attempt_;
  double lastTime_ = 0.0;
};

}  // namespace spruce
