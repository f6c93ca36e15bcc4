/*
 * Runs the clock, the taps and the full-screen state that the ad networks share. Work is queued
 * with schedule and run at the end of a frame, after which the full-screen ad and the consent form
 * are checked for their own timeouts. Taps arrive through the input capture or through press, are
 * resolved by the overlay, and end in act. The overlay holds what is drawn, while presentation_
 * and consentForm_ hold the matching callbacks, so each pair must be set and cleared together.
 */
#include "platform/sdk/ads/AdsRuntime.h"

#include <algorithm>
#include <cassert>

#include "platform/input/Input.h"
#include "platform/services/Services.h"

namespace spruce::ads {

namespace {
// Floating-point slack so that a 0.5 s latency at 60 frames a second ends on frame 30, not 31.
constexpr double kTimeSlack = 1e-7;

// Gives a name the same number in every run and with every standard library, which std::hash does
// not promise. The bytes are read as unsigned so that those above 127 are not sign-extended, and
// the multiplication is meant to wrap.
uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

AdsRuntime::AdsRuntime() {
  // Gestures that start on a banner, a full-screen ad or the consent form are
  // the overlay's alone: the game under it never sees them. A tap counts when
  // the press and the release land on the same thing.
  Engine::current().system<Input>().setPointerCapture(
      {[this](Vec2 point) { return overlay_.hitTest(point, now()).target != PressTarget::None; },
       [this](GesturePhase phase, Vec2 point) {
         if (phase == GesturePhase::Press) pressed_ = overlay_.hitTest(point, now());
         if (phase != GesturePhase::Release) return;
         if (overlay_.hitTest(point, now()) == pressed_) act(pressed_);
         pressed_ = {};
       }});
  overlay_.setScreen(config_.screen);
}

// The capture callbacks hold `this`, so they must be removed before the runtime goes.
AdsRuntime::~AdsRuntime() {
  // Systems go newest first, so the input system is still there.
  if (Input* input = Engine::current().findSystem<Input>()) input->setPointerCapture({});
}

AdsRuntime& AdsRuntime::current() { return Engine::current().system<AdsRuntime>(); }

AdsRuntime* AdsRuntime::of(const Engine* engine) {
  // The pointer is only compared, never followed, so it may belong to an engine that is already
  // gone.
  if (!engine || !Engine::exists() || &Engine::current() != engine) return nullptr;
  return Engine::current().findSystem<AdsRuntime>();
}

// An explicit configFile wins over ads.json in the data directory; with neither path given the
// built-in defaults apply.
void AdsRuntime::open(const AdsSettings& settings) {
  services_ = settings.services;
  std::filesystem::path file = settings.configFile;
  if (file.empty() && !settings.dataDirectory.empty()) file = settings.dataDirectory / adsConfigFileName;
  configure(file.empty() ? AdsConfig{} : loadAdsConfig(file));
  consentStore_.flush();  // a decision still being written is read back by the new store
  consentStore_ = ConsentStore(settings.dataDirectory);
}

void AdsRuntime::configure(const AdsConfig& config) {
  config_ = config;
  // Dropping the sequences makes each one start again from the new seed with its count at 0. Tasks
  // already scheduled and ads on screen are not touched.
  fill_.clear();
  overlay_.setScreen(config_.screen);
}

void AdsRuntime::setScreen(const ScreenMetrics& screen) {
  config_.screen = screen;
  overlay_.setScreen(screen);
}

double AdsRuntime::now() const { return Engine::current().time().unscaledTime; }

// The order number settles ties between tasks due at the same moment, which then run in the order
// they were scheduled.
void AdsRuntime::schedule(double delay, std::function<void()> task) {
  if (delay < 0.0) return;
  tasks_.push_back({now() + delay, nextOrder_++, std::move(task)});
}

void AdsRuntime::deliver(std::function<void()> callback) {
  if (eventsOnMainThread_)
    post(std::move(callback));
  else
    callback();
}

void AdsRuntime::post(std::function<void()> callback) { Engine::current().post(std::move(callback)); }

bool AdsRuntime::reachable() const {
  if (config_.offline) return false;
  // The services given to open come first, then the process-wide ones if installed.
  const AppServices* device = services_ ? services_ : hasAppServices() ? &appServices() : nullptr;
  return !device || device->reachability() != NetworkReachability::NotReachable;
}

// Every sequence has its own count and generator, seeded from the configured seed and its name, so
// extra requests for one format do not shift the results of another.
bool AdsRuntime::fills(const std::string& sequence, const FormatBehaviour& behaviour) {
  auto it = fill_.find(sequence);
  if (it == fill_.end())
    it = fill_.emplace(sequence, FillSequence{0, std::mt19937_64(config_.seed ^ fnv1a(sequence))}).first;
  FillSequence& s = it->second;
  ++s.requests;
  // The count is raised first, so with fillEvery 3 requests 1 and 2 fail and request 3 fills. No
  // random number is drawn in this mode.
  if (behaviour.fillEvery > 0) return s.requests % static_cast<uint64_t>(behaviour.fillEvery) == 0;
  // From the raw 64-bit draws, so the sequence is the same with every standard library.
  const double draw = static_cast<double>(s.random() >> 11) * 0x1.0p-53;
  // The draw is at least 0 and below 1, so a fillRate of 1 always fills and 0 never does.
  return draw < behaviour.fillRate;
}

void AdsRuntime::setBannerClickHandler(uint64_t bannerId, std::function<void()> handler) {
  bannerClicks_[bannerId] = std::move(handler);
}

void AdsRuntime::removeBanner(uint64_t bannerId) {
  overlay_.removeBanner(bannerId);
  bannerClicks_.erase(bannerId);
}

void AdsRuntime::present(Presentation presentation) {
  assert(!presentation_ && "one full-screen ad at a time");
  // Set before the creative moves to the overlay, because the countdown and the automatic close
  // are measured from it.
  presentation.creative.shownAt = now();
  overlay_.showFullScreen(std::move(presentation.creative));
  presentation_ = std::make_unique<ActivePresentation>(ActivePresentation{std::move(presentation)});
  post([this] {
    Engine& engine = Engine::current();
    // If the game was paused already, pausedByAd_ stays false and closing the ad leaves that pause
    // in place.
    if (engine.applicationPaused()) return;
    pausedByAd_ = true;
    engine.setApplicationPaused(true);
  });
}

// `onAnswer` must not be empty, since it is called without a check. Unlike a full-screen ad, the
// form does not pause the application.
void AdsRuntime::presentConsentForm(std::function<void(bool accepted)> onAnswer) {
  assert(!consentForm_ && "one consent form at a time");
  overlay_.showConsentForm();
  consentForm_ = std::make_unique<ActiveConsentForm>(ActiveConsentForm{now(), std::move(onAnswer)});
}

bool AdsRuntime::press(Vec2 point) {
  const PressHit hit = overlay_.hitTest(point, now());
  act(hit);
  return hit.target != PressTarget::None;
}

void AdsRuntime::act(const PressHit& hit) {
  switch (hit.target) {
    case PressTarget::Banner:
      if (auto it = bannerClicks_.find(hit.id); it != bannerClicks_.end()) {
        // Copied because the handler may remove its own banner, which would destroy the stored
        // function while it runs.
        const auto handler = it->second;
        handler();
      }
      break;
    case PressTarget::FullScreenBody:
      if (presentation_ && presentation_->p.onClicked) presentation_->p.onClicked();
      break;
    case PressTarget::FullScreenClose: closeFullScreen(); break;
    case PressTarget::ConsentAccept: answerConsentForm(true); break;
    case PressTarget::ConsentDecline: answerConsentForm(false); break;
    case PressTarget::Blocked:
    case PressTarget::None: break;
  }
}

void AdsRuntime::onPhase(FramePhase phase, Engine&) {
  if (phase == FramePhase::EndFrame) {
    // Tasks go first, so an ad or form that one of them puts up is already checked in the same
    // frame.
    runDueTasks();
    tickFullScreen();
    tickConsentForm();
  }
}

void AdsRuntime::runDueTasks() {
  const double t = now() + kTimeSlack;
  std::vector<Task> due, later;
  for (auto& task : tasks_) (task.due <= t ? due : later).push_back(std::move(task));
  // The list is settled before any task runs, because a task may schedule another. Such a task
  // waits for the next frame's end, even with a delay of 0.
  tasks_ = std::move(later);
  std::sort(due.begin(), due.end(),
            [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& task : due) task.run();
}

void AdsRuntime::tickFullScreen() {
  if (!presentation_) return;
  const FullScreenCreative& c = *overlay_.fullScreen();
  const double t = now() + kTimeSlack;
  if (!presentation_->countdownNotified && c.countdownOver(t)) {
    presentation_->countdownNotified = true;
    if (presentation_->p.onCountdownOver) presentation_->p.onCountdownOver();
  }
  const double autoClose = presentation_->p.autoClose;
  // With a countdown of 5 seconds and an autoClose of 1, the ad closes 6 seconds after it was
  // shown.
  if (autoClose >= 0.0 && t >= c.shownAt + c.countdown + autoClose) closeFullScreen();
}

void AdsRuntime::closeFullScreen() {
  if (!presentation_) return;
  // Taken out first, so that the callbacks below already see no ad showing and a nested close does
  // nothing.
  auto active = std::move(presentation_);
  const bool over = overlay_.fullScreen()->countdownOver(now() + kTimeSlack);
  // A press can close the ad before the frame's tick has noticed the end of the countdown; that
  // event still goes out, and ahead of the closed one.
  if (over && !active->countdownNotified && active->p.onCountdownOver) active->p.onCountdownOver();
  overlay_.closeFullScreen();
  if (active->p.onClosed) active->p.onClosed(over);
  // After the closed event, so the game knows the ad is gone when it resumes.
  post([this] {
    if (!pausedByAd_) return;
    pausedByAd_ = false;
    Engine::current().setApplicationPaused(false);
  });
}

void AdsRuntime::tickConsentForm() {
  if (!consentForm_ || config_.consent.answer == ConsentAnswer::None) return;
  if (now() + kTimeSlack >= consentForm_->shownAt + config_.consent.answerDelay)
    answerConsentForm(config_.consent.answer == ConsentAnswer::Accept);
}

void AdsRuntime::answerConsentForm(bool accepted) {
  if (!consentForm_) return;
  // Cleared before the answer is passed on, so the callback may present another form.
  auto form = std::move(consentForm_);
  overlay_.closeConsentForm();
  form->onAnswer(accepted);
}

}  // namespace spruce::ads
