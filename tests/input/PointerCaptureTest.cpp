/*
 * Checks that an overlay can claim pointer and touch gestures before the game sees them. The
 * capture is a pair of functions: one tells whether a point belongs to the overlay, the other
 * receives the phases of a claimed gesture. Where the gesture starts decides who owns it until the
 * release, even if it crosses the border at x = 100.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "input/InputEvents.h"
#include "platform/input/Input.h"

namespace spruce::test {
namespace {

using T = InputEventType;
using P = TouchPhase;

// An overlay over the left half of the screen that notes what it receives.
class PointerCaptureTest : public EngineTest {
 protected:
  PointerCaptureTest() {
    // The input reference is already bound when this body runs. The second lambda keeps this, so
    // the capture must not be called after the fixture is gone.
    input.setPointerCapture({[](Vec2 p) { return p.x < 100.f; },
                             [this](GesturePhase phase, Vec2) { taken.push_back(phase); }});
  }
  void frameWith(const std::vector<InputEvent>& events) {
    input.queue(events);
    frames(1);
  }

  Input& input = engine.system<Input>();
  std::vector<GesturePhase> taken;
};

TEST_F(PointerCaptureTest, AGestureThatStartsOnTheOverlayNeverReachesTheGame) {
  frameWith({pointerEvent(T::Down, 50, 10)});
  EXPECT_FALSE(input.pointerDown());
  EXPECT_FALSE(input.pointerHeld());
  // x = 500 is outside the overlay, but the press at 50 was claimed, so the move and release go
  // there too.
  frameWith({pointerEvent(T::Move, 500, 10), pointerEvent(T::Up, 500, 10)});
  EXPECT_FALSE(input.pointerUp());
  EXPECT_EQ(taken, (std::vector{GesturePhase::Press, GesturePhase::Move, GesturePhase::Release}));
}

TEST_F(PointerCaptureTest, AGestureThatStartsOnTheGameStaysWithTheGame) {
  frameWith({pointerEvent(T::Down, 500, 10)});
  EXPECT_TRUE(input.pointerDown());
  // The reverse case: the game has seen the press, and without the matching release its pointer
  // would stay held.
  frameWith({pointerEvent(T::Move, 50, 10), pointerEvent(T::Up, 50, 10)});
  EXPECT_TRUE(input.pointerUp()) << "a release over the overlay still ends the game's press";
  EXPECT_TRUE(taken.empty());
}

TEST_F(PointerCaptureTest, TouchesAreCapturedTheSameWay) {
  frameWith({touchEvent(0, P::Began, 50, 10)});
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.pointerDown());
  frameWith({touchEvent(0, P::Ended, 50, 10)});
  EXPECT_EQ(taken, (std::vector{GesturePhase::Press, GesturePhase::Release}));

  frameWith({touchEvent(1, P::Began, 500, 10)});
  EXPECT_TRUE(input.pointerDown());
  // This finger lands on the overlay while finger 1 is down in the game. Ownership goes by the
  // running gesture and not by finger.
  frameWith({touchEvent(2, P::Began, 50, 10)});
  EXPECT_EQ(input.touchCount(), 2) << "a second finger while the game has the first is the game's";
  // Still the press and release of the first gesture; finger 2 added nothing.
  EXPECT_EQ(taken.size(), 2u);
}

TEST_F(PointerCaptureTest, RemovingTheCaptureHandsEverythingBack) {
  // An empty capture claims no point, so a press at x = 50 reaches the game again.
  input.setPointerCapture({});
  frameWith({pointerEvent(T::Down, 50, 10)});
  EXPECT_TRUE(input.pointerDown());
}

}  // namespace
}  // namespace spruce::test
