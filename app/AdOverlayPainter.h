#pragma once
// Draws the ad networks' test creatives over the game: banners at their
// rects, a full-screen ad with its countdown and close button, and the
// consent form with its two buttons, all from the ads runtime's overlay.
namespace spruce {

class UiRenderer;
namespace ads {
class AdsRuntime;
}

void paintAdOverlay(const ads::AdsRuntime& runtime, UiRenderer& ui);
// Whether what paintAdOverlay draws now hides the whole game (a full-screen ad is up).
bool adOverlayCoversScreen(const ads::AdsRuntime& runtime);

}  // namespace spruce
