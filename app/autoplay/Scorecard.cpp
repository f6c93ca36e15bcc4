/*
 * Turns a stream of per-frame sightings into one outcome per listed level. observe opens an
 * attempt when a listed, undecided level shows, and decide closes it by writing the result and its
 * flag; finish closes one that is still open. results_ and decided_ run in parallel, one index per
 * level, and keep their size after construction. Sightings must come in time order, since each
 * leaves its time behind for the next.
 */
#include "app/autoplay/Scorecard.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace spruce {

Scorecard::Scorecard(std::vector<int> levels, double timeoutSeconds)
    : decided_(levels.size(), false), timeout_(timeoutSeconds) {
  for (int level : levels) results_.push_back({level});
}

LevelResult* Scorecard::result(int level) {
  auto it = std::find_if(results_.begin(), results_.end(), [&](const LevelResult& r) { return r.level == level; });
  return it == results_.end() ? nullptr : &*it;
}

bool Scorecard::decided(int level) const {
  for (std::size_t i = 0; i < results_.size(); ++i)
    if (results_[i].level == level) return decided_[i];
  return false;
}

// A level that never started keeps this false, even after finish; an empty list gives true.
bool Scorecard::allDecided() const { return std::all_of(decided_.begin(), decided_.end(), [](bool d) { return d; }); }

bool Scorecard::allCompleted() const {
  return std::all_of(results_.begin(), results_.end(),
                     [](const LevelResult& r) { return r.outcome == LevelOutcome::Completed; });
}

std::optional<int> Scorecard::playing() const {
  if (!attempt_ || attempt_->decided) return std::nullopt;
  return attempt_->level;
}

void Scorecard::decide(LevelOutcome outcome, double seconds) {
  assert(attempt_ && !attempt_->decided);
  LevelResult* r = result(attempt_->level);
  r->outcome = outcome;
  r->seconds = seconds;
  // The entry's offset in results_ is also its index in decided_.
  decided_[static_cast<std::size_t>(r - results_.data())] = true;
  attempt_->decided = true;
}

void Scorecard::observe(const Sighting& s) {
  if (attempt_ && (s.sceneVisit != attempt_->sceneVisit || s.level != attempt_->level)) {
    // The level was last seen in the previous sighting, so its time ends there: started at 10,
    // last seen at 42, gone at 43 gives 32 s.
    if (!attempt_->decided) decide(LevelOutcome::Left, lastTime_ - attempt_->start);
    attempt_.reset();
  }
  // Each level gets a single attempt: coming back to one that was left or timed out changes
  // nothing.
  if (!attempt_ && s.level && result(*s.level) && !decided(*s.level))
    attempt_ = Attempt{*s.level, s.sceneVisit, s.gameTime};
  lastTime_ = s.gameTime;
  // A decided attempt stays until the scene visit or level changes, so celebrating after a timeout
  // is ignored.
  if (!attempt_ || attempt_->decided) return;
  const double elapsed = s.gameTime - attempt_->start;
  // Completion is tested first: with a 60 s timeout, celebrating at exactly 60 s still counts as
  // completed.
  if (s.celebrating)
    decide(LevelOutcome::Completed, elapsed);
  else if (elapsed >= timeout_)
    decide(LevelOutcome::TimedOut, elapsed);
}

void Scorecard::finish(double gameTime) {
  if (attempt_ && !attempt_->decided) decide(LevelOutcome::RunEnded, gameTime - attempt_->start);
  attempt_.reset();
}

std::string Scorecard::summary(const std::vector<std::string>& titles) const {
  std::string out;
  int completed = 0;
  char line[256];
  for (const LevelResult& r : results_) {
    const std::string title =
        r.level >= 0 && static_cast<std::size_t>(r.level) < titles.size() ? titles[r.level] : "?";
    const char* what = "";
    switch (r.outcome) {
      case LevelOutcome::Completed: what = "completed in"; break;
      case LevelOutcome::TimedOut: what = "FAILED, not completed in"; break;
      case LevelOutcome::Left: what = "FAILED, left after"; break;
      case LevelOutcome::RunEnded: what = "FAILED, the run ended after"; break;
      case LevelOutcome::NeverStarted: what = "FAILED, never started"; break;
    }
    if (r.outcome == LevelOutcome::NeverStarted)
      std::snprintf(line, sizeof line, "level %d (%s): %s\n", r.level, title.c_str(), what);
    else
      std::snprintf(line, sizeof line, "level %d (%s): %s %.2f s of game time\n", r.level, title.c_str(), what,
                    r.seconds);
    out += line;
    if (r.outcome == LevelOutcome::Completed) ++completed;
  }
  std::snprintf(line, sizeof line, "%d of %zu levels completed\n", completed, results_.size());
  return out + line;
}

}  // namespace spruce
