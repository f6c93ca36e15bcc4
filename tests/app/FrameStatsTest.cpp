/*
 * Feeds frame times to the statistics by scene name and checks the summaries and the exact report
 * text built from them. Times may come in any order and scenes may interleave; trivial frames are
 * kept apart from the scenes and serve as the yardstick for their medians.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <numeric>

namespace spruce {
namespace {

// Nearest rank gives a time that was really measured, never an average of two. For four frames the
// median is rank 2 and the 99th percentile is 3.96, rounded up to rank 4.
TEST(FrameStatsTest, MedianAndPercentileAreNearestRankOfEachScenesFrames) {
  const struct {
    const char* name;
    std::vector<double> frames;
    double median, p99, slowest;
  } cases[] = {
      {"one frame", {4.0}, 4.0, 4.0, 4.0},
      {"unsorted", {9.0, 1.0, 5.0}, 5.0, 9.0, 9.0},
      {"even count takes the lower middle", {1.0, 2.0, 3.0, 4.0}, 2.0, 4.0, 4.0},
      // 1..200: the 99th percentile is the 198th frame; one stall does not hide in the median.
      {"two hundred", [] {
         std::vector<double> v(200);
         std::iota(v.begin(), v.end(), 1.0);
         return v;
       }(),
       100.0, 198.0, 200.0},
  };
  for (const auto& c : cases) {
    FrameStats stats;
    for (double ms : c.frames) stats.add("Scene", ms);
    const FrameStats::Summary s = stats.summary("Scene");
    EXPECT_EQ(s.frames, c.frames.size()) << c.name;
    EXPECT_EQ(s.median, c.median) << c.name;
    EXPECT_EQ(s.p99, c.p99) << c.name;
    EXPECT_EQ(s.slowest, c.slowest) << c.name;
  }
}

TEST(FrameStatsTest, TheReportListsScenesInTheOrderTheyWereFirstSeen) {
  FrameStats stats;
  EXPECT_TRUE(stats.empty());
  stats.add("MainMenu", 2.0);
  stats.add("Loading", 3.0);
  stats.add("MainMenu", 4.0);
  EXPECT_EQ(stats.report(),
            "frame times (ms, drawing included):\n"
            "  MainMenu: 2 frames, median 2.00, 99th percentile 4.00, slowest 4.00\n"
            "  Loading: 1 frames, median 3.00, 99th percentile 3.00, slowest 3.00\n");
  // Asking for a scene that was never added gives an empty summary, not a failure.
  EXPECT_EQ(stats.summary("Gameplay").frames, 0u);
  stats.setFirstFrame(212.34);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(stats.report().rfind("first frame drawn 212.3 ms after the program started\nframe times", 0), 0u)
      << stats.report();
}

TEST(FrameStatsTest, TrivialFramesGetALineAndEachScenesMedianIsReadAgainstTheirs) {
  FrameStats stats;
  stats.add("MainMenu", 3.0);
  stats.add("Gameplay", 6.0);
  stats.add("Gameplay", 9.0);
  stats.add("Gameplay", 5.0);
  // Taken before any trivial frame is added, to show that the scene lines stay as they were.
  const std::string scenes = stats.report();
  for (double ms : {4.0, 2.0, 8.0}) stats.addTrivial(ms);
  EXPECT_EQ(stats.trivialSummary().median, 4.0);
  // The trivial median is 4, so MainMenu gives 3 / 4 = 0.75 and Gameplay, with median 6, gives
  // 1.50.
  EXPECT_EQ(stats.report(), scenes +
                                "  trivial frame (a clear and one full-screen textured image): 3 frames, median 4.00, "
                                "99th percentile 8.00, slowest 8.00\n"
                                "medians over the trivial frame's: MainMenu 0.75x Gameplay 1.50x\n");
}

}  // namespace
}  // namespace spruce
