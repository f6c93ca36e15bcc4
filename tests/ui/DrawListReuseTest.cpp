// The UI's draw list is kept between queries: every change that can move,
// show, hide, reorder or stop a graphic catching the pointer must be seen by
// the very next query, and queries with nothing changed between must share
// one walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "core/LabelledCases.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace spruce::test {
namespace {

using Names = std::vector<std::string>;

// At 1280 x 720 a reference pixel is 2/3 of a screen pixel. The probe point
// is inside Panel's 300 x 300 reference rect at the bottom-left (200 px), near
// its far corner; Back fills the screen below Panel; Badge, on a canvas
// sorted above, covers the whole screen too.
struct UiScene {
  explicit UiScene(UiSystem& ui) : ui(ui) {
    back.gameObject().getComponent<RectTransform>()->stretchToParent();
    panelRect().place(Vec2(0.f), Vec2(300.f));
    button.gameObject().getComponent<RectTransform>()->stretchToParent();
    badge.gameObject().getComponent<RectTransform>()->stretchToParent();
  }
  RectTransform& panelRect() { return *panel.getComponent<RectTransform>(); }

  Names hits() const {
    Names names;
    for (const UiHit& h : ui.raycast(probe)) names.push_back(h.object->name());
    return names;
  }

  UiSystem& ui;
  const Vec2 probe{180.f, 180.f};
  Canvas& canvas = createCanvas("Canvas");
  Image& back = createImage("Back", canvas.transform());
  GameObject& panel = createUiObject("Panel", canvas.transform());
  Image& button = createImage("Button", panel.transform());
  Canvas& popup = createCanvas("Popup", 1);
  Image& badge = createImage("Badge", popup.transform());
};

struct ChangeCase {
  const char* label;
  std::function<void(UiScene&, Engine&)> change;
  Names after;  // the hits at the probe point once the change is made
};

const Names kBefore{"Badge", "Button", "Back"};
const Names kButtonGone{"Badge", "Back"};

class DrawListChangeTest : public UiTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DrawListChangeTest, NextQuerySeesTheChange) {
  UiScene scene(engine.system<UiSystem>());
  ASSERT_EQ(scene.hits(), kBefore);
  GetParam().change(scene, engine);
  EXPECT_EQ(scene.hits(), GetParam().after);
}

void endFrame(Engine& engine) { engine.frame(1.0 / 60.0); }

const ChangeCase kChanges[] = {
    {"Moved", [](UiScene& s, Engine&) { s.panelRect().setAnchoredPosition(Vec2(600.f, 0.f)); }, kButtonGone},
    {"Shrunk", [](UiScene& s, Engine&) { s.panelRect().setSizeDelta(Vec2(150.f)); }, kButtonGone},
    {"NewPivot", [](UiScene& s, Engine&) { s.panelRect().setPivot(Vec2(1.f)); }, kButtonGone},
    {"NewAnchorMin", [](UiScene& s, Engine&) { s.panelRect().setAnchorMin(Vec2(0.5f)); }, kButtonGone},
    {"NewAnchorMax", [](UiScene& s, Engine&) { s.panelRect().setAnchorMax(Vec2(-1.f)); }, kButtonGone},
    {"ParentScaled", [](UiScene& s, Engine&) { s.panel.transform().setLocalScale(Vec3(0.5f)); }, kButtonGone},
    {"Hidden", [](UiScene& s, Engine&) { s.button.gameObject().setActive(false); }, kButtonGone},
    {"ParentHidden", [](UiScene& s, Engine&) { s.panel.setActive(false); }, kButtonGone},
    {"GraphicDisabled", [](UiScene& s, Engine&) { s.button.setEnabled(false); }, kButtonGone},
    {"StopsCatching", [](UiScene& s, Engine&) { s.button.setRaycastTarget(false); }, kButtonGone},
    {"GraphicDestroyed",
     [](UiScene& s, Engine& e) {
       GameObject::destroy(s.button);
       endFrame(e);
     },
     kButtonGone},
    {"ObjectDestroyed",
     [](UiScene& s, Engine& e) {
       GameObject::destroy(s.back.gameObject());
       endFrame(e);
     },
     Names{"Badge", "Button"}},
    {"ObjectMade",
     [](UiScene& s, Engine&) {
       createImage("New", s.panel.transform()).gameObject().getComponent<RectTransform>()->stretchToParent();
     },
     Names{"Badge", "New", "Button", "Back"}},
    {"GraphicAdded", [](UiScene& s, Engine&) { s.panel.addComponent<Image>(); },
     Names{"Badge", "Button", "Panel", "Back"}},
    {"Reordered", [](UiScene& s, Engine&) { s.panel.transform().setSiblingIndex(0); },
     Names{"Badge", "Back", "Button"}},
    {"Reparented", [](UiScene& s, Engine&) { s.button.transform().setParent(&s.popup.transform()); },
     Names{"Button", "Badge", "Back"}},
    {"CanvasResorted", [](UiScene& s, Engine&) { s.popup.setSortOrder(-1); }, Names{"Button", "Back", "Badge"}},
    {"CanvasDisabled", [](UiScene& s, Engine&) { s.popup.setEnabled(false); }, Names{"Button", "Back"}},
    {"CanvasHidden", [](UiScene& s, Engine&) { s.popup.gameObject().setActive(false); }, Names{"Button", "Back"}},
    {"ReferenceResolution", [](UiScene& s, Engine&) { s.canvas.setReferenceResolution({3840.f, 2160.f}); },
     kButtonGone},
    // Matching the height on a screen wider than the reference keeps the panel smaller.
    {"MatchWidthOrHeight",
     [](UiScene& s, Engine&) {
       s.canvas.setReferenceResolution({1280.f, 1440.f});  // width ratio 1, height ratio 1/2
       s.hits();
       s.canvas.setMatchWidthOrHeight(1.f);
     },
     kButtonGone},
    {"ScreenResized", [](UiScene&, Engine&) { Screen::setSize(640, 360); }, kButtonGone},
};

