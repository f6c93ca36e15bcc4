#include "app/autoplay/Autoplay.h"

#include "content/levels/LevelRoster.h"
#include "platform/core/Log.h"

namespace spruce {

namespace {

// A person takes a moment to look at a new screen before touching it.
constexpr double kLookSeconds = 0.5;
// Waits after taps that change the screen, so the same tap is not made twice.
constexpr double kAfterNavigationSeconds = 1.0;
constexpr double kAfterPopupSeconds = 0.5;
// Visits of the level selection in a row that unlocked nothing before a locked level is given up.
constexpr int kFruitlessVisits = 3;
// Taps on an ad offer that showed nothing before the offer is closed.
constexpr int kWatchTaps = 4;

std::string levelButton(int level) { return "Canvas/Levels/Level" + std::to_string(level + 1); }

}  // namespace

Autoplay::Autoplay(Input& input, AutoplaySettings settings)
    : hand_(input), settings_(std::move(settings)), card_(settings_.levels, settings_.levelTimeout) {}

std::optional<int> Autoplay::nextLevel() const {
  for (int level : settings_.levels)
    if (!card_.decided(level) && !givenUp_.count(level)) return level;
  return std::nullopt;
}

void Autoplay::dropPlan() {
  if (plan_) plan_->interrupt(hand_);
  plan_.reset();
}

bool Autoplay::tap(const std::string& at, double after) {
  const std::optional<Vec2> point = eyes_.tapPoint(at);
  if (!point) return false;
  logInfo("autoplay: tap ", at, " at ", static_cast<int>(point->x), ",", static_cast<int>(point->y));
  hand_.tap(*point);
  hand_.hold(after);
  return true;
}

void Autoplay::beforeFrame() {
  const std::uint64_t visit = eyes_.sceneVisit();
  card_.observe({visit, eyes_.levelShown(), eyes_.celebrating(), eyes_.gameTime()});
  if (settings_.watchOnly) return;

  if (visit != visit_) {
    visit_ = visit;
    arrivedAt_ = eyes_.realTime();
    visitCounted_ = false;
    watchTaps_ = 0;
    dropPlan();
    hand_.stop();
  }
  if (!quitting_ && !handleOverlay()) {
    if (!nextLevel()) {
      logInfo("autoplay: every listed level has its result; quitting");
      dropPlan();
      hand_.stop();
      hand_.quit();
      quitting_ = true;
    } else if (eyes_.realTime() - arrivedAt_ >= kLookSeconds) {
      const std::string scene = eyes_.sceneName();
      if (scene == "MainMenu")
        onMainMenu();
      else if (scene == "LevelSelection")
        onLevelSelection();
      else if (scene == "Gameplay")
        onGameplay();
    }
  }
  hand_.tick(eyes_.realTime());
}

bool Autoplay::handleOverlay() {
  const std::optional<Vec2> accept = eyes_.consentAccept();
  const std::optional<Eyes::AdSight> ad = eyes_.fullScreenAd();
  if (!accept && !ad) {
    overlayUp_ = false;
    return false;
  }
  if (!overlayUp_) {
    // Whatever the hand was doing, the overlay now takes every press.
    overlayUp_ = true;
    if (plan_) plan_->interrupt(hand_);
    hand_.stop();
  }
  if (!hand_.idle()) return true;
  if (accept) {
    logInfo("autoplay: accepting the consent form");
    hand_.tap(*accept);
  } else if (ad->closeWorks && (ad->countdownOver || !ad->rewarded)) {
    // A rewarded ad closed early pays nothing, so it is watched to the end.
    logInfo("autoplay: closing the ad");
    hand_.tap(ad->close);
  }
  hand_.hold(kAfterPopupSeconds);
  return true;
}

void Autoplay::onMainMenu() {
  if (!hand_.idle()) return;
  if (tap("PolicyButton", kAfterPopupSeconds)) return;
  tap("PlayBtn", kAfterNavigationSeconds);
}

void Autoplay::onLevelSelection() {
  if (!hand_.idle()) return;
  const std::optional<int> target = nextLevel();
  if (!target) return;
  const std::string button = levelButton(*target);
  if (!visitCounted_) {
    visitCounted_ = true;
    int locks = 0;
    for (std::size_t i = 0; i < levelTitles().size(); ++i)
      if (eyes_.shown(levelButton(static_cast<int>(i)) + "/Lock")) ++locks;
    fruitlessVisits_ = lockedLevels_ >= 0 && locks >= lockedLevels_ && eyes_.shown(button + "/Lock")
                           ? fruitlessVisits_ + 1
                           : 0;
    lockedLevels_ = locks;
    if (fruitlessVisits_ >= kFruitlessVisits) {
      logWarning("autoplay: level ", *target, " stays locked: giving it up");
      givenUp_.insert(*target);
      fruitlessVisits_ = 0;
      return;
    }
  }
  if (!eyes_.shown(button + "/Lock")) {
    tap(button, kAfterNavigationSeconds);
    return;
  }
  // Locked: a rewarded ad unlocks the level after the highest one open, once a visit.
  if (watchTaps_ < kWatchTaps && tap("WatchBtn", kAfterNavigationSeconds)) {
    ++watchTaps_;
    return;
  }
  if (watchTaps_ == 0 && tap("UnlockBtn", kAfterPopupSeconds)) return;
  // Unlocked what this visit offers: a new visit offers the next one.
  if (eyes_.shown("Rewardedpanel") && tap("Canvas/Rewardedpanel/CloseBtn", kAfterPopupSeconds)) return;
  tap("BackBtn", kAfterNavigationSeconds);
}

void Autoplay::onGameplay() {
  const std::optional<int> level = eyes_.levelShown();
  if (!level) return;
  if (eyes_.shown("LevelCompletePanel")) {
    dropPlan();
    if (!hand_.idle()) return;
    const std::optional<int> next = nextLevel();
    if (next && *next == *level + 1 && tap("Next", kAfterNavigationSeconds)) return;
    tap("LevelSelect", kAfterNavigationSeconds);
    return;
  }
  if (eyes_.celebrating()) {
    dropPlan();
    return;
  }
  // A level that is not the one to play (its time ran out, or it came up by mistake) is left through the settings.
  if (card_.playing() != level || nextLevel() != level) {
    dropPlan();
    if (!hand_.idle()) return;
    if (tap("HomeButton", kAfterNavigationSeconds)) return;
    tap("Settingbtn", kAfterPopupSeconds);
    return;
  }
  if (eyes_.shown("SettingPanelPopup")) {
    dropPlan();
    if (hand_.idle()) tap("SettingCloseButton", kAfterPopupSeconds);
    return;
  }
  if (!plan_ || plan_->level() != *level) {
    dropPlan();
    plan_ = planFor(*level);
    hand_.setFinger(plan_->usesFinger());
  }
  plan_->play(eyes_, hand_);
}

int Autoplay::finish(std::FILE* out) {
  card_.finish(eyes_.gameTime());
  const std::string summary = card_.summary(levelTitles());
  std::fputs("autoplay summary\n", out);
  std::fputs(summary.c_str(), out);
  std::fflush(out);
  return card_.allCompleted() ? 0 : 1;
}

}  // namespace spruce
