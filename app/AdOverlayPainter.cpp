/*
 * Draws what the ads runtime's overlay holds at this moment as panels and text, and keeps no state
 * of its own. paintAdOverlay goes through the layers from back to front: visible banners, then the
 * full-screen ad, then the consent form, so a later layer covers an earlier one where they
 * overlap. The rects come from the overlay, and text areas and sizes are fractions of them, so the
 * layout follows the screen size.
 */
#include "app/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gpu/UiRenderer.h"
#include "platform/sdk/ads/AdsRuntime.h"

namespace spruce {

namespace {

Rect toRect(const ads::ScreenRect& r) { return {r.min, r.size}; }

// A rect shrunk by `by` pixels on every side.
Rect inset(const Rect& r, float by) { return {r.min + Vec2(by), glm::max(r.size - Vec2(2.f * by), Vec2(0.f))}; }

// The 12 pixel floor keeps small text legible but can exceed the share asked for: a rect 10 pixels
// high with share 0.6 asks for 6 and gets 12.
TextStyle textOfSize(float pixels) {
  TextStyle style;  // centred, wrapped
  style.pixelSize = std::max(12.f, pixels);
  return style;
}

// Text sized to the rect it sits in, so creatives read the same on any screen.
TextStyle textFor(const Rect& r, float share) { return textOfSize(r.size.y * share); }

const Vec4 kCreativeBack{0.13f, 0.16f, 0.22f, 1.f};
const Vec4 kBannerBack{0.98f, 0.96f, 0.88f, 1.f};
const Vec4 kAccent{0.3f, 0.72f, 0.45f, 1.f};
const Vec4 kQuiet{0.45f, 0.5f, 0.58f, 1.f};
const Vec4 kInk{0.12f, 0.12f, 0.14f, 1.f};
const Vec4 kWhite{1.f};

void paintBanner(const ads::BannerCreative& b, UiRenderer& ui) {
  const Rect r = toRect(b.rect);
  // The full rect goes down first; the inset panel on top leaves 2 pixels of it showing on every
  // side as a border.
  ui.drawPanel(r, {kQuiet, 0.f});
  ui.drawPanel(inset(r, 2.f), {kBannerBack, 0.f});
  // Sized to the height of a strip banner, and to the width of a boxy one.
  ui.drawText("Test ad", inset(r, 4.f), textOfSize(std::min(r.size.y * 0.45f, r.size.x * 0.18f)), kInk);
}

void paintFullScreen(const ads::FullScreenCreative& ad, double now, UiRenderer& ui) {
  const Rect area = toRect(ad.area);
  ui.drawPanel(area, {kCreativeBack, 0.f});
  // The shorter side sets the text size, so turning the screen does not change it: 1280x720 and
  // 720x1280 both give 720, hence a caption of 57.6 pixels.
  const float unit = std::min(area.size.x, area.size.y);
  const Rect caption{area.min + Vec2(0.f, area.size.y * 0.45f), {area.size.x, area.size.y * 0.2f}};
  ui.drawText(ad.label.empty() ? "Test ad" : ad.label, caption, textOfSize(unit * 0.08f), kWhite);
  const double left = ad.remaining(now);
  if (left > 0.0) {
    // Rounded up so that the count never shows 0 while time is left: 4.2 seconds reads 5, and 0.1
    // reads 1.
    const int seconds = static_cast<int>(std::ceil(left));
    const std::string line = (ad.rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds);
    const Rect countdown{area.min + Vec2(0.f, area.size.y * 0.3f), {area.size.x, area.size.y * 0.12f}};
    ui.drawText(line, countdown, textOfSize(unit * 0.05f), kWhite);
  }
  const Rect close = toRect(ad.closeButton);
  const bool enabled = ad.closeEnabled(now);
  ui.drawPanel(close, {enabled ? kWhite : kQuiet, close.size.y * 0.5f});
  ui.drawText("X", close, textFor(close, 0.6f), enabled ? kInk : kCreativeBack);
}

void paintConsentForm(const ads::ConsentFormCreative& form, const Vec2& screen, UiRenderer& ui) {
  // Only dims what lies below, so the game still shows through. That is why adOverlayCoversScreen
  // does not count the consent form.
  ui.drawPanel({Vec2(0.f), screen}, {Vec4(0.f, 0.f, 0.f, 0.55f), 0.f});
  const Rect panel = toRect(form.panel);
  ui.drawPanel(panel, {kWhite, panel.size.y * 0.06f});
  const Rect title{panel.min + Vec2(0.f, panel.size.y * 0.72f), {panel.size.x, panel.size.y * 0.2f}};
  ui.drawText(form.title, title, textFor(title, 0.45f), kInk);
  const Rect body{panel.min + Vec2(panel.size.x * 0.08f, panel.size.y * 0.38f),
                  {panel.size.x * 0.84f, panel.size.y * 0.32f}};
  ui.drawText("We and our ad partners would like to use your data to show you ads you may like.", body,
              textFor(body, 0.2f), kInk);
  for (const auto& [rect, label, color] :
       {std::tuple{form.accept, "Accept", kAccent}, std::tuple{form.decline, "Decline", kQuiet}}) {
    const Rect r = toRect(rect);
    ui.drawPanel(r, {color, r.size.y * 0.3f});
    ui.drawText(label, r, textFor(r, 0.45f), kWhite);
  }
}

}  // namespace

bool adOverlayCoversScreen(const ads::AdsRuntime& runtime) {
  // The creative's opaque back fills its area, which is the whole screen.
  return runtime.overlay().fullScreen().has_value();
}

void paintAdOverlay(const ads::AdsRuntime& runtime, UiRenderer& ui) {
  const ads::AdOverlay& overlay = runtime.overlay();
  for (const ads::BannerCreative* b : overlay.visibleBanners()) paintBanner(*b, ui);
  if (overlay.fullScreen()) paintFullScreen(*overlay.fullScreen(), runtime.now(), ui);
  if (overlay.consentForm())
    paintConsentForm(*overlay.consentForm(), Vec2(overlay.screen().width, overlay.screen().height), ui);
}

}  // namespace spruce
