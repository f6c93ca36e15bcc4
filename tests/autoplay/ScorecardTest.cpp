// The score of a run is read from what each frame shows: the scene visit, the
// level the gameplay screen names, whether it celebrates, and the game clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/Scorecard.h"

namespace spruce {
namespace {

// One frame of a run, as the scorecard sees it.
struct Frame {
  // Tells one stay on a screen from the next: the same level under a new number has been loaded
  // again.
  std::uint64_t visit;
  int level;  // -1: no gameplay screen
  bool celebrating;
  double time;
};

// One scripted run: the levels to score, the time limit for each, the frames in order of time, the
// moment the run stops, and the results in the order the levels are listed.
struct Case {
  const char* label;
  std::vector<int> levels;
  double timeout;
  std::vector<Frame> frames;
  double endTime;
  std::vector<LevelResult> expected;
};

// GoogleTest finds this by the argument's namespace and prints the label for a failed case instead
// of raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

class ScorecardCases : public ::testing::TestWithParam<Case> {};

TEST_P(ScorecardCases, ResultsFollowWhatTheScreenShowed) {
  const Case& c = GetParam();
  Scorecard card(c.levels, c.timeout);
  // A negative level is handed over as no level at all, which is how the card learns that the
  // gameplay screen is not up.
  for (const Frame& f : c.frames)
    card.observe({f.visit, f.level < 0 ? std::nullopt : std::optional<int>(f.level), f.celebrating, f.time});
  card.finish(c.endTime);
  // Stops the test on a wrong count, since the loop below indexes both lists.
  ASSERT_EQ(card.results().size(), c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_EQ(card.results()[i].level, c.expected[i].level) << i;
    EXPECT_EQ(card.results()[i].outcome, c.expected[i].outcome) << "level " << c.expected[i].level;
    EXPECT_DOUBLE_EQ(card.results()[i].seconds, c.expected[i].seconds) << "level " << c.expected[i].level;
  }
}

using O = LevelOutcome;

// Times are differences between frames: 42.5 - 10 = 32.5 for the first case. Reaching the limit
// exactly is already too late, as 120 - 100 = 20 shows. A level that was left gets the time of its
// last frame on screen, 12 and not 13, while one cut short is measured to the end of the run: 61 -
// 2 = 59, though its last frame was at 60.
INSTANTIATE_TEST_SUITE_P(
    Runs, ScorecardCases,
    ::testing::Values(
        Case{"a level counts from its screen's first frame to the first celebrating one",
             {0},
             180,
             {{1, -1, false, 0}, {2, 0, false, 10}, {2, 0, false, 30}, {2, 0, true, 42.5}, {2, 0, true, 45}},
             50,
             {{0, O::Completed, 32.5}}},
        Case{"time running out fails the level once, whatever follows on the same screen",
             {3},
             20,
             {{5, 3, false, 100}, {5, 3, false, 119.9}, {5, 3, false, 120}, {5, 3, true, 125}},
             130,
             {{3, O::TimedOut, 20}}},
        Case{"leaving the screen unfinished fails the level with the time it had",
             {1, 2},
             180,
             {{7, 1, false, 0}, {7, 1, false, 12}, {8, -1, false, 13}, {9, 2, false, 20}, {9, 2, true, 26}},
             30,
             {{1, O::Left, 12}, {2, O::Completed, 6}}},
        Case{"Next reloads the gameplay screen: a new visit starts the next level",
             {0, 1},
             180,
             {{4, 0, false, 5}, {4, 0, true, 15}, {6, 1, false, 20}, {6, 1, true, 50}},
             55,
             {{0, O::Completed, 10}, {1, O::Completed, 30}}},
        Case{"levels that are not listed, or already decided, are not scored again",
             {2},
             180,
             {{1, 5, false, 0}, {1, 5, true, 3}, {2, 2, false, 4}, {2, 2, true, 9}, {3, 2, false, 10},
              {3, 2, false, 400}},
             401,
             {{2, O::Completed, 5}}},
        Case{"a level still going when the run stops is cut short; one never shown never started",
             {4, 6},
             180,
             {{1, 4, false, 2}, {1, 4, false, 60}},
             61,
             {{4, O::RunEnded, 59}, {6, O::NeverStarted, 0}}}));

TEST(ScorecardTest, SummaryNamesEachLevelItsOutcomeAndTimeThenTheCount) {
  Scorecard card({0, 1, 2}, 30);
  card.observe({1, 0, false, 0});
  card.observe({1, 0, true, 12.345});
  card.observe({2, 1, false, 13});
  // 43 - 13 is exactly the 30 s limit, so the level fails on this frame.
  card.observe({2, 1, false, 43});
  card.finish(50);
  EXPECT_EQ(card.summary({"Wash", "Rinse", "Dry"}),
            "level 0 (Wash): completed in 12.35 s of game time\n"
            "level 1 (Rinse): FAILED, not completed in 30.00 s of game time\n"
            "level 2 (Dry): FAILED, never started\n"
            "1 of 3 levels completed\n");
  EXPECT_FALSE(card.allCompleted());
  // A failure by time counts as decided. Level 2 was never shown and stays undecided even after
  // finish().
  EXPECT_TRUE(card.decided(1));
  EXPECT_FALSE(card.decided(2));
}

TEST(ScorecardTest, PlayingNamesTheUndecidedLevelOnScreen) {
  Scorecard card({3}, 10);
  EXPECT_EQ(card.playing(), std::nullopt);
  card.observe({1, 3, false, 0});
  EXPECT_EQ(card.playing(), 3);
  // Ten seconds reach the limit of 10, so the level is decided and no longer counts as being
  // played.
  card.observe({1, 3, false, 10});
  EXPECT_EQ(card.playing(), std::nullopt) << "its time ran out";
  // Decided does not mean completed: the only listed level ran out of time.
  EXPECT_TRUE(card.allDecided());
}

}  // namespace
}  // namespace spruce