INSTANTIATE_TEST_SUITE_P(Changes, DrawListChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.label); });

class DrawListReuseTest : public UiTest {
 protected:
  UiSystem& ui = engine.system<UiSystem>();
  UiScene scene{ui};
};

TEST_F(DrawListReuseTest, QueriesWithNothingChangedShareOneWalk) {
  const unsigned long before = ui.version();
  for (int x = 0; x < 1280; x += 64) engine.system<EventSystem>().uiHandlerAt({static_cast<float>(x), 180.f});
  EXPECT_EQ(ui.drawList().size(), 3u);
  EXPECT_EQ(ui.version(), before);
}

TEST_F(DrawListReuseTest, LookChangesNeedNoWalkAndStillShow) {
  const Vec4 faded(1.f, 1.f, 1.f, 0.25f);
  const unsigned long before = ui.version();
  scene.button.color = faded;
  scene.button.transform().setLocalPosition(Vec3(5.f));  // not read by the layout
  scene.button.transform().setLocalScale(scene.button.transform().localScale());
  scene.panelRect().setSizeDelta(scene.panelRect().sizeDelta());
  const auto& items = ui.drawList();
  EXPECT_EQ(ui.version(), before);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].object, &scene.button.gameObject());
  EXPECT_EQ(items[1].color(), faded);
}

// A button that pops up under a pointer at rest lights up in the next frame,
// and frames in which neither moved look for nothing.
TEST_F(DrawListReuseTest, HoverIsWorkedOutAgainOnlyWhenThePointerOrTheUiChanged) {
  EventSystem& events = engine.system<EventSystem>();
  const Vec2 corner{1270.f, 710.f};
  scene.popup.setEnabled(false);
  scene.back.gameObject().addComponent<PointerLog>(journal);
  scene.panel.addComponent<PointerLog>(journal);
  move(corner);
  frames(1);
  EXPECT_EQ(events.hoveredObject(), &scene.back.gameObject());
  const unsigned long passes = events.hoverPasses();
  frames(3);
  EXPECT_EQ(events.hoverPasses(), passes) << "nothing moved";

  Button& pop = createButton("Pop", scene.canvas.transform());
  pop.gameObject().getComponent<RectTransform>()->place(Vec2(1.f), Vec2(100.f));
  frames(1);
  EXPECT_EQ(events.hoveredObject(), &pop.gameObject());
  EXPECT_EQ(pop.state(), Button::State::Highlighted);
  EXPECT_EQ(events.hoverPasses(), passes + 1);
  frames(3);
  EXPECT_EQ(events.hoverPasses(), passes + 1) << "the button's own tint is no change of layout";

  move(scene.probe);
  frames(1);
  EXPECT_EQ(events.hoveredObject(), &scene.panel);
  EXPECT_EQ(events.hoverPasses(), passes + 2);
}

}  // namespace
}  // namespace spruce::test
