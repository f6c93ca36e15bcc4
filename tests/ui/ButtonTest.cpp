/*
 * Drives button clicks, states and looks with simulated pointer input on a running engine. Each
 * test queues downs, moves and ups, runs frames so the engine handles them, then compares what was
 * recorded or drawn. The fixture's listeners append a name to one shared vector per click, so
 * comparing vectors checks both the order and the number of calls. That vector outlives a single
 * tap, and expectations therefore add up within a test unless it is cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace spruce::test {
namespace {

// Two buttons side by side at the bottom-left, 300 x 150 px each (scale 1 at 1920 x 1080).
class ButtonTest : public UiTest {
 protected:
  // The canvas and buttons already exist here, because default member initializers run before the
  // constructor body. The canvas must stay declared above the buttons, whose initializers use its
  // transform.
  ButtonTest() : UiTest(1920, 1080) {
    a.gameObject().getComponent<RectTransform>()->place(Vec2(0.f), Vec2(300.f, 150.f));
    // The last argument shifts B right by A's width, so B spans x 300 to 600 and onB at x 450 is
    // its middle.
    b.gameObject().getComponent<RectTransform>()->place(Vec2(0.f), Vec2(300.f, 150.f), Vec2(300.f, 0.f));
    a.onClick().add([this] { clicks.push_back("A"); });
    b.onClick().add([this] { clicks.push_back("B"); });
  }

  // Finds the button by object address in the draw list and returns the colour it would be drawn
  // with. ADD_FAILURE is used since ASSERT macros cannot appear in a function that returns a
  // value.
  Vec4 drawnColor(const Button& button) {
    for (const UiDrawItem& d : engine.system<UiSystem>().drawList())
      if (d.object == &button.gameObject()) return d.color();
    ADD_FAILURE() << "button not drawn";
    return Vec4(0.f);
  }

  const Vec2 onA{150.f, 75.f};
  const Vec2 onB{450.f, 75.f};
  const Vec2 offBoth{1000.f, 700.f};
  Canvas& canvas = createCanvas("Canvas");
  Button& a = createButton("A", canvas.transform(), Vec4(1.f, 0.5f, 0.5f, 1.f));
  Button& b = createButton("B", canvas.transform());
  std::vector<std::string> clicks;
  using Clicks = std::vector<std::string>;
};

TEST_F(ButtonTest, ClickCallsListenersInOrder) {
  a.onClick().add([this] { clicks.push_back("A again"); });
  tap(onA);
  EXPECT_EQ(clicks, (Clicks{"A", "A again"}));
  // This also drops the fixture's own listener. The vector is not cleared, so an unchanged value
  // proves the second tap called nothing.
  a.onClick().removeAll();
  tap(onA);
  EXPECT_EQ(clicks, (Clicks{"A", "A again"}));
}

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheSameButton) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // down at the first point, moves, up at the last
    Clicks expected;
  };
  const Case cases[] = {
      {"down and up in one place", {onA, onA}, {"A"}},
      {"down on A, up on B", {onA, onB}, {}},
      {"down on B, up on A", {onB, onA}, {}},
      {"down on A, up off both", {onA, offBoth}, {}},
      {"down off both, up on A", {offBoth, onA}, {}},
      {"off A and back before up", {onA, offBoth, onA + Vec2(20.f)}, {"A"}},
  };
  for (const Case& c : cases) {
    clicks.clear();
    down(c.path.front());
    frames(1);
    // Visits only the points between first and last: none for a two-point path, one for a
    // three-point path. Writing i + 1 on the left avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
      move(c.path[i]);
      frames(1);
    }
    // The up brings its own position with no move before it, so in two-point paths the release
    // point alone has to cancel the click.
    up(c.path.back());
    frames(1);
    EXPECT_EQ(clicks, c.expected) << c.name;
  }
}

TEST_F(ButtonTest, DownAndUpInOneFrameClicks) {
  down(onB);
  up(onB);
  frames(1);
  EXPECT_EQ(clicks, (Clicks{"B"}));
}

TEST_F(ButtonTest, NonInteractableButtonDoesNotClickAndLooksDimmed) {
  a.setInteractable(false);
  tap(onA);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(a.state(), Button::State::Disabled);
  // The state tint multiplies the image's colour.
  EXPECT_EQ(drawnColor(a), a.gameObject().getComponent<Image>()->color * a.colors.disabled);
  a.setInteractable(true);
  tap(onA);
  EXPECT_EQ(clicks, (Clicks{"A"}));
}

TEST_F(ButtonTest, InteractableMustHoldFromDownToUp) {
  down(onA);
  frames(1);
  // Off and on again with no frame between, so a check made only when the up arrives would find
  // the button interactable and click. The switch itself has to cancel the press.
  a.setInteractable(false);
  a.setInteractable(true);
  up(onA);
  frames(1);
  EXPECT_TRUE(clicks.empty()) << "switched off while held";
  // The reverse case: a down that arrives while the button is off must not turn into a click once
  // it is on again.
  a.setInteractable(false);
  down(onA);
  frames(1);
  a.setInteractable(true);
  up(onA);
  frames(1);
  EXPECT_TRUE(clicks.empty()) << "pressed while off";
}

TEST_F(ButtonTest, StateFollowsThePointer) {
  move(offBoth);
  frames(1);
  EXPECT_EQ(a.state(), Button::State::Normal);
  move(onA);
  frames(1);
  EXPECT_EQ(a.state(), Button::State::Highlighted);
  down(onA);
  frames(1);
  EXPECT_EQ(a.state(), Button::State::Pressed);
  EXPECT_EQ(drawnColor(a), a.gameObject().getComponent<Image>()->color * a.colors.pressed);
  // The pointer is now over B, yet B stays Normal rather than Highlighted while A still owns the
  // press.
  move(onB);
  frames(1);
  EXPECT_EQ(a.state(), Button::State::Normal) << "held, but dragged off";
  EXPECT_EQ(b.state(), Button::State::Normal) << "B did not take the down";
}

TEST_F(ButtonTest, SpriteSwapShowsEachStatesSprite) {
  Image& image = *a.gameObject().getComponent<Image>();
  const auto normal = Sprite::plain(Vec4(1.f));
  image.sprite = normal;
  a.transition = Button::Transition::SpriteSwap;
  a.pressedSprite = Sprite::plain(Vec4(0.5f));
  a.disabledSprite = Sprite::plain(Vec4(0.2f));
  down(onA);
  frames(1);
  EXPECT_EQ(image.activeSprite(), a.pressedSprite);
  // The pointer still rests on A after the up, and no highlighted sprite was set, so the image
  // falls back to its own sprite.
  up(onA);
  frames(1);
  EXPECT_EQ(image.activeSprite(), normal) << "no highlighted sprite: the image's own";
  // No frame runs before the next check, so the swap has to happen within this call. The image's
  // sprite field must keep the normal sprite throughout.
  a.setInteractable(false);
  EXPECT_EQ(image.activeSprite(), a.disabledSprite);
  EXPECT_EQ(image.sprite, normal);
}

TEST_F(ButtonTest, CoveredOrHiddenButtonsDoNotClick) {
  // The cover is created after both buttons, which makes it a later sibling and so on top of A. It
  // has no listener and blocks the tap merely by being there.
  GameObject& cover = createImage("Cover", canvas.transform()).gameObject();
  cover.getComponent<RectTransform>()->place(Vec2(0.f), Vec2(300.f, 150.f));
  tap(onA);
  EXPECT_TRUE(clicks.empty()) << "a panel above shields the button";
  // With the cover gone, only A's own inactive state can explain the missing click.
  cover.setActive(false);
  a.gameObject().setActive(false);
  tap(onA);
  EXPECT_TRUE(clicks.empty());
  a.gameObject().setActive(true);
  tap(onA);
  EXPECT_EQ(clicks, (Clicks{"A"}));
}

TEST_F(ButtonTest, ListenerMayRemoveAllListeners) {
  a.onClick().removeAll();
  // The first listener empties the list while the click is still being delivered. The second must
  // run all the same for this click, and the next tap must find neither.
  a.onClick().add([this] {
    clicks.push_back("once");
    a.onClick().removeAll();
  });
  a.onClick().add([this] { clicks.push_back("second of the same click"); });
  tap(onA);
  tap(onA);
  EXPECT_EQ(clicks, (Clicks{"once", "second of the same click"}));
}

}  // namespace
}  // namespace spruce::test
