/*
 * Checks the order in which UI graphics are drawn and hit. Hits are listed from the topmost
 * element down and the draw list from the bottom up, so where everything drawn also catches the
 * pointer, one list is the reverse of the other. Tests build a small hierarchy, query it by point
 * and compare object names, then change one thing and query again. Most queries need no frame,
 * while the check that follows the pointer does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace spruce::test {
namespace {

// Every image covers the middle of the screen unless moved.
class HitOrderTest : public UiTest {
 protected:
  const Vec2 centre{640.f, 360.f};

  Image& image(const char* name, Transform& parent) { return createImage(name, parent); }

  // Asks the event system directly for a point, so the simulated pointer's position does not
  // matter.
  std::vector<std::string> hitsAt(Vec2 p) {
    std::vector<std::string> names;
    for (const UiHit& h : engine.system<EventSystem>().raycastUi(p)) names.push_back(h.object->name());
    return names;
  }
  std::vector<std::string> drawn() {
    std::vector<std::string> names;
    for (const UiDrawItem& d : engine.system<UiSystem>().drawList()) names.push_back(d.object->name());
    return names;
  }

  using Names = std::vector<std::string>;
  Canvas& canvas = createCanvas("Canvas");
};

TEST_F(HitOrderTest, LaterSiblingsAndChildrenAreOnTop) {
  Image& a = image("A", canvas.transform());
  image("A child", a.transform());
  image("B", canvas.transform());
  EXPECT_EQ(hitsAt(centre), (Names{"B", "A child", "A"}));
  EXPECT_EQ(drawn(), (Names{"A", "A child", "B"}));
  // Moves A behind B in the sibling list, which puts it on top. Its child goes along and stays
  // directly above it.
  a.transform().setSiblingIndex(1);
  EXPECT_EQ(hitsAt(centre), (Names{"A child", "A", "B"}));
}

TEST_F(HitOrderTest, OnlyElementsUnderThePointAreHit) {
  image("Middle", canvas.transform());
  Image& corner = image("Corner", canvas.transform());
  // Corner starts at the screen's bottom-left, so it contains (10, 10) but no longer the centre.
  // The third point, near the opposite corner, lies outside both images.
  corner.gameObject().getComponent<RectTransform>()->place(Vec2(0.f), Vec2(100.f));
  EXPECT_EQ(hitsAt(centre), (Names{"Middle"}));
  EXPECT_EQ(hitsAt({10.f, 10.f}), (Names{"Corner"}));
  EXPECT_TRUE(hitsAt({1200.f, 700.f}).empty());
}

TEST_F(HitOrderTest, HiddenElementsNeitherDrawNorHit) {
  Image& panel = image("Panel", canvas.transform());
  image("Inside", panel.transform());
  Image& disabled = image("Disabled", canvas.transform());
  Image& hidden = image("Hidden", canvas.transform());
  disabled.setEnabled(false);
  hidden.gameObject().setActive(false);
  EXPECT_EQ(hitsAt(centre), (Names{"Inside", "Panel"}));
  // Turning the parent off hides Inside too, although its own active flag was not touched.
  panel.gameObject().setActive(false);
  EXPECT_TRUE(hitsAt(centre).empty());
  EXPECT_TRUE(drawn().empty());
  // Panel and Inside return together, while Disabled and Hidden stay out because their own
  // switches are still off.
  panel.gameObject().setActive(true);
  EXPECT_EQ(drawn(), (Names{"Panel", "Inside"}));
}

TEST_F(HitOrderTest, GraphicsWithoutRaycastTargetAreDrawnButNotHit) {
  image("Back", canvas.transform());
  // The label is missing from the hits although nothing here turns its raycast target off: text
  // made this way does not catch the pointer by default.
  createText("Label", canvas.transform(), "Play");
  image("Glow", canvas.transform()).setRaycastTarget(false);
  EXPECT_EQ(hitsAt(centre), (Names{"Back"}));
  EXPECT_EQ(drawn(), (Names{"Back", "Label", "Glow"}));
}

TEST_F(HitOrderTest, CanvasesStackBySortOrderThenCreation) {
  // The popup's order of 5 beats both others even though Hud is created later. Hud and the
  // fixture's canvas tie, and the later one, Hud, goes on top.
  Canvas& popup = createCanvas("Popup", 5);
  Canvas& hud = createCanvas("Hud", 0);
  image("In canvas", canvas.transform());
  image("In popup", popup.transform());
  image("In hud", hud.transform());
  EXPECT_EQ(hitsAt(centre), (Names{"In popup", "In hud", "In canvas"}));
  popup.setSortOrder(-1);
  EXPECT_EQ(hitsAt(centre), (Names{"In hud", "In canvas", "In popup"}));
  hud.setEnabled(false);
  EXPECT_EQ(hitsAt(centre), (Names{"In canvas", "In popup"}));
}

TEST_F(HitOrderTest, NestedCanvasSortsOnItsOwn) {
  GameObject& panel = image("Panel", canvas.transform()).gameObject();
  GameObject& nested = createUiObject("Nested", panel.transform());
  Canvas& own = nested.addComponent<Canvas>();
  // An order of 3 lifts the nested content over Above panel, which would otherwise cover it as a
  // later sibling of Panel.
  own.setSortOrder(3);
  image("In nested", nested.transform());
  image("Above panel", canvas.transform());
  EXPECT_EQ(hitsAt(centre), (Names{"In nested", "Above panel", "Panel"}));
  // Disabling a nested canvas does not hide its content, unlike disabling the root canvas Hud in
  // the test before. The image drops back to its place in the hierarchy: over Panel, its ancestor,
  // and under Above panel.
  own.setEnabled(false);
  EXPECT_EQ(hitsAt(centre), (Names{"Above panel", "In nested", "Panel"})) << "part of the outer canvas again";
}

TEST_F(HitOrderTest, HitsCarryTheirObjectsLayer) {
  Image& top = image("Top", canvas.transform());
  // Created second but moved to index 0, so Top stays the first hit.
  image("Below", canvas.transform()).transform().setSiblingIndex(0);
  // Only Top changes layer. The other hit shows that images made by the factory start on the UI
  // layer.
  top.gameObject().setLayer(Layers::defaultLayer);
  const auto hits = engine.system<EventSystem>().raycastUi(centre);
  // Must be an ASSERT, since the lines below index both hits.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->layer(), Layers::defaultLayer);
  EXPECT_EQ(hits[1].object->layer(), Layers::nameToLayer("UI"));
  EXPECT_EQ(hits[0].graphic, &top);
}

TEST_F(HitOrderTest, ScaledElementsHitWhereTheyAreDrawn) {
  Image& pulse = image("Pulse", canvas.transform());
  // The point is 0.6 of the width from the centre. Unscaled, the image reaches 0.5 of its width
  // and is missed; at scale 1.5 it reaches 0.75 and is hit.
  const Vec2 justOutside = centre + Vec2(pulse.gameObject().getComponent<RectTransform>()->screenRect().size.x * 0.6f, 0.f);
  EXPECT_TRUE(hitsAt(justOutside).empty());
  pulse.transform().setLocalScale(Vec3(1.5f));
  EXPECT_EQ(hitsAt(justOutside), (Names{"Pulse"}));
}

TEST_F(HitOrderTest, PointerOverUiFollowsThePointer) {
  image("Corner", canvas.transform()).gameObject().getComponent<RectTransform>()->place(Vec2(0.f), Vec2(100.f));
  move(centre);
  frames(1);
  EXPECT_FALSE(engine.system<EventSystem>().isPointerOverUi());
  move({20.f, 20.f});
  frames(1);
  EXPECT_TRUE(engine.system<EventSystem>().isPointerOverUi());
}

}  // namespace
}  // namespace spruce::test
