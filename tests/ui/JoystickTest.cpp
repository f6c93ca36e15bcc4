/*
 * Drives an on-screen joystick with queued pointer events and reads back its direction and the
 * place of its handle. Events wait for the next frame, so a frame is run after each one before the
 * stick is looked at. One fixture keeps a single stick for offset, snapping, release and hiding;
 * the other moves between two scenes and checks that a press in the new scene gets to the stick
 * built there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

// A 300 px stick (scale 1 at 1920 x 1080) centred at (250, 250).
class JoystickTest : public UiTest {
 protected:
  JoystickTest() : UiTest(1920, 1080) {
    // Anchored to the bottom-left corner with an offset of 100 and a size of 300, the stick has
    // its centre at 100 + 300 / 2 = 250 on both axes. `centre` and `radius` repeat this result and
    // must change with it.
    stick.gameObject().getComponent<RectTransform>()->place(Vec2(0.f), Vec2(300.f), Vec2(100.f));
  }

  // Press at the centre, drag to `p`.
  void dragTo(Vec2 p) {
    // The press gets a frame of its own at zero offset, so the stick is already held when the move
    // arrives.
    down(centre);
    frames(1);
    move(p);
    frames(1);
  }
  void releaseAt(Vec2 p) {
    up(p);
    frames(1);
  }
  Vec2 handleCentre() { return stick.handle->screenRect().center(); }

  const Vec2 centre{250.f, 250.f};
  const float radius = 150.f;
  // The base constructor has set the screen size by now, and members are built in the order
  // declared, so the canvas must stay above the stick that is parented to it.
  Canvas& canvas = createCanvas("Canvas");
  Joystick& stick = createJoystick("Stick", canvas.transform(), 300.f);
};

TEST_F(JoystickTest, ValueIsTheOffsetOverTheRadiusInsideTheUnitCircle) {
  struct Case {
    const char* name;
    Vec2 offset;
    Vec2 expected;
  };
  const float d = std::sqrt(0.5f);
  // The offset is divided by 150 and, if the result is longer than 1, shortened to length 1. (60,
  // 80) gives (0.4, 0.533), which is inside the circle and stays as it is; (300, 300) gives (2, 2)
  // and comes back as (0.707, 0.707).
  const Case cases[] = {
      {"centre", {0, 0}, {0, 0}},
      {"right edge", {radius, 0}, {1, 0}},
      {"left edge", {-radius, 0}, {-1, 0}},
      {"top edge", {0, radius}, {0, 1}},
      {"half way down", {0, -radius / 2}, {0, -0.5f}},
      {"inside, diagonal", {60, 80}, {0.4f, 80.f / 150.f}},
      {"past the right edge", {2 * radius, 0}, {1, 0}},
      {"past the corner", {2 * radius, 2 * radius}, {d, d}},
      {"past the bottom-left", {-radius, -radius}, {-d, -d}},
  };
  for (const Case& c : cases) {
    dragTo(centre + c.offset);
    EXPECT_NEAR(stick.horizontal(), c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(stick.vertical(), c.expected.y, 1e-4f) << c.name;
    // The handle follows the limited value, not the pointer: with the pointer 300 px to the right
    // it stops at 250 + 150 = 400.
    EXPECT_NEAR(handleCentre().x, centre.x + c.expected.x * radius, 1e-2f) << c.name;
    EXPECT_NEAR(handleCentre().y, centre.y + c.expected.y * radius, 1e-2f) << c.name;
    releaseAt(centre + c.offset);
  }
}

TEST_F(JoystickTest, SnappingRoundsEachAxisOnItsOwn) {
  struct Case {
    bool snapX, snapY;
    Vec2 offset;
    Vec2 expected;
  };
  // 45 / 150 = 0.3 snaps to 0 and 120 / 150 = 0.8 snaps to 1, while an axis without snapping keeps
  // its fraction. -105 / 150 = -0.7 snaps to -1, and (-60, -30) gives -0.4 and -0.2, which both
  // snap to 0.
  const Case cases[] = {
      {true, false, {45, 120}, {0, 0.8f}},
      {false, true, {45, 120}, {0.3f, 1}},
      {true, true, {45, 120}, {0, 1}},
      {true, false, {-105, 0}, {-1, 0}},
      {true, true, {-60, -30}, {0, 0}},
  };
  for (const Case& c : cases) {
    stick.snapX = c.snapX;
    stick.snapY = c.snapY;
    dragTo(centre + c.offset);
    EXPECT_NEAR(stick.horizontal(), c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(stick.vertical(), c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
    releaseAt(centre);
  }
}

TEST_F(JoystickTest, ReleaseReturnsToZeroWhereverThePointerIs) {
  dragTo(centre + Vec2(100.f, 0.f));
  // This point is 650 px right of the centre and 650 px above it, so the limited direction is the
  // exact diagonal, sqrt(0.5) on each axis.
  move({900.f, 900.f});
  frames(1);
  EXPECT_NEAR(stick.horizontal(), std::sqrt(0.5f), 1e-4f) << "dragging off the stick keeps steering";
  releaseAt({900.f, 900.f});
  EXPECT_EQ(stick.direction(), Vec2(0.f));
  EXPECT_NEAR(handleCentre().x, centre.x, 1e-3f);
  EXPECT_NEAR(handleCentre().y, centre.y, 1e-3f);
}

TEST_F(JoystickTest, PressOutsideTheStickLeavesItAtZero) {
  // The stick spans 100 to 400 on both axes, so x = 800 misses it. The later move onto its right
  // edge has no drag to continue, though the pointer is still down.
  down({800.f, 250.f});
  frames(1);
  move(centre + Vec2(radius, 0.f));
  frames(1);
  EXPECT_EQ(stick.direction(), Vec2(0.f));
}

TEST_F(JoystickTest, HidingTheStickReturnsItToZero) {
  dragTo(centre + Vec2(0.f, radius));
  EXPECT_EQ(stick.vertical(), 1.f);
  // No release is sent and no frame runs before the next check, so deactivating the object has to
  // clear the direction by itself.
  stick.gameObject().setActive(false);
  EXPECT_EQ(stick.direction(), Vec2(0.f));
}

// A menu whose "Next" button loads a scene with a stick, as a level's
// completion panel loads the next level: nothing of the tap that made the
// change may hold on to the pointer there, with the mouse or with a finger,
// whether the scene changed on the tap's release or while it was still held.
class StickAfterSceneChangeTest : public UiTest {
 protected:
  StickAfterSceneChangeTest() : UiTest(1920, 1080) {
    // The builders run when their scene loads, so each visit to Level makes a new stick; capturing
    // `this` lets the builder hand it to the test.
    engine.scenes().setBuildList({
        {"Menu",
         [](Scene&) {
           Canvas& canvas = createCanvas("Canvas");
           Button& next = createButton("Next", canvas.transform());
           next.gameObject().getComponent<RectTransform>()->place(Vec2(0.5f), Vec2(400.f), Vec2(0.f));
           next.onClick().add([] { Engine::current().scenes().loadScene("Level"); });
         }},
        {"Level",
         [this](Scene&) {
           Canvas& canvas = createCanvas("Canvas");
           stick = &createJoystick("Stick", canvas.transform(), 300.f);
           stick->gameObject().getComponent<RectTransform>()->place(Vec2(0.f), Vec2(300.f), Vec2(100.f));
         }},
    });
    engine.scenes().loadScene("Menu");
    frames(1);
  }

  void pointer(bool finger, bool pressed, Vec2 p) {
    InputEvent e;
    e.t = engine.time().unscaledTime;
    // A touch tells press from release by its phase, the mouse by its event type. Both fields are
    // filled in, so one helper serves the two.
    e.type = finger ? InputEventType::Touch : pressed ? InputEventType::Down : InputEventType::Up;
    e.phase = pressed ? TouchPhase::Began : TouchPhase::Ended;
    e.x = p.x;
    e.y = p.y;
    input().queue(e);
    frames(1);
  }

  const Vec2 onNext{960.f, 540.f};
  const Vec2 rightOfCentre{400.f, 250.f};  // the stick's centre is (250, 250), its radius 150
  Joystick* stick = nullptr;
};

TEST_F(StickAfterSceneChangeTest, TheFirstPressInTheNewSceneReachesTheStick) {
  struct Case {
    const char* name;
    bool finger;
    bool loadWhileHeld;  // the scene changes before the tap lets go
  };
  const Case cases[] = {
      {"mouse, loaded by the click", false, false},
      {"finger, loaded by the click", true, false},
      {"mouse, loaded while held", false, true},
      {"finger, loaded while held", true, true},
  };
  for (const Case& c : cases) {
    engine.scenes().loadScene("Menu");
    frames(1);
    // Cleared after Menu has loaded, so only this case's own Level can set it again. Otherwise a
    // level that failed to load would go unnoticed behind the previous case's pointer.
    stick = nullptr;
    pointer(c.finger, true, onNext);
    // Loading here puts the scene change between press and release: the release then arrives in
    // Level, where the Next button no longer exists. In the other cases the release itself clicks
    // Next and asks for the load.
    if (c.loadWhileHeld) {
      engine.scenes().loadScene("Level");
      frames(1);
    }
    pointer(c.finger, false, onNext);
    frames(1);
    ASSERT_TRUE(stick) << c.name << ": the level did not load";

    pointer(c.finger, true, rightOfCentre);
    EXPECT_EQ(engine.system<EventSystem>().pressedObject(), &stick->gameObject()) << c.name;
    // The press alone steers, without a move: 150 px right of the centre over a radius of 150 is
    // 1.
    EXPECT_NEAR(stick->horizontal(), 1.f, 1e-4f) << c.name;
    pointer(c.finger, false, rightOfCentre);
    EXPECT_EQ(stick->direction(), Vec2(0.f)) << c.name;
  }
}

}  // namespace
}  // namespace spruce::test
