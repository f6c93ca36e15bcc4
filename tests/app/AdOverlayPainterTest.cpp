/*
 * Draws ad overlays through the renderer and judges them by the pixels that come out. The fixture
 * installs the painter as the renderer's top layer; a test changes the runtime's overlay, calls
 * draw() and samples the returned frame. An overlay change shows only in a frame drawn after it,
 * so the order is always change, draw, look.
 */
#include <gtest/gtest.h>

#include "app/AdOverlayPainter.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "gpu/RenderFixture.h"

namespace spruce::test {
namespace {

class AdOverlayPainterTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    runtime.setScreen({320.f, 180.f, 1.f});
    // The first callback paints the overlay, the second tells the renderer whether it covers the
    // whole screen, which lets the scene below be skipped.
    renderer->setTopLayer([this](UiRenderer& ui) { paintAdOverlay(runtime, ui); },
                          [this] { return adOverlayCoversScreen(runtime); });
    addCamera({0.1f, 0.15f, 0.3f, 1.f});
  }
  Color at(const FrameImage& frame, Vec2 p) { return toColor(frame.pixel(static_cast<int>(p.x), static_cast<int>(p.y))); }

  ads::AdsRuntime& runtime = engine.system<ads::AdsRuntime>();
};

TEST_F(AdOverlayPainterTest, ConsentFormShowsItsPanelAndBothButtons) {
  runtime.overlay().showConsentForm();
  const FrameImage frame = draw();
  const auto& form = *runtime.overlay().consentForm();
  // The label sits around the centre, so the sample is taken 0.35 of the height away from it:
  // still inside the button, whose edge is at 0.5, but on plain background.
  const Color accept = at(frame, form.accept.center() + Vec2(0.f, form.accept.size.y * 0.35f));
  const Color decline = at(frame, form.decline.center() + Vec2(0.f, form.decline.size.y * 0.35f));
  EXPECT_GT(accept.g, accept.r + 0.2f) << "accept is green";
  EXPECT_NEAR(decline.r, decline.b, 0.2f) << "decline is grey";
  const Color panel = at(frame, form.panel.min + Vec2(4.f, form.panel.size.y * 0.5f));
  EXPECT_GT(panel.brightness(), 2.7f) << "the panel is white";
  EXPECT_LT(at(frame, {2.f, 2.f}).brightness(), 0.5f) << "the game behind is dimmed";
}

// The label must fit on one line clear of the edges: cut or wrapped, it reads as nonsense.
TEST_F(AdOverlayPainterTest, ABannersLabelFitsInsideItWhateverItsShape) {
  const struct {
    const char* name;
    ads::AdSize size;
    ads::AdPosition position;
  } cases[] = {
      {"strip", {ads::AdSize::Kind::Standard, 300, 40}, ads::AdPosition::Top},
      {"box", {ads::AdSize::Kind::Standard, 150, 125}, ads::AdPosition::Center},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads::BannerCreative& banner = runtime.overlay().addBanner("unit", c.size, c.position);
    banner.loaded = true;
    const FrameImage frame = draw();
    const Rect r{banner.rect.min, banner.rect.size};
    // The bounds start inverted, so the first ink pixel found sets both corners.
    Vec2 low(1e9f), high(-1e9f);
    int ink = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) {
        const Color c = toColor(frame.pixel(x, y));
        // The colour test also drops the camera's background, which is dark too but has 0.2 more
        // blue than red.
        if (c.brightness() >= 0.6f || std::abs(c.r - c.b) >= 0.1f) continue;  // not the label's near-black
        ++ink;
        low = glm::min(low, Vec2(x, y));
        high = glm::max(high, Vec2(x, y));
      }
    EXPECT_GT(ink, 40);
    // Moving the corner by 6 and shrinking the size by 12 leaves a 6 pixel margin on all four
    // sides.
    const Rect clear{r.min + Vec2(6.f), r.size - Vec2(12.f)};
    EXPECT_TRUE(clear.contains(low) && clear.contains(high))
        << "ink from " << low.x << "," << low.y << " to " << high.x << "," << high.y;
    EXPECT_LT(high.y - low.y, r.size.y * 0.6f) << "one line";
    // Removed so that the next case has its banner alone in the frame.
    runtime.overlay().removeBanner(banner.id);
  }
}

TEST_F(AdOverlayPainterTest, AFullScreenAdHidesTheGameWhichIsThenNotDrawn) {
  addMesh("Box", meshes::box(Vec3(2.f)), Material::make("Red", {0.9f, 0.1f, 0.1f, 1.f}));
  draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1);

  ads::FullScreenCreative ad;
  ad.label = "Test ad";
  runtime.overlay().showFullScreen(ad);
  // This draw must come before the mesh count is read, as the count belongs to the last frame
  // drawn.
  const Color shown = at(draw(), {160.f, 90.f});
  EXPECT_EQ(renderer->scene().meshesDrawn(), 0);
  EXPECT_LT(shown.r, 0.3f) << "the creative's dark back, not the red box";

  runtime.overlay().closeFullScreen();
  const Color after = at(draw(), {160.f, 90.f});
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1);
  EXPECT_GT(after.r, after.g + 0.3f);
}

TEST_F(AdOverlayPainterTest, NothingShownDrawsNothing) {
  const Color before = at(draw(), {160.f, 90.f});
  EXPECT_TRUE(near(before, {0.1f, 0.15f, 0.3f}, 0.12f));
}

}  // namespace
}  // namespace spruce::test
