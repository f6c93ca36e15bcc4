#pragma once
// What the ad networks put on screen over the game, as a model the renderer
// draws: banners at their rects, at most one full-screen ad with its countdown
// and close button, and the consent form with its two buttons. Rects are screen
// pixels, origin bottom-left, y up. The overlay also says what a press at a
// point lands on; the ads runtime acts on it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/sdk/ads/AdTypes.h"
#include "platform/sdk/ads/AdsConfig.h"

namespace spruce::ads {

struct ScreenRect {
  Vec2 min{0.f};
  Vec2 size{0.f};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  bool operator==(const ScreenRect&) const = default;
};

struct BannerCreative {
  uint64_t id = 0;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Top;
  ScreenRect rect;
  bool loaded = false;  // a creative has arrived
  bool hidden = false;  // the game asked to hide it
  bool visible() const { return loaded && !hidden; }
};

struct FullScreenCreative {
  uint64_t id = 0;
  std::string network;  // "korvo" or "quarn"
  std::string unit;     // ad-unit id or placement
  std::string label;    // the caption the test creative shows
  bool rewarded = false;
  bool skippable = false;  // the close button works before the countdown ends
  double shownAt = 0.0;    // engine real time
  double countdown = 0.0;
  ScreenRect area;
  ScreenRect closeButton;

  double remaining(double now) const;
  bool countdownOver(double now) const { return remaining(now) <= 0.0; }
  bool closeEnabled(double now) const { return skippable || countdownOver(now); }
};

struct ConsentFormCreative {
  std::string title = "Your privacy choices";
  ScreenRect panel;
  ScreenRect accept;
  ScreenRect decline;
};

enum class PressTarget { None, Banner, FullScreenBody, FullScreenClose, ConsentAccept, ConsentDecline, Blocked };

struct PressHit {
  PressTarget target = PressTarget::None;
  uint64_t id = 0;  // the banner or full-screen creative hit
  bool operator==(const PressHit&) const = default;
};

class AdOverlay {
 public:
  // Lays every creative out again for the new screen.
  void setScreen(const ScreenMetrics& screen);
  const ScreenMetrics& screen() const { return screen_; }

  static Vec2 bannerPixelSize(const AdSize& size, const ScreenMetrics& screen);
  static ScreenRect bannerRect(const AdSize& size, AdPosition position, const ScreenMetrics& screen);

  BannerCreative& addBanner(std::string unitId, const AdSize& size, AdPosition position);
  BannerCreative* banner(uint64_t id);
  const BannerCreative* banner(uint64_t id) const;
  void removeBanner(uint64_t id);
  // In the order they were made; later ones draw on top.
  const std::vector<BannerCreative>& banners() const { return banners_; }
  std::vector<const BannerCreative*> visibleBanners() const;

  // Covers the whole screen; lays out its area and close button.
  const FullScreenCreative& showFullScreen(FullScreenCreative creative);
  void closeFullScreen() { fullScreen_.reset(); }
  const std::optional<FullScreenCreative>& fullScreen() const { return fullScreen_; }

  void showConsentForm();
  void closeConsentForm() { consentForm_.reset(); }
  const std::optional<ConsentFormCreative>& consentForm() const { return consentForm_; }

  // Topmost first: the consent form, then the full-screen ad (both take every
  // press on the screen), then visible banners, newest first.
  PressHit hitTest(Vec2 point, double now) const;

 private:
  void layOut(FullScreenCreative& creative) const;
  void layOut(ConsentFormCreative& form) const;

  ScreenMetrics screen_;
  std::vector<BannerCreative> banners_;
  std::optional<FullScreenCreative> fullScreen_;
  std::optional<ConsentFormCreative> consentForm_;
  uint64_t nextId_ = 1;
};

}  // namespace spruce::ads
