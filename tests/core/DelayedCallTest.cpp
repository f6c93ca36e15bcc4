/*
 * Pins down when delayed calls run and in what order, using a log of names and frame numbers.
 * Tests schedule calls on behalf of owner behaviours, optionally cancel by owner, advance the
 * engine a fixed number of frames and compare the log with the expected one. The rules they hold
 * to are that calls due in the same frame run in scheduling order, that a call never runs in the
 * frame that scheduled it, and that cancelling drops only the calls its owner has waiting at that
 * moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CoreFixture.h"
#include "core/LabelledCases.h"

namespace spruce::test {
namespace {

// Has no behaviour of its own; it only gives calls an identity they can be cancelled by.
class Owner : public Behaviour {};

using Ran = std::vector<std::pair<std::string, long>>;  // each call's name and the frame it ran in

// Delayed calls of a few behaviours, each call noting its name and frame.
class DelayedCallTest : public EngineTest {
 protected:
  static constexpr int kOwners = 8;

  DelayedCallTest() {
    for (int i = 0; i < kOwners; ++i)
      owners[i] = &GameObject::create("owner" + std::to_string(i)).addComponent<Owner>();
  }

  void note(const std::string& name) { ran.emplace_back(name, engine.time().frameCount); }
  // Schedules a call that notes its name, then does `then`.
  void schedule(int owner, const std::string& name, double seconds, std::function<void()> then = {}) {
    engine.routines().scheduleCall(
        *owners[owner],
        [this, name, then] {
          // Noted before the follow-up runs, so the log shows the order in which calls begin, and
          // a call that cancels its own owner is still in it.
          note(name);
          if (then) then();
        },
        seconds);
  }
  void cancel(int owner) { engine.routines().cancelCalls(*owners[owner]); }

  // Plain pointers to components that live on the engine's objects; the fixture does not own them.
  std::array<Behaviour*, kOwners> owners{};
  Ran ran;
};

struct Scheduled {
  int owner;
  const char* name;
  double seconds;
};

// Expected frames count from 1, so at 1/60 s a frame a call set for 0.1 s belongs to frame 6.
struct OrderCase {
  const char* label;
  std::vector<Scheduled> scheduled;
  double frameSeconds;
  int frameCount;
  Ran expected;
};

class CallOrderTest : public DelayedCallTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CallOrderTest, CallsFallingDueInOneFrameRunInTheOrderTheyWereScheduled) {
  const OrderCase& c = GetParam();
  for (const Scheduled& s : c.scheduled) schedule(s.owner, s.name, s.seconds);
  frames(c.frameCount, c.frameSeconds);
  EXPECT_EQ(ran, c.expected);
  // A call that has run must also leave the count, not just stop firing.
  EXPECT_EQ(engine.routines().pendingCallCount(), 0u);
}

// In the long frame case all four calls fall due within a single 1 s frame, and "a", due at 0.5 s,
// still runs before "d", due at 0 s: within a frame the order of scheduling decides, not the due
// time.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallOrderTest,
    ::testing::Values(
        OrderCase{"equal due times", {{0, "a", 0.1}, {1, "b", 0.1}, {0, "c", 0.1}, {2, "d", 0.1}}, 1.0 / 60.0, 10,
                  {{"a", 6}, {"b", 6}, {"c", 6}, {"d", 6}}},
        OrderCase{"one long frame catches up several due times",
                  {{0, "a", 0.5}, {1, "b", 0.1}, {0, "c", 0.3}, {2, "d", 0.0}}, 1.0, 1,
                  {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}},
        OrderCase{"owners interleaved, due times staggered",
                  {{0, "a", 0.3}, {1, "b", 0.1}, {0, "c", 0.1}, {2, "d", 0.2}, {1, "e", 0.3}, {2, "f", 0.1}},
                  1.0 / 60.0, 30, {{"b", 6}, {"c", 6}, {"f", 6}, {"d", 12}, {"a", 18}, {"e", 18}}},
        OrderCase{"due now or past waits for the first frame",
                  {{0, "late", 0.05}, {1, "now", 0.0}, {2, "past", -5.0}}, 1.0 / 60.0, 5,
                  {{"now", 1}, {"past", 1}, {"late", 3}}}));

TEST_F(DelayedCallTest, CancellingDropsThatBehavioursCallsAndLaterOnesStillRun) {
  schedule(0, "a", 0.1);
  schedule(1, "b", 0.1);
  schedule(0, "c", 0.2);
  cancel(0);
  // Cancelling again with nothing left waiting must change nothing.
  cancel(0);
  EXPECT_EQ(engine.routines().pendingCallCount(), 1u);
  // Rescheduled: one call before the cancelled one's time, one after it, so the cancelled one comes up
  // while its behaviour has calls waiting again.
  schedule(0, "d", 0.1);
  schedule(0, "e", 0.5);
  EXPECT_EQ(engine.routines().pendingCallCount(), 3u);
  frames(40);
  // The cancelled "c" would have come up in frame 12, while "e" of the same owner was still
  // waiting for frame 30. Its absence shows that new calls do not revive cancelled ones.
  EXPECT_EQ(ran, (Ran{{"b", 6}, {"d", 6}, {"e", 30}}));
  EXPECT_EQ(engine.routines().pendingCallCount(), 0u);
}

TEST_F(DelayedCallTest, CallCancellingCallsDueInTheSameFrame) {
  schedule(0, "before", 0.1);
  // Runs in frame 6 between two calls of owner 0: "before" has already run, while "after" is due
  // in this very frame and must still be dropped.
  schedule(1, "cancels-other", 0.1, [this] { cancel(0); });
  schedule(0, "after", 0.1);
  // Cancels its owner's calls while being one of them; it finishes normally and only "own-after"
  // is lost.
  schedule(2, "cancels-own", 0.1, [this] { cancel(2); });
  schedule(2, "own-after", 0.1);
  schedule(3, "untouched", 0.1);
  frames(10);
  EXPECT_EQ(ran, (Ran{{"before", 6}, {"cancels-other", 6}, {"cancels-own", 6}, {"untouched", 6}}));
  EXPECT_EQ(engine.routines().pendingCallCount(), 0u);
}

TEST_F(DelayedCallTest, CallScheduledByACallRunsNoEarlierThanTheNextFrame) {
  struct Case {
    const char* label;
    double seconds;
  };
  for (const Case c : {Case{"zero", 0.0}, Case{"past", -1.0}}) {
    SCOPED_TRACE(c.label);
    ran.clear();
    // Frame numbers carry on between the two rounds: the first starts at 0 and the second at 5, so
    // the expectations are relative.
    const long start = engine.time().frameCount;
    schedule(0, "first", 0.0, [this, c] {
      // Each link is scheduled from inside the one before, so the chain moves one frame at a time
      // even though its delays are zero or negative.
      schedule(0, "second", c.seconds, [this, c] { schedule(1, "third", c.seconds); });
    });
    schedule(1, "beside", 0.0);
    frames(5);
    EXPECT_EQ(ran, (Ran{{"first", start + 1}, {"beside", start + 1}, {"second", start + 2}, {"third", start + 3}}));
  }
}

TEST_F(DelayedCallTest, ManyCancelledLongCallsLeaveWaitingOnesOnTime) {
  // Each round: one call that stays, due on frames 51 to 100 in a scrambled order, among calls that are
  // cancelled.
  Ran expected;
  for (int round = 0; round < 50; ++round) {
    const std::string name = "kept" + std::to_string(round);
    // 17 and 50 share no factor, so the fifty rounds hit each frame from 51 to 100 exactly once.
    const long dueFrame = 51 + (round * 17) % 50;
    // By now as many frames have run as there were rounds, so they are taken off the delay. Round
    // 1 is due on frame 68 and waits 67 frames.
    schedule(1, name, (dueFrame - round) / 60.0);
    expected.emplace_back(name, dueFrame);
    for (int i = 0; i < 20; ++i) schedule(0, "cancelled", 1e6 + i);
    cancel(0);
    frames(1);
  }
  EXPECT_EQ(engine.routines().pendingCallCount(), 50u);
  schedule(0, "new", 0.1);
  // Fifty frames have run, and 0.1 s adds six. The call kept in round 15 is due on frame 56 too
  // and was scheduled earlier, so it comes first.
  expected.emplace_back("new", 56);
  frames(60);
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(engine.routines().pendingCallCount(), 0u);
}

// Schedules a call for 0 s from its first update.
class SchedulesOnUpdate : public Behaviour {
 public:
  std::function<void()> onFirstUpdate;
  void update() override {
    // Empties the member before calling what it held, so later updates find nothing to run.
    if (onFirstUpdate) std::exchange(onFirstUpdate, {})();
  }
};

TEST_F(DelayedCallTest, CallScheduledEarlierInTheFrameWaitsForTheNextFrame) {
  auto& b = GameObject::create("updater").addComponent<SchedulesOnUpdate>();
  long scheduledIn = 0;
  b.onFirstUpdate = [&] {
    scheduledIn = engine.time().frameCount;
    engine.routines().scheduleCall(b, [this] { note("from-update"); }, 0.0);
  };
  frames(3);
  // Asserted because the expected frame 2 below means the next frame only if the update ran in
  // frame 1.
  ASSERT_EQ(scheduledIn, 1);
  EXPECT_EQ(ran, (Ran{{"from-update", 2}}));
}

TEST_F(DelayedCallTest, ManyOwnersInterleavedRunByDueFrameThenSchedulingOrder) {
  // Calls spread over every owner in turn, due on frames 1 to 40 in a scrambled order; two owners cancel.
  struct Expected {
    long frame;
    int order;
  };
  std::vector<Expected> expected;
  // A fixed seed gives the same schedule on each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Takes the upper bits, since the low bits of such a generator repeat in short cycles. The
    // result lies between 1 and 40.
    const long dueFrame = 1 + static_cast<long>((seed >> 16) % 40);
    const int owner = i % kOwners;
    schedule(owner, std::to_string(i), dueFrame / 60.0);
    if (owner != 2 && owner != 5) expected.push_back({dueFrame, i});
  }
  cancel(2);
  cancel(5);
  // Each owner has 250 of the 2000 calls, so 1500 are left after two owners cancel.
  EXPECT_EQ(engine.routines().pendingCallCount(), expected.size());
  frames(45);
  // Must be stable: entries were added in scheduling order, and that order has to survive among
  // calls due in the same frame.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Expected& a, const Expected& b) { return a.frame < b.frame; });
  Ran want;
  for (const Expected& e : expected) want.emplace_back(std::to_string(e.order), e.frame);
  EXPECT_EQ(ran, want);
}

}  // namespace
}  // namespace spruce::test
