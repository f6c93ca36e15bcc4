/*
 * Checks where UI elements end up in screen pixels, from the canvas scale through anchors, pivots,
 * sizes and offsets to nesting and local scale. The scale formula is tested on its own first. The
 * layout tests then run at two screen sizes and work out their expected values from W, H and s, so
 * one table of cases holds for both. Positions are measured from the bottom-left corner with y
 * growing upward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "UiFixture.h"
#include "platform/core/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

// Compares to a thousandth of a pixel, since products with the canvas scale are rounded and need
// not match bit for bit.
void expectRect(const Rect& actual, Vec2 min, Vec2 size, const std::string& what) {
  constexpr float eps = 1e-3f;
  EXPECT_NEAR(actual.min.x, min.x, eps) << what;
  EXPECT_NEAR(actual.min.y, min.y, eps) << what;
  EXPECT_NEAR(actual.size.x, size.x, eps) << what;
  EXPECT_NEAR(actual.size.y, size.y, eps) << what;
}

TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const Vec2 reference(1920.f, 1080.f);
  // The ratios are screen over reference, blended as width^(1 - match) times height^match. For
  // 2160 x 1080 they are 1.125 and 1: match 0 gives 1.125, match 1 gives 1, and 0.5 gives
  // sqrt(1.125), about 1.0607. A plain average would give 1.0625, which the tolerance tells apart.
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1.f},
      {{3840, 2160}, 0.5f, 2.f},
      {{1280, 720}, 0.f, 2.f / 3.f},
      {{2160, 1080}, 0.f, 1.125f},
      {{2160, 1080}, 1.f, 1.f},
      {{2160, 1080}, 0.5f, std::sqrt(1.125f)},
      // Portrait: the two ratios pull in opposite directions and cancel at 0.5.
      {{1080, 1920}, 0.5f, 1.f},
      {{1080, 1920}, 1.f, 1920.f / 1080.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Canvas::scaleFactorFor(c.screen, reference, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

struct ScreenSize {
  int width;
  int height;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter as 1280x720 instead of raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // The size has to reach the base first, so that the canvas is created on a screen that already
  // has it.
  RectLayoutTest() : UiTest(GetParam().width, GetParam().height), canvas(createCanvas("Canvas")) {}

  RectTransform& element(const char* name, Transform& parent) {
    return *createUiObject(name, parent).getComponent<RectTransform>();
  }
  Transform& root() { return canvas.transform(); }

  const float W = static_cast<float>(GetParam().width);
  const float H = static_cast<float>(GetParam().height);
  // Geometric mean of the two ratios: the log-space blend at match 0.5.
  const float s = std::sqrt((W / 1920.f) * (H / 1080.f));
  Canvas& canvas;
};

TEST_P(RectLayoutTest, AnchorsPivotAndOffsets) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 min, size;  // expected, in pixels
  };
  // The anchors choose a region of the parent, sizeDelta is added to that region's size, and the
  // pivot is the point of the element that anchoredPosition moves. In the last case the region is
  // W / 2 by H, and the deltas leave W / 2 - 40 s by H - 60 s. Pivot (0, 1) holds the top-left
  // corner at (W / 2 + 10 s, H - 5 s), so the bottom is at H - 5 s - (H - 60 s) = 55 s.
  const Case cases[] = {
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {30, -40},
       {W / 2 + 30 * s - 100 * s, H / 2 - 40 * s - 50 * s}, {200 * s, 100 * s}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -10},
       {W - 220 * s, H - 110 * s}, {200 * s, 100 * s}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0},
       {10 * s, 10 * s}, {W - 20 * s, H - 20 * s}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 30},
       {0, 30 * s}, {W, 120 * s}},
      {"anchored region, no offsets", {0.25f, 0.5f}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {W / 4, H / 2}, {W / 2, H / 2}},
      {"stretched region, pivot off centre, moved", {0.5f, 0}, {1, 1}, {0, 1}, {-40, -60}, {10, -5},
       {W / 2 + 10 * s, -5 * s + 60 * s}, {W / 2 - 40 * s, H - 60 * s}},
  };
  for (const Case& c : cases) {
    RectTransform& rt = element(c.name, root());
    rt.setAnchorMin(c.anchorMin);
    rt.setAnchorMax(c.anchorMax);
    rt.setPivot(c.pivot);
    rt.setSizeDelta(c.sizeDelta);
    rt.setAnchoredPosition(c.anchoredPosition);
    expectRect(rt.screenRect(), c.min, c.size, c.name);
  }
}

TEST_P(RectLayoutTest, ChildLaysOutInsideItsParentsRect) {
  RectTransform& panel = element("Panel", root());
  panel.stretchToParent();
  // A stretched panel made 200 smaller loses 100 on each side. The icon's offset of 10 then starts
  // it at 110, and its size of 50 ends it at 160, the corner the badge is placed against.
  panel.setSizeDelta(Vec2(-200.f));
  RectTransform& icon = element("Icon", panel.transform());
  icon.place(Vec2(0.f), Vec2(50.f), Vec2(10.f));
  expectRect(icon.screenRect(), Vec2(110 * s), Vec2(50 * s), "bottom-left of an inset panel");
  RectTransform& badge = element("Badge", icon.transform());
  badge.place(Vec2(1.f), Vec2(20.f));
  expectRect(badge.screenRect(), Vec2(160 * s - 20 * s), Vec2(20 * s), "top-right of the icon");
}

TEST_P(RectLayoutTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  RectTransform& grow = element("Grow", root());
  // The anchors are left in the middle of the parent, so the corner pivot sits at (W / 2, H / 2)
  // and the box grows up and to the right: 200 x 2 = 400 wide, 100 x 3 = 300 high.
  grow.setPivot(Vec2(0.f));
  grow.setSizeDelta(Vec2(200.f, 100.f));
  grow.transform().setLocalScale(Vec3(2.f, 3.f, 1.f));
  expectRect(grow.screenRect(), {W / 2, H / 2}, {400 * s, 300 * s}, "pivot at the corner stays put");

  RectTransform& pulse = element("Pulse", root());
  pulse.setSizeDelta(Vec2(200.f));
  pulse.transform().setLocalScale(Vec3(0.5f));
  expectRect(pulse.screenRect(), {W / 2 - 50 * s, H / 2 - 50 * s}, Vec2(100 * s), "centred pivot");
  // The parent's 200 units at half scale reach 50 s either side of the middle. The child's 40
  // units are halved too, giving 20 s, with its top-right corner on the parent's.
  RectTransform& corner = element("Corner", pulse.transform());
  corner.place(Vec2(1.f), Vec2(40.f));
  expectRect(corner.screenRect(), {W / 2 + 50 * s - 20 * s, H / 2 + 50 * s - 20 * s}, Vec2(20 * s),
             "child of a scaled parent");
  // The parent's 0.5 times the child's 2 is 1, so the full 40 units show. The pivot corner stays
  // where it was and the growth goes down and left.
  corner.transform().setLocalScale(Vec3(2.f));
  expectRect(corner.screenRect(), {W / 2 + 50 * s - 40 * s, H / 2 + 50 * s - 40 * s}, Vec2(40 * s),
             "scales multiply");
}

TEST_P(RectLayoutTest, MatchFollowsTheChosenAxis) {
  canvas.setMatchWidthOrHeight(1.f);
  RectTransform& rt = element("Box", root());
  rt.place(Vec2(0.f), Vec2(100.f));
  // Match 1 leaves the width out of the scale: at 2400 x 1080 the factor is 1, where the even
  // blend gives about 1.118.
  const float byHeight = H / 1080.f;
  expectRect(rt.screenRect(), Vec2(0.f), Vec2(100 * byHeight), "match height");
}

TEST_P(RectLayoutTest, ScreenPointOfAnElementIsItsCentre) {
  RectTransform& rt = element("Box", root());
  rt.place(Vec2(0.f), Vec2(100.f, 60.f), Vec2(20.f));
  std::string error;
  const auto point = uiScreenPoint(rt.gameObject(), error);
  ASSERT_TRUE(point.has_value());
  // The centre is at 20 + 100 / 2 = 70 across and 20 + 60 / 2 = 50 up, before scaling.
  EXPECT_NEAR(point->x, 70 * s, 1e-3f);
  EXPECT_NEAR(point->y, 50 * s, 1e-3f);
  // An object with no canvas above it has no screen point: the result is empty and the error names
  // the object.
  EXPECT_FALSE(uiScreenPoint(GameObject::create("Lamp"), error).has_value());
  EXPECT_EQ(error, "Lamp is not under a canvas");
}

TEST_P(RectLayoutTest, BuildersPutObjectsOnTheUiLayer) {
  EXPECT_EQ(canvas.gameObject().layer(), Layers::nameToLayer("UI"));
  EXPECT_EQ(element("Box", root()).gameObject().layer(), Layers::nameToLayer("UI"));
}

// At 1280 x 720 both ratios are 2/3, so the axes cannot be told apart by scale. At 2400 x 1080
// they are 1.25 and 1, where mixing up width and height changes the result.
INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080}),
                         [](const auto& info) {
                           // This becomes part of the test's name, which may hold only letters,
                           // digits and underscores; 1280x720 fits, while a space or a dash would
                           // not.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace spruce::test
