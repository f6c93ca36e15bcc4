/*
 * These tests check when coroutine sequences and delayed calls resume, counted in frames of a
 * sixtieth of a second. The Stepper behaviour offers small sequences that note a word and the
 * current frame number, and each test starts some, runs frames and compares the notes. They cover
 * the scaled and the real clock, waits on other sequences, stopping, resume order and the end of
 * the owning object. Where runningCount() is checked, it shows that finished or stopped sequences
 * are not left behind.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"

namespace spruce::test {
namespace {

// A behaviour whose sequences note the frame at which each step ran.
class Stepper : public Behaviour {
 public:
  std::vector<std::pair<std::string, long>> steps;

  void note(const std::string& what) { steps.emplace_back(what, Engine::current().time().frameCount); }

  // A sequence runs up to its first wait inside startRoutine, so "begin" carries the frame number
  // current at the call.
  Routine scaled(double seconds) {
    note("begin");
    co_await waitSeconds(seconds);
    note("end");
  }
  Routine real(double seconds) {
    co_await waitRealSeconds(seconds);
    note("real");
  }
  Routine frameByFrame(int n) {
    for (int i = 0; i < n; ++i) {
      note("tick");
      co_await nextFrame();
    }
  }
  Routine inner() {
    note("inner-begin");
    co_await waitSeconds(0.1);
    note("inner-end");
  }
  // It finishes without waiting, so a sequence that awaits it must go on within the same frame.
  Routine innerAtOnce() {
    note("inner-now");
    co_return;
  }
  Routine outer() {
    co_await inner();
    note("outer-after");
    co_await innerAtOnce();
    note("outer-done");
  }
  Routine stopsEverything() {
    co_await nextFrame();
    note("stopping");
    // This stops the calling sequence too, but the step under way runs on to its next co_await, so
    // "still-in-step" is noted and "never" is not.
    stopAllRoutines();
    note("still-in-step");
    co_await nextFrame();
    note("never");
  }
  void delayed() { note("delayed"); }
  // The name is taken by value because a coroutine copies its parameters into its own frame. A
  // reference would point at the caller's temporary string, gone by the time the wait ends.
  Routine named(std::string name, double scaled, double real) {
    if (scaled > 0.0) co_await waitSeconds(scaled);
    if (real > 0.0) co_await waitRealSeconds(real);
    note(name);
  }
};

class RoutineTest : public EngineTest {
 protected:
  // The initialiser runs after the EngineTest base is built, so there is an engine to create the
  // object in.
  Stepper& stepper = GameObject::create("stepper").addComponent<Stepper>();
  using Steps = std::vector<std::pair<std::string, long>>;
};

TEST_F(RoutineTest, ScaledWaitEndsOnFirstFrameAtOrAfterItsTime) {
  stepper.startRoutine(stepper.scaled(0.5));
  frames(40);
  // 0.5 s at 60 frames a second is frame 30.
  EXPECT_EQ(stepper.steps, (Steps{{"begin", 0}, {"end", 30}}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  engine.time().timeScale = 0.0;
  stepper.startRoutine(stepper.scaled(0.1));
  stepper.startRoutine(stepper.real(0.1));
  stepper.invoke(&Stepper::delayed, 0.1f);
  frames(60);
  EXPECT_EQ(stepper.steps, (Steps{{"begin", 0}, {"real", 6}}));
  engine.time().timeScale = 1.0;
  // Scaled time stood still for 60 frames, so both 0.1 s delays still have their full 6 frames to
  // go and end at 66.
  frames(6);
  EXPECT_EQ(stepper.steps, (Steps{{"begin", 0}, {"real", 6}, {"delayed", 66}, {"end", 66}}));
}

TEST_F(RoutineTest, HalfTimeScaleDoublesScaledWaits) {
  engine.time().timeScale = 0.5;
  stepper.startRoutine(stepper.scaled(0.5));
  frames(70);
  // Half a scaled second at half speed takes one real second, which is 60 frames.
  EXPECT_EQ(stepper.steps.back(), (std::pair<std::string, long>{"end", 60}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  stepper.startRoutine(stepper.frameByFrame(3));
  frames(5);
  // The resume at frame 3 only leaves the loop, so there is no fourth tick.
  EXPECT_EQ(stepper.steps, (Steps{{"tick", 0}, {"tick", 1}, {"tick", 2}}));
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, WaitingOnAnotherSequence) {
  stepper.startRoutine(stepper.outer());
  frames(10);
  // The outer sequence resumes in the very frame its inner one ends, frame 6, not one frame later.
  EXPECT_EQ(stepper.steps, (Steps{{"inner-begin", 0}, {"inner-end", 6}, {"outer-after", 6}, {"inner-now", 6},
                                  {"outer-done", 6}}));
}

TEST_F(RoutineTest, StopOneStopAllAndStopFromInside) {
  auto a = stepper.startRoutine(stepper.scaled(0.1));
  stepper.startRoutine(stepper.real(0.1));
  // The sequence is stopped before any frame runs, yet "begin" is still expected, since that step
  // ran at the start.
  stepper.stopRoutine(a);
  frames(10);
  EXPECT_EQ(stepper.steps, (Steps{{"begin", 0}, {"real", 6}}));

  stepper.steps.clear();
  stepper.startRoutine(stepper.frameByFrame(100));
  stepper.startRoutine(stepper.stopsEverything());
  frames(5);
  // Frame numbers carry on from the 10 frames above. In frame 11 the ticker started first, so it
  // notes its tick before the other sequence stops them both.
  EXPECT_EQ(stepper.steps, (Steps{{"tick", 10}, {"tick", 11}, {"stopping", 11}, {"still-in-step", 11}}));
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, WaitsEndingInOneFrameResumeInTheOrderTheirSequencesStarted) {
  // Started in this order; the waits end in another order, several in one frame, of both clocks.
  struct Started {
    const char* name;
    double scaled, real;
  };
  // The last entry waits on both clocks in turn, 3 frames each, so it also ends at frame 6. It
  // must come after b, c and e because it started after them.
  const Started started[] = {{"a", 0.5, 0.0}, {"b", 0.1, 0.0}, {"c", 0.0, 0.1}, {"d", 0.5, 0.0},
                             {"e", 0.1, 0.0}, {"f", 0.0, 0.5}, {"g", 0.05, 0.05}};
  for (const Started& s : started) stepper.startRoutine(stepper.named(s.name, s.scaled, s.real));
  frames(40);
  EXPECT_EQ(stepper.steps, (Steps{{"b", 6}, {"c", 6}, {"e", 6}, {"g", 6}, {"a", 30}, {"d", 30}, {"f", 30}}));
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ManyStoppedLongWaitsLeaveNewOnesEndingOnTime) {
  // A thousand waits of a million seconds are started and stopped, 20 a frame. A new 0.1 s wait
  // begun at frame 50 must still end at 56.
  for (int round = 0; round < 50; ++round) {
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 20; ++i) handles.push_back(stepper.startRoutine(stepper.scaled(1e6)));
    for (RoutineHandle h : handles) stepper.stopRoutine(h);
    frames(1);
  }
  EXPECT_EQ(engine.routines().runningCount(), 0u);
  stepper.steps.clear();
  stepper.startRoutine(stepper.scaled(0.1));
  frames(10);
  EXPECT_EQ(stepper.steps, (Steps{{"begin", 50}, {"end", 56}}));
}

TEST_F(RoutineTest, SequencesEndWithTheirObjectAndCallsWithTheBehaviour) {
  stepper.startRoutine(stepper.scaled(0.1));
  stepper.invoke(&Stepper::delayed, 0.1f);
  stepper.gameObject().setActive(false);
  frames(10);
  EXPECT_EQ(stepper.steps, (Steps{{"begin", 0}, {"delayed", 6}})) << "deactivation stops sequences, not calls";

  stepper.gameObject().setActive(true);
  stepper.startRoutine(stepper.scaled(0.1));
  stepper.invoke(&Stepper::delayed, 0.1f);
  const auto keep = stepper.sharedFromThis();  // read its notes after the object is gone
  GameObject::destroy(stepper.gameObject());
  frames(10);
  // The three notes are the two from before plus the new "begin". Neither the sequence's "end" nor
  // the second delayed call may follow.
  EXPECT_EQ(stepper.steps.size(), 3u) << "nothing runs on a destroyed behaviour";
  EXPECT_EQ(engine.routines().runningCount(), 0u);
  EXPECT_EQ(engine.routines().pendingCallCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
  stepper.gameObject().setActive(false);
  // The returned handle tests false, so a caller can tell that nothing was started.
  EXPECT_FALSE(stepper.startRoutine(stepper.scaled(1)));
  EXPECT_TRUE(log->contains("timed sequence not started: object stepper is inactive", LogLevel::Warning));
}

}  // namespace
}  // namespace spruce::test
