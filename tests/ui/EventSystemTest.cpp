/*
 * Checks which object receives pointer events when UI elements and scene colliders compete for
 * them. The UI is asked first, and the scene is reached only where no pointer-catching element
 * covers the point. The object that takes the down then keeps the drags and the up until release.
 * Logging components write to a shared journal, so the expected lists also prove that nobody else
 * was called.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

class EventRoutingTest : public SceneTest {
 protected:
  EventRoutingTest() { box.addComponent<PointerLog>(journal); }

  // A panel over the middle of the screen, above the box.
  GameObject& panel() {
    GameObject& p = createImage("Panel", canvas.transform()).gameObject();
    p.getComponent<RectTransform>()->setSizeDelta(Vec2(400.f));
    return p;
  }
  Canvas& canvas = createCanvas("Canvas");
};

TEST_F(EventRoutingTest, UiElementTakesThePointerBeforeTheSceneBehindIt) {
  GameObject& p = panel();
  p.addComponent<PointerLog>(journal);
  tap(onBox);
  EXPECT_EQ(journal, (Journal{"Panel:down", "Panel:up"}));
  journal.clear();
  // Only the panel's active state changes between the two taps, so the box receiving the second
  // one shows that an inactive element no longer shields it.
  p.setActive(false);
  tap(onBox);
  EXPECT_EQ(journal, (Journal{"Box:down", "Box:up"}));
}

TEST_F(EventRoutingTest, ElementWithoutHandlersStillShieldsTheScene) {
  panel();
  tap(onBox);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventRoutingTest, EventsGoToTheNearestAncestorWithABehaviour) {
  GameObject& p = panel();
  // Neither Icon nor Glyph handles events at first, so a tap on Glyph climbs two levels to Panel.
  // Once Icon has a handler the climb ends there and Panel hears nothing.
  GameObject& icon = createImage("Icon", p.transform()).gameObject();
  createImage("Glyph", icon.transform());
  p.addComponent<PointerLog>(journal);
  tap(onBox);
  EXPECT_EQ(journal, (Journal{"Panel:down", "Panel:up"}));
  journal.clear();
  icon.addComponent<PointerLog>(journal);
  tap(onBox);
  EXPECT_EQ(journal, (Journal{"Icon:down", "Icon:up"}));
}

TEST_F(EventRoutingTest, HandlersAboveTheCanvasAreNotAsked) {
  GameObject& level = GameObject::create("Level");
  level.addComponent<PointerLog>(journal);
  // Level becomes the canvas's parent and has a handler, but the upward search ends at the canvas.
  // The panel still shields the box, so nobody is called.
  canvas.transform().setParent(&level.transform());
  panel();
  tap(onBox);
  EXPECT_TRUE(journal.empty());
}

// A drag is sent only in a frame where the pointer moved: two moves give two drags and the still
// frames none. Corner has its own handler but gets neither the drag nor the up that happen over
// it.
TEST_F(EventRoutingTest, DragAndUpGoToTheObjectThatTookTheDown) {
  GameObject& corner = createImage("Corner", canvas.transform()).gameObject();
  corner.getComponent<RectTransform>()->place(Vec2(0.f), Vec2(200.f));
  corner.addComponent<PointerLog>(journal);
  down(onBox);
  frames(1);
  frames(2);  // held still: no drag
  move(onBox + Vec2(5.f, 0.f));
  frames(1);
  move({20.f, 20.f});  // over the corner element now
  frames(1);
  up({20.f, 20.f});
  frames(1);
  EXPECT_EQ(journal, (Journal{"Box:down", "Box:drag", "Box:drag", "Box:up"}));
}

TEST_F(EventRoutingTest, EventsCarryPositionsDeltaAndThePressedObject) {
  auto* log = box.getComponent<PointerLog>();
  // Gives the pointer a known earlier position, so the down has a delta of 10 on both axes.
  move(onBox - Vec2(10.f));
  frames(1);
  down(onBox);
  frames(1);
  move(onBox + Vec2(30.f, -20.f));
  frames(1);
  // The up lands 5 pixels right of the last drag. That movement is reported as the up's own delta
  // and not as another drag, which keeps the count at three.
  up(onBox + Vec2(35.f, -20.f));
  frames(1);
  ASSERT_EQ(log->events.size(), 3u);
  const PointerEvent& d = log->events[0];
  const PointerEvent& drag = log->events[1];
  const PointerEvent& u = log->events[2];
  EXPECT_EQ(d.position, onBox);
  EXPECT_EQ(d.delta, Vec2(10.f));
  EXPECT_EQ(drag.position, onBox + Vec2(30.f, -20.f));
  EXPECT_EQ(drag.delta, Vec2(30.f, -20.f));
  EXPECT_EQ(u.delta, Vec2(5.f, 0.f));
  // The press position and pressed object stay the same for the whole gesture, including the down
  // itself.
  for (const PointerEvent& e : log->events) {
    EXPECT_EQ(e.pressPosition, onBox);
    EXPECT_EQ(e.pressed, &box);
  }
}

TEST_F(EventRoutingTest, NothingUnderThePointerTakesNothing) {
  struct Case {
    const char* name;
    Vec2 at;
    int layer;
    bool camera;
  };
  const Case cases[] = {
      {"empty space", empty, Layers::defaultLayer, true},
      {"box on Ignore Raycast", onBox, Layers::ignoreRaycast, true},
      {"no main camera", onBox, Layers::defaultLayer, false},
  };
  for (const Case& c : cases) {
    journal.clear();
    // Layer and camera are both set for each case because the previous case leaves its values
    // behind. The last case thus puts the box back on the default layer, leaving the camera as the
    // only thing missing.
    box.setLayer(c.layer);
    camera->gameObject().setActive(c.camera);
    tap(c.at);
    EXPECT_TRUE(journal.empty()) << c.name;
  }
}

TEST_F(EventRoutingTest, PressedObjectDestroyedMidDragGetsNothingMore) {
  down(onBox);
  frames(1);
  EXPECT_EQ(engine.system<EventSystem>().pressedObject(), &box);
  // The later move and up have no receiver left, and the remembered press must be cleared rather
  // than point at the destroyed object.
  GameObject::destroy(box);
  frames(1);
  move(empty);
  frames(1);
  up(empty);
  frames(1);
  EXPECT_EQ(journal, (Journal{"Box:down"}));
  EXPECT_EQ(engine.system<EventSystem>().pressedObject(), nullptr);
}

TEST_F(EventRoutingTest, PointerOverUiSeesOnlyPointerCatchingElements) {
  GameObject& p = panel();
  move(onBox);
  frames(1);
  EventSystem& events = engine.system<EventSystem>();
  EXPECT_TRUE(events.isPointerOverUi());
  // No frame runs before the next check, so the answer has to reflect the change at once instead
  // of repeating the last frame's result.
  p.getComponent<Image>()->setRaycastTarget(false);
  EXPECT_FALSE(events.isPointerOverUi());
  EXPECT_EQ(EventSystem::current(), &events);
}

}  // namespace
}  // namespace spruce::test
