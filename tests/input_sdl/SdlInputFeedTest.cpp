/*
 * Checks the translation of SDL events into the engine's own input. Each test creates a feed with
 * a fixed window geometry, hands it SDL events built by hand, runs a frame and reads the result
 * from Input or the engine. On the way the feed scales points to pixels, flips y so that it grows
 * upwards, numbers fingers from zero and maps key codes. No real window is needed, because the
 * feed takes both its geometry and its event times from the caller.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/SdlInputFeed.h"

namespace spruce {
namespace {

// A HiDPI window: 640 x 360 points drawn as 1280 x 720 pixels.
class SdlInputFeedTest : public test::EngineTest {
 protected:
  // Must be called before frame, which uses feed_ without a check. A further call replaces the
  // feed and whatever state it had.
  SdlInputFeed& feed(SdlInputFeed::Settings settings = {}) {
    feed_ = std::make_unique<SdlInputFeed>(input, settings);
    // Window size in points, then drawable size in pixels: 1280 / 640 gives a scale of 2 on both
    // axes.
    feed_->setGeometry({640.f, 360.f}, {1280.f, 720.f});
    return *feed_;
  }
  // Feeds the events as happening during the next frame, then runs it.
  void frame(std::initializer_list<SDL_Event> events) {
    // The time at which the next frame ends, so the events are due in that frame and not a later
    // one.
    const double t = engine.time().unscaledTime + 1.0 / 60.0;
    for (const SDL_Event& e : events) feed_->handle(e, t);
    frames(1);
  }
  // The zeroed event leaves unset fields defined. The which field names the source, so a test can
  // pass the id SDL uses for mouse events made from touches.
  static SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
  // mouse, which is in points.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  Input& input = engine.system<Input>();
  std::unique_ptr<SdlInputFeed> feed_;
};

TEST_F(SdlInputFeedTest, TheMouseIsThePointerInBottomUpPixels) {
  // Turns off the mouse doubling as a touch, which the default settings have on; hence the touch
  // count of zero below.
  feed({false});
  frame({button(SDL_MOUSEBUTTONDOWN, 100, 60)});
  EXPECT_TRUE(input.pointerDown());
  // x is 100 * 2 = 200. y is flipped from the top: 720 - 60 * 2 = 600.
  EXPECT_EQ(input.pointerPosition(), Vec2(200.f, 600.f));
  EXPECT_EQ(input.touchCount(), 0);
  frame({motion(110, 50, 10, -10)});
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(220.f, 620.f));
  // Relative motion is scaled as well: 10 points become 20 pixels.
  EXPECT_FLOAT_EQ(input.motionX(), 20.f);
  EXPECT_FLOAT_EQ(input.motionY(), 20.f);  // moving up the window is +y
  frame({button(SDL_MOUSEBUTTONUP, 110, 50)});
  EXPECT_TRUE(input.pointerUp());
}

TEST_F(SdlInputFeedTest, WithoutATouchScreenTheMouseIsAlsoTouchZero) {
  feed();
  frame({button(SDL_MOUSEBUTTONDOWN, 100, 60)});
  // Asserted, not just expected, because the lines below read touch 0 and need it to exist.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).id, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, Vec2(200.f, 600.f));
  EXPECT_TRUE(input.pointerDown());
  frame({motion(120, 60, 20, 0)});
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // 20 points to the right at scale 2 are 40 pixels.
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(40.f, 0.f));
  frame({button(SDL_MOUSEBUTTONUP, 120, 60)});
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.pointerUp());
  // No button is down, so the motion must not begin or move a touch.
  frame({motion(130, 60, 10, 0)});  // hovering moves no touch
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputFeedTest, FingersBecomeTouchesNumberedFromZero) {
  feed();
  frame({finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f), finger(SDL_FINGERDOWN, 91, 0.75f, 0.5f)});
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).id, 0);
  // 0.25 * 1280 = 320, and 720 - 0.25 * 720 = 540.
  EXPECT_EQ(input.touch(0).position, Vec2(320.f, 540.f));
  EXPECT_EQ(input.touch(1).id, 1);
  EXPECT_TRUE(input.pointerDown());  // the first touch drives the pointer
  EXPECT_EQ(input.pointerPosition(), Vec2(320.f, 540.f));
  frame({finger(SDL_FINGERUP, 77, 0.25f, 0.25f)});
  // SDL finger ids such as 77 are arbitrary; the feed hands out small ids and reuses one after its
  // finger has lifted.
  frame({finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f)});  // takes the free id 0
  ASSERT_EQ(input.touchCount(), 2);
  // The list is in order of beginning, so the new finger is at index 1 behind the older touch 1,
  // although its id is 0.
  EXPECT_EQ(input.touch(1).id, 0);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputFeedTest, MouseEventsMadeFromTouchesAreIgnored) {
  feed();
  // SDL can report a finger a second time as a mouse event with this id. Passing it on would count
  // the same press twice.
  frame({button(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(input.pointerDown());
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputFeedTest, EscapeAndTheDeviceBackKeyAreTheBackKey) {
  feed();
  for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    frame({key(SDL_KEYDOWN, back)});
    EXPECT_TRUE(input.keyDown(Key::Escape));
    // The repeated key down must neither end the press nor disturb the release that follows in the
    // same frame.
    frame({key(SDL_KEYDOWN, back, true), key(SDL_KEYUP, back)});
    EXPECT_TRUE(input.backKeyUp());
  }
  frame({key(SDL_KEYDOWN, SDLK_F3), key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYDOWN, SDLK_7)});
  EXPECT_TRUE(input.keyDown(Key::F3));
  EXPECT_TRUE(input.keyDown(Key::Q));
  EXPECT_TRUE(input.keyDown(Key::Digit7));
}

TEST_F(SdlInputFeedTest, LeavingTheWindowPausesOnceAndComingBackResumes) {
  feed();
  GameObject::create("Watcher").addComponent<test::Recorder>(journal);
  journal.clear();
  frame({window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(engine.applicationPaused());
  // The application is already paused by the lost focus, so this must not call the pause hook
  // again.
  frame({window(SDL_WINDOWEVENT_MINIMIZED)});
  // Restoring alone is not enough to resume; the focus has to come back as well.
  frame({window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_TRUE(engine.applicationPaused());  // still not focused
  frame({window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_FALSE(engine.applicationPaused());
  std::vector<std::string> hooks;
  for (const std::string& line : journal)
    if (line.find("pause") != std::string::npos || line.find("resume") != std::string::npos) hooks.push_back(line);
  // One line of each kind proves that four window events caused a single pause and a single
  // resume.
  EXPECT_EQ(hooks, (std::vector<std::string>{"Watcher:pause", "Watcher:resume"}));
}

TEST_F(SdlInputFeedTest, ClosingTheWindowQuits) {
  feed();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // An empty frame first, to show that the quit comes from the event and not from running.
  frame({});
  EXPECT_FALSE(engine.quitRequested());
  frame({quit});
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlInputFeedTest, EventsAreStampedWithTheFrameTheyBelongTo) {
  feed();
  const double t = engine.time().unscaledTime + 1.0 / 60.0;
  feed_->handle(button(SDL_MOUSEBUTTONDOWN, 1, 1), t + 1.0);  // a second ahead: waits
  frames(1);
  EXPECT_FALSE(input.pointerHeld());
  // Under the default settings this one mouse press leaves two events in the queue, and both wait.
  EXPECT_EQ(input.pendingCount(), 2u);
  // The press is due one second after the first frame's end, which is frame 61: one frame above
  // and 60 here.
  frames(60);
  EXPECT_TRUE(input.pointerHeld());
}

}  // namespace
}  // namespace spruce
