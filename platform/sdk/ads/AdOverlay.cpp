/*
 * Lays out banners, the full-screen ad and the consent form in pixels, and resolves presses
 * against those rectangles. Sizes fixed in points are multiplied by the screen density. The
 * rectangles are stored, so a creative is laid out when it is added or shown and again when the
 * screen changes. Banners and full-screen ads draw their ids from one counter, which starts at 1,
 * so an id of 0 in a press result means no creative.
 */
#include "platform/sdk/ads/AdOverlay.h"

#include <algorithm>

namespace spruce::ads {

namespace {
constexpr float kCloseButtonPoints = 36.f;
constexpr float kCloseMarginPoints = 12.f;
constexpr float kFormWidthPoints = 360.f;
constexpr float kFormHeightPoints = 220.f;
constexpr float kFormMarginPoints = 16.f;
constexpr float kFormButtonHeightPoints = 48.f;

// The height a smart banner takes on a screen of this many points, as the network chooses it.
float smartBannerPoints(float screenHeightPoints) {
  if (screenHeightPoints <= 400.f) return 32.f;
  if (screenHeightPoints <= 720.f) return 50.f;
  return 90.f;
}
}  // namespace

// Shown at 10 with a countdown of 5, it reads 3 at time 12 and 0 from time 15 on.
double FullScreenCreative::remaining(double now) const { return std::max(0.0, shownAt + countdown - now); }

void AdOverlay::setScreen(const ScreenMetrics& screen) {
  screen_ = screen;
  // The stored size and position are enough to rebuild the rectangle, so loaded and hidden flags
  // survive a screen change.
  for (auto& b : banners_) b.rect = bannerRect(b.size, b.position, screen_);
  if (fullScreen_) layOut(*fullScreen_);
  if (consentForm_) layOut(*consentForm_);
}

Vec2 AdOverlay::bannerPixelSize(const AdSize& size, const ScreenMetrics& screen) {
  // A smart banner spans the full width and picks its height in points: 1920 pixels at density 3
  // is 640 points, which gives 50 points or 150 pixels.
  if (size.kind == AdSize::Kind::Smart)
    return {screen.width, smartBannerPoints(screen.height / screen.density) * screen.density};
  return Vec2(static_cast<float>(size.width), static_cast<float>(size.height)) * screen.density;
}

ScreenRect AdOverlay::bannerRect(const AdSize& size, AdPosition position, const ScreenMetrics& screen) {
  const Vec2 s = bannerPixelSize(size, screen);
  const float left = 0.f, centreX = (screen.width - s.x) * 0.5f, right = screen.width - s.x;
  // The origin is bottom-left, so the top edge is the screen height less the banner's own height.
  const float bottom = 0.f, centreY = (screen.height - s.y) * 0.5f, top = screen.height - s.y;
  Vec2 min{0.f};
  switch (position) {
    case AdPosition::Top: min = {centreX, top}; break;
    case AdPosition::Bottom: min = {centreX, bottom}; break;
    case AdPosition::TopLeft: min = {left, top}; break;
    case AdPosition::TopRight: min = {right, top}; break;
    case AdPosition::BottomLeft: min = {left, bottom}; break;
    case AdPosition::BottomRight: min = {right, bottom}; break;
    case AdPosition::Center: min = {centreX, centreY}; break;
  }
  return {min, s};
}

BannerCreative& AdOverlay::addBanner(std::string unitId, const AdSize& size, AdPosition position) {
  BannerCreative b;
  b.id = nextId_++;
  b.unitId = std::move(unitId);
  b.size = size;
  b.position = position;
  b.rect = bannerRect(size, position, screen_);
  banners_.push_back(std::move(b));
  // The reference points into the vector, so adding or removing a banner can invalidate it; keep
  // the id to find the banner later.
  return banners_.back();
}

BannerCreative* AdOverlay::banner(uint64_t id) {
  // Shares the const lookup; casting const away is valid because this object is itself not const.
  return const_cast<BannerCreative*>(static_cast<const AdOverlay&>(*this).banner(id));
}

const BannerCreative* AdOverlay::banner(uint64_t id) const {
  for (const auto& b : banners_)
    if (b.id == id) return &b;
  return nullptr;
}

void AdOverlay::removeBanner(uint64_t id) {
  std::erase_if(banners_, [id](const BannerCreative& b) { return b.id == id; });
}

std::vector<const BannerCreative*> AdOverlay::visibleBanners() const {
  std::vector<const BannerCreative*> out;
  for (const auto& b : banners_)
    if (b.visible()) out.push_back(&b);
  return out;
}

const FullScreenCreative& AdOverlay::showFullScreen(FullScreenCreative creative) {
  // Any id the caller set is overwritten, and a full-screen ad already showing is replaced.
  creative.id = nextId_++;
  layOut(creative);
  fullScreen_ = std::move(creative);
  return *fullScreen_;
}

void AdOverlay::showConsentForm() {
  // Starts from a fresh form whose rectangles are empty until the layout below fills them.
  consentForm_.emplace();
  layOut(*consentForm_);
}

void AdOverlay::layOut(FullScreenCreative& creative) const {
  const float d = screen_.density;
  creative.area = {{0.f, 0.f}, {screen_.width, screen_.height}};
  const float side = kCloseButtonPoints * d, margin = kCloseMarginPoints * d;
  // On a screen 1000 pixels wide at density 2, the side is 72 and the margin 24, so the button
  // starts at x = 904.
  creative.closeButton = {{screen_.width - margin - side, screen_.height - margin - side}, {side, side}};
}

void AdOverlay::layOut(ConsentFormCreative& form) const {
  const float d = screen_.density, margin = kFormMarginPoints * d;
  // On a narrow or low screen the panel shrinks to leave a margin on both sides.
  const Vec2 size{std::min(screen_.width - 2.f * margin, kFormWidthPoints * d),
                  std::min(screen_.height - 2.f * margin, kFormHeightPoints * d)};
  form.panel = {(Vec2(screen_.width, screen_.height) - size) * 0.5f, size};
  // Three margins, left, middle and right, come off the width before it is halved. At density 1 on
  // a 400 by 800 screen, the panel is 360 wide from x = 20, each button is 156 wide, and they
  // start at x = 36 and x = 208.
  const Vec2 button{(size.x - 3.f * margin) * 0.5f, kFormButtonHeightPoints * d};
  form.decline = {form.panel.min + Vec2(margin, margin), button};
  form.accept = {form.panel.min + Vec2(2.f * margin + button.x, margin), button};
}

PressHit AdOverlay::hitTest(Vec2 point, double now) const {
  if (consentForm_) {
    if (consentForm_->accept.contains(point)) return {PressTarget::ConsentAccept, 0};
    if (consentForm_->decline.contains(point)) return {PressTarget::ConsentDecline, 0};
    // A press beside the buttons is still taken, so it cannot reach an ad underneath.
    return {PressTarget::Blocked, 0};
  }
  if (fullScreen_) {
    // Until closing is allowed, a press on the close button counts as a press on the ad body.
    if (fullScreen_->closeEnabled(now) && fullScreen_->closeButton.contains(point))
      return {PressTarget::FullScreenClose, fullScreen_->id};
    return {PressTarget::FullScreenBody, fullScreen_->id};
  }
  // Walks backwards because later banners draw on top; where two overlap, the newer one gets the
  // press.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (it->visible() && it->rect.contains(point)) return {PressTarget::Banner, it->id};
  return {};
}

}  // namespace spruce::ads
