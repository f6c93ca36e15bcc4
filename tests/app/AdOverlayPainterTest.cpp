#include <gtest/gtest.h>

#include "app/AdOverlayPainter.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "render_gl/RenderFixture.h"

namespace spruce::test {
namespace {

class AdOverlayPainterTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    runtime.setScreen({320.f, 180.f, 1.f});
    renderer->setTopLayer([this](UiRenderer& ui) { paintAdOverlay(runtime, ui); });
    addCamera({0.1f, 0.15f, 0.3f, 1.f});
  }
  Color at(const FrameImage& frame, Vec2 p) { return toColor(frame.pixel(static_cast<int>(p.x), static_cast<int>(p.y))); }

  ads::AdsRuntime& runtime = engine.system<ads::AdsRuntime>();
};

TEST_F(AdOverlayPainterTest, ConsentFormShowsItsPanelAndBothButtons) {
  runtime.overlay().showConsentForm();
  const FrameImage frame = draw();
  const auto& form = *runtime.overlay().consentForm();
  const Color accept = at(frame, form.accept.center() + Vec2(0.f, form.accept.size.y * 0.35f));
  const Color decline = at(frame, form.decline.center() + Vec2(0.f, form.decline.size.y * 0.35f));
  EXPECT_GT(accept.g, accept.r + 0.2f) << "accept is green";
  EXPECT_NEAR(decline.r, decline.b, 0.2f) << "decline is grey";
  const Color panel = at(frame, form.panel.min + Vec2(4.f, form.panel.size.y * 0.5f));
  EXPECT_GT(panel.brightness(), 2.7f) << "the panel is white";
  EXPECT_LT(at(frame, {2.f, 2.f}).brightness(), 0.5f) << "the game behind is dimmed";
}

TEST_F(AdOverlayPainterTest, NothingShownDrawsNothing) {
  const Color before = at(draw(), {160.f, 90.f});
  EXPECT_TRUE(near(before, {0.1f, 0.15f, 0.3f}, 0.12f));
}

}  // namespace
}  // namespace spruce::test
