// The hand plays gestures out frame by frame through Input, at its pace.
#include <gtest/gtest.h>

#include <vector>

#include "app/autoplay/Hand.h"
#include "core/CoreFixture.h"
#include "platform/input/Input.h"

namespace spruce::test {
namespace {

// Queues gestures on a Hand, runs the engine at 60 frames a second and checks what Input shows
// after each frame. Tests usually queue the whole gesture first and then step until the hand is
// idle; step() ticks the hand before the frame, so that frame applies the events. The pace is
// fixed at 600 pixels a second, 10 a frame, which lets positions and frame counts be worked out by
// hand.
class HandTest : public EngineTest {
 protected:
  struct Seen {
    bool down, up, held;
    Vec2 position;
  };
  // Lets the hand queue the coming frame's events, runs the frame and notes what Input shows.
  Seen step() {
    hand.tick(engine.time().unscaledTime);
    engine.frame(1.0 / 60.0);
    return {input.pointerDown(), input.pointerUp(), input.pointerHeld(), input.pointerPosition()};
  }
  // The limit keeps a hand that never goes idle from hanging the test, but running into it reports
  // no failure here.
  std::vector<Seen> stepUntilIdle(int limit = 1000) {
    std::vector<Seen> seen;
    while (!hand.idle() && limit-- > 0) seen.push_back(step());
    // One more frame after the hand is idle, so the list is never empty and its last entry shows
    // the pointer at rest.
    seen.push_back(step());
    return seen;
  }

  // Must stay declared above the hand, whose initialiser uses this reference.
  Input& input = engine.system<Input>();
  Hand hand{input, Hand::Pace{600.f, 0.1, 0.05}};
};

TEST_F(HandTest, ATapPressesAndReleasesExactlyOnItsPointOnDifferentFrames) {
  const Vec2 target(300.f, 200.f);
  hand.tap(target);
  const std::vector<Seen> seen = stepUntilIdle();
  int downs = 0, ups = 0, downFrame = -1, upFrame = -1;
  for (int i = 0; i < static_cast<int>(seen.size()); ++i) {
    const Seen& s = seen[i];
    EXPECT_FALSE(s.down && s.up) << "frame " << i;
    if (s.down) {
      ++downs;
      downFrame = i;
      EXPECT_EQ(s.position, target);
    }
    if (s.up) {
      ++ups;
      upFrame = i;
      EXPECT_EQ(s.position, target);
    }
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // 0.1 s of holding is six frames at 60 a second.
  EXPECT_GE(upFrame - downFrame, 6);
  EXPECT_FALSE(input.pointerHeld());
}

TEST_F(HandTest, GlidesAtItsPaceAndNoFaster) {
  hand.glide(Vec2(600.f, 0.f));
  const std::vector<Seen> seen = stepUntilIdle();
  // 600 px at 600 px/s: a second of frames, each 10 px further.
  ASSERT_GE(seen.size(), 60u);
  EXPECT_NEAR(seen[0].position.x, 10.f, 1e-3f);
  // Index 29 is the thirtieth frame: 30 * 10 = 300 pixels.
  EXPECT_NEAR(seen[29].position.x, 300.f, 1e-2f);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i].position.x - seen[i - 1].position.x, 10.01f);
  EXPECT_EQ(seen.back().position, Vec2(600.f, 0.f));
  EXPECT_FALSE(input.pointerHeld()) << "a glide alone presses nothing";
}

TEST_F(HandTest, ADragHoldsThePointerAllTheWayAndLetsGoAtTheEnd) {
  hand.press(Vec2(0.f));
  hand.glide(Vec2(120.f, 0.f));
  hand.release();
  const std::vector<Seen> seen = stepUntilIdle();
  bool pressedOnce = false;
  for (const Seen& s : seen) {
    if (s.down) pressedOnce = true;
    // Looks strictly between the two ends, since the press happens at 0 and the release at 120.
    if (pressedOnce && !s.up && s.position.x > 0.f && s.position.x < 120.f) {
      EXPECT_TRUE(s.held);
    }
  }
  EXPECT_TRUE(pressedOnce);
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(120.f, 0.f));
}

TEST_F(HandTest, StoppingMidDragLetsGoWhereThePointerIs) {
  hand.press(Vec2(0.f));
  hand.glide(Vec2(600.f, 0.f));
  Seen s{};
  // The whole glide would take 60 frames, so 20 leave the pointer on its way with the button down.
  for (int i = 0; i < 20; ++i) s = step();
  ASSERT_TRUE(s.held);
  const Vec2 reached = s.position;
  hand.stop();
  s = step();
  EXPECT_TRUE(s.up);
  EXPECT_EQ(s.position, reached);
  // Ten more frames would carry a glide that was still running another 100 pixels.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(step().position, reached) << "the rest of the glide is dropped";
  EXPECT_TRUE(hand.idle());
}

TEST_F(HandTest, QuitComesAfterWhatWasQueuedBeforeIt) {
  hand.tap(Vec2(50.f, 50.f));
  hand.quit();
  bool tapped = false;
  // step() stands left of the || on purpose: the other way round, no frame would run once the tap
  // was seen, and the quit would never come.
  for (int i = 0; i < 200 && !engine.quitRequested(); ++i) tapped = step().up || tapped;
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_TRUE(tapped);
}

TEST_F(HandTest, AFingerTouchesOnlyWhileDownAndLetsGoTheWayItPressed) {
  std::vector<InputEvent> applied;
  input.setAppliedListener([&](const InputEvent& e) { applied.push_back(e); });
  hand.setFinger(true);
  // Glides before any press. A finger reports nothing here, so the first event recorded must be
  // "began" and not a move.
  hand.glide(Vec2(100.f, 0.f));
  hand.press(Vec2(200.f, 0.f));
  hand.glide(Vec2(260.f, 0.f));
  hand.release();
  // Steps only until the touch lands, so the switch below falls in the middle of the gesture.
  for (int i = 0; i < 600 && input.touchCount() == 0; ++i) step();
  ASSERT_EQ(input.touchCount(), 1);
  // Switching back mid-gesture changes only the gestures after it.
  hand.setFinger(false);
  stepUntilIdle();
  hand.tap(Vec2(300.f, 0.f));
  stepUntilIdle();
  std::vector<std::string> kinds;
  for (const InputEvent& e : applied) {
    const std::string kind(e.type == InputEventType::Touch ? touchPhaseName(e.phase) : inputEventTypeName(e.type));
    // Runs of the same kind are folded into one entry, so the list does not depend on how many
    // frames a glide takes.
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"began", "moved", "ended", "move", "down", "up"}))
      << "a finger does not hover before it touches";
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace spruce::test
