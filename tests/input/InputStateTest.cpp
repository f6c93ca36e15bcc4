/*
 * Checks how queued input events become the state a game reads: pointer, touches, keys, motion
 * axes, and pause or quit on the engine. The tests queue events on the engine's Input system, run
 * frames so the events are applied, and then read that same system. Press and release flags last
 * for the frame that applied them, while held state, positions and live touches carry over. Events
 * with an explicit time stay pending until a frame reaches it. Several tests end with an empty
 * frame, because that is where the one-frame flags clear and ended touches leave the list.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "input/InputEvents.h"
#include "platform/input/Input.h"

namespace spruce::test {
namespace {

using T = InputEventType;
using P = TouchPhase;

class InputStateTest : public EngineTest {
 protected:
  // Queues the events for the next frame and runs it.
  void frameWith(const std::vector<InputEvent>& events) {
    // Queueing comes before the frame because events are applied while a frame runs. The events
    // built without a time are due at once, so one frame is enough to see their effect.
    input.queue(events);
    frames(1);
  }
  // Every touch of this frame as (id, phase).
  std::vector<std::pair<int, P>> touches() const {
    // Comparing the whole list checks the number of touches, their order and their phases in one
    // expectation.
    std::vector<std::pair<int, P>> out;
    for (int i = 0; i < input.touchCount(); ++i) out.emplace_back(input.touch(i).id, input.touch(i).phase);
    return out;
  }

  // The base class is constructed first, so engine exists when this reference is bound.
  Input& input = engine.system<Input>();
};

using Touches = std::vector<std::pair<int, P>>;

// A tap shorter than a frame must not get lost. Both flags are set, while held reports the state
// after the last event, which is released.
TEST_F(InputStateTest, DownAndUpInOneFrameAreBothSeen) {
  frameWith({pointerEvent(T::Down, 100, 200), pointerEvent(T::Up, 300, 400)});
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
  // The release carries its own position, so (300, 400) replaces the (100, 200) of the press.
  EXPECT_EQ(input.pointerPosition(), Vec2(300, 400));
  // A frame without events clears both flags.
  frames(1);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_FALSE(input.pointerUp());
}

TEST_F(InputStateTest, PointerHeldBetweenDownAndUp) {
  frameWith({pointerEvent(T::Down, 10, 20)});
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  // Two empty frames: the press flag goes, but held and the position stay.
  frames(2);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
  // The extra press raises no flag, yet its position still counts, as the next check shows.
  frameWith({pointerEvent(T::Down, 12, 22)});
  EXPECT_FALSE(input.pointerDown()) << "a second press while held is not a new press";
  EXPECT_EQ(input.pointerPosition(), Vec2(12, 22));
  // Of two moves in one frame the later one gives the position.
  frameWith({pointerEvent(T::Move, 15, 25), pointerEvent(T::Move, 30, 40)});
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(30, 40));
  frameWith({pointerEvent(T::Up, 31, 41)});
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(31, 41));
}

// Both flags are set here just as for a tap, so held is what tells the two orders apart: up then
// down ends held, down then up does not.
TEST_F(InputStateTest, ReleaseAndPressInOneFrameKeepsThePointerHeld) {
  frameWith({pointerEvent(T::Down, 1, 1)});
  frameWith({pointerEvent(T::Up, 2, 2), pointerEvent(T::Down, 3, 3)});
  EXPECT_TRUE(input.pointerUp());
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
}

TEST_F(InputStateTest, EventsWaitForTheFrameAtOrAfterTheirTime) {
  // Frame n of 1/60 s ends at n/60 s real time: t = 0.5 is frame 30, t = 0.51 frame 31.
  input.queue(pointerEvent(T::Down, 1, 1, 0.5));
  // 0.51 * 60 = 30.6, which rounds up to frame 31; an event is never applied before its time.
  input.queue(pointerEvent(T::Up, 2, 2, 0.51));
  // 29 frames end at about 0.483 s, short of 0.5, so both events are still pending.
  frames(29);
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pendingCount(), 2u);
  frames(1);
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pendingCount(), 1u);
  frames(1);
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(input.pendingCount(), 0u);
}

// The queue sorts by time and keeps queue order for equal times. Queued as (7,7) at 0.1, (5,5) at
// 0.05 and (6,6) at 0.05, the moves apply as 5, 6, 7.
TEST_F(InputStateTest, EventsQueuedOutOfOrderApplyByTimeThenQueueOrder) {
  input.queue(pointerEvent(T::Move, 7, 7, 0.1));
  input.queue(pointerEvent(T::Move, 5, 5, 0.05));
  input.queue(pointerEvent(T::Move, 6, 6, 0.05));
  frames(3);  // up to t = 0.05
  // Both moves for 0.05 have been applied and the one queued later wins; the first one queued
  // waits for frame 6, at 0.1 s.
  EXPECT_EQ(input.pointerPosition(), Vec2(6, 6));
  frames(3);
  EXPECT_EQ(input.pointerPosition(), Vec2(7, 7));
}

TEST_F(InputStateTest, TouchPhasesOverFrames) {
  frameWith({touchEvent(0, P::Began, 100, 100)});
  EXPECT_EQ(touches(), (Touches{{0, P::Began}}));
  // A touch has no earlier position in the frame it begins, so its delta is zero.
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(0));
  frames(1);
  EXPECT_EQ(touches(), (Touches{{0, P::Stationary}}));
  // From (100, 100) over (110, 95) to (120, 90): the delta is measured from the end of the last
  // frame, giving (20, -10) and not the last step of (10, -5).
  frameWith({touchEvent(0, P::Moved, 110, 95), touchEvent(0, P::Moved, 120, 90)});
  EXPECT_EQ(touches(), (Touches{{0, P::Moved}}));
  EXPECT_EQ(input.touch(0).position, Vec2(120, 90));
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(20, -10)) << "delta covers the whole frame";
  // An explicit Stationary event gives the same result as a frame with no event for the touch.
  frameWith({touchEvent(0, P::Stationary, 120, 90)});
  EXPECT_EQ(touches(), (Touches{{0, P::Stationary}}));
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(0));
  // The end may carry a last bit of movement: 121 - 120 = 1 in x.
  frameWith({touchEvent(0, P::Ended, 121, 90)});
  EXPECT_EQ(touches(), (Touches{{0, P::Ended}}));
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(1, 0));
  // An ended touch stays listed for the frame in which it ended, so that readers can see the
  // phase, and is removed by the next.
  frames(1);
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputStateTest, TouchThatBeganThisFrameReadsBeganUntilItEnds) {
  // The move does not hide the beginning, otherwise code that waits for Began would miss this
  // touch.
  frameWith({touchEvent(3, P::Began, 0, 0), touchEvent(3, P::Moved, 5, 0)});
  EXPECT_EQ(touches(), (Touches{{3, P::Began}}));
  // Ending does override Began: touch 4 starts and is cancelled in one frame and shows up once, as
  // Cancelled.
  frameWith({touchEvent(4, P::Began, 0, 0), touchEvent(4, P::Cancelled, 0, 0)});
  EXPECT_EQ(touches(), (Touches{{3, P::Stationary}, {4, P::Cancelled}}));
  frames(1);
  EXPECT_EQ(touches(), (Touches{{3, P::Stationary}}));
}

// The ids 5 and 1 are chosen so that sorting by id would give a different list.
TEST_F(InputStateTest, TouchesListInTheOrderTheyBegan) {
  frameWith({touchEvent(5, P::Began, 0, 0), touchEvent(1, P::Began, 10, 10)});
  // The ended touch 5 keeps its place for this frame and the new touch 8 goes to the end.
  frameWith({touchEvent(5, P::Ended, 0, 0), touchEvent(1, P::Moved, 12, 10), touchEvent(8, P::Began, 50, 50)});
  EXPECT_EQ(touches(), (Touches{{5, P::Ended}, {1, P::Moved}, {8, P::Began}}));
  // With touch 5 gone, touch 1 moves from index 1 to index 0. An index is therefore not stable
  // across frames; the id is what follows a finger.
  frames(1);
  EXPECT_EQ(touches(), (Touches{{1, P::Stationary}, {8, P::Stationary}}));
}

TEST_F(InputStateTest, WithMultiTouchOffOnlyTheFirstTouchCounts) {
  input.setMultiTouch(false);
  frameWith({touchEvent(0, P::Began, 0, 0), touchEvent(1, P::Began, 50, 50)});
  EXPECT_EQ(touches(), (Touches{{0, P::Began}}));
  // The second touch stays ignored even after the first one lifts.
  frameWith({touchEvent(0, P::Ended, 0, 0), touchEvent(1, P::Moved, 60, 60)});
  EXPECT_EQ(touches(), (Touches{{0, P::Ended}}));
  // Touch 0 is gone by now, but touch 1 began while ignored and cannot join halfway through.
  frameWith({touchEvent(1, P::Moved, 70, 70)});
  EXPECT_EQ(input.touchCount(), 0);
  // Touch 2 begins with no accepted touch down, so it counts. The end of the ignored touch 1
  // leaves no trace.
  frameWith({touchEvent(1, P::Ended, 70, 70), touchEvent(2, P::Began, 5, 5)});
  EXPECT_EQ(touches(), (Touches{{2, P::Began}}));
  // Moves of a touch that never began do get a warning, so ignored touches must be told apart from
  // unknown ones.
  EXPECT_TRUE(log->lines().empty()) << "ignored touches are not errors";
}

TEST_F(InputStateTest, SwitchingMultiTouchOffDropsAllButThePointerTouch) {
  frameWith({touchEvent(0, P::Began, 0, 0), touchEvent(1, P::Began, 50, 50), touchEvent(2, P::Began, 9, 9)});
  // Touch 0 was the pointer. Once it ends, touches 1 and 2 are still down but neither drives the
  // pointer.
  frameWith({touchEvent(0, P::Ended, 0, 0)});
  input.setMultiTouch(false);
  // The drop takes effect at once, without a frame. Touch 0 stays listed because it ended in this
  // frame; of the live touches 1 and 2, the older one is kept.
  EXPECT_EQ(touches(), (Touches{{0, P::Ended}, {1, P::Stationary}})) << "no touch acts as pointer: keep the oldest";
  frameWith({touchEvent(2, P::Moved, 10, 10)});
  EXPECT_EQ(touches(), (Touches{{1, P::Stationary}}));
}

TEST_F(InputStateTest, FirstTouchDrivesThePointer) {
  frameWith({touchEvent(4, P::Began, 100, 50)});
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(100, 50));
  // Touch 7 comes first in this batch, but touch 4 began earlier and keeps the pointer.
  frameWith({touchEvent(7, P::Began, 300, 300), touchEvent(4, P::Moved, 110, 60)});
  EXPECT_FALSE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), Vec2(110, 60)) << "a second touch does not move the pointer";
  frameWith({touchEvent(7, P::Moved, 310, 300), touchEvent(4, P::Ended, 115, 65)});
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(115, 65));
  frameWith({touchEvent(7, P::Moved, 320, 300)});
  EXPECT_FALSE(input.pointerHeld()) << "the second touch does not take over";
  // With no driver left, the pointer rests where touch 4 lifted.
  EXPECT_EQ(input.pointerPosition(), Vec2(115, 65));
}

TEST_F(InputStateTest, TouchLeavesThePointerAloneWhenNotDriving) {
  // Touches are still tracked with this off; the pointer just keeps its initial state, including
  // position zero.
  input.setTouchDrivesPointer(false);
  frameWith({touchEvent(0, P::Began, 100, 50)});
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_FALSE(input.pointerDown());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(0));
}

TEST_F(InputStateTest, TouchEventsForUnknownTouchesAreWarnedAndIgnored) {
  frameWith({touchEvent(9, P::Moved, 1, 1)});
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(log->contains("touch 9 moved without having begun; event ignored", LogLevel::Warning));
  // The second Began is dropped whole: the position stays (1, 1) and does not jump to (2, 2).
  frameWith({touchEvent(1, P::Began, 1, 1), touchEvent(1, P::Began, 2, 2)});
  EXPECT_EQ(input.touch(0).position, Vec2(1, 1));
  EXPECT_TRUE(log->contains("touch 1 began again while down; event ignored", LogLevel::Warning));
}

TEST_F(InputStateTest, KeysGoDownStayHeldAndComeUp) {
  frameWith({keyEvent(Key::F12, KeyState::Down)});
  EXPECT_TRUE(input.keyDown(Key::F12));
  EXPECT_TRUE(input.keyHeld(Key::F12));
  EXPECT_FALSE(input.keyDown(Key::F11));
  frameWith({keyEvent(Key::F12, KeyState::Down)});
  EXPECT_FALSE(input.keyDown(Key::F12)) << "a repeat while held is not a new press";
  EXPECT_TRUE(input.keyHeld(Key::F12));
  // The release of Escape has no press before it, so it must not count as the back key, which is
  // read from Escape.
  frameWith({keyEvent(Key::F12, KeyState::Up), keyEvent(Key::Escape, KeyState::Up)});
  EXPECT_TRUE(input.keyUp(Key::F12));
  EXPECT_FALSE(input.keyHeld(Key::F12));
  EXPECT_FALSE(input.backKeyUp()) << "the back key was never down";
  frames(1);
  EXPECT_FALSE(input.keyUp(Key::F12));
}

TEST_F(InputStateTest, BackKeyPressAndReleaseInOneFrame) {
  // As with the pointer, press and release are both reported when they share a frame, and held
  // ends up false.
  frameWith({keyEvent(Key::Escape, KeyState::Down), keyEvent(Key::Escape, KeyState::Up)});
  EXPECT_TRUE(input.keyDown(Key::Escape));
  EXPECT_TRUE(input.backKeyUp());
  EXPECT_FALSE(input.keyHeld(Key::Escape));
  frames(1);
  EXPECT_FALSE(input.backKeyUp());
}

TEST_F(InputStateTest, MotionAxesSumOverTheFrameAndReset) {
  // 3 + 2.5 = 5.5 and -1 + 4 = 3. These sums are exact in float, so they can be compared for
  // equality.
  frameWith({motionEvent(3, -1), motionEvent(2.5, 4)});
  EXPECT_EQ(input.motionX(), 5.5f);
  EXPECT_EQ(input.motionY(), 3.f);
  // The named axes read the same sums as motionX and motionY.
  EXPECT_EQ(input.axis("Mouse X"), 5.5f);
  EXPECT_EQ(input.axis("Mouse Y"), 3.f);
  frames(1);
  EXPECT_EQ(input.motionX(), 0.f);
  EXPECT_EQ(input.axis("Mouse Y"), 0.f);
}

TEST_F(InputStateTest, ApplicationEventsReachTheEngine) {
  GameObject::create("watcher").addComponent<Recorder>(journal);
  // Drops the hooks recorded while the object was created.
  journal.clear();
  frameWith({{.type = T::Pause}});
  EXPECT_TRUE(engine.applicationPaused());
  frameWith({{.type = T::Resume}});
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_FALSE(engine.quitRequested());
  frameWith({{.type = T::Quit}});
  EXPECT_TRUE(engine.quitRequested());
  // Frames can record other hooks too. Keeping just these two lines checks that each ran once and
  // in this order.
  std::erase_if(journal, [](const std::string& hook) { return hook != "watcher:pause" && hook != "watcher:resume"; });
  EXPECT_EQ(journal, (std::vector<std::string>{"watcher:pause", "watcher:resume"}));
}

}  // namespace
}  // namespace spruce::test
