/*
 * Puts the game into a known state when the menu starts, then serves its buttons and the back key.
 * ForUI is the gate they share: the popups and Play raise it, closing a popup or leaving for level
 * selection lowers it, and the back key is ignored while it is up.
 */
#include "game/shell/MainMenu.h"

#include "game/ads/MobAdsNetwork.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/shell/Loading.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/Scenes.h"
#include "game/shell/ShellCalls.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

namespace {
constexpr const char* kPrivacyPolicyUrl = "https://spruce-game.example/privacy-policy";
constexpr const char* kWebsiteUrl = "https://spruce-game.example/";
}  // namespace

void _1MainMenu::start() {
  if (MobAdsNetwork* ads = shell::adManager()) {
    ads->HideCustomBanner();
    ads->ShowBannerRight();
  }
  // The key stays 0 until the routine has run its full time, so a menu left early starts the timer
  // afresh on its next start.
  if (preferences().getInt(prefs::kSplash) == 0) startRoutine(DealForSplash());
  // The settings panel stops time with scale 0; setting 1 here means the menu does not depend on
  // how the previous screen was left.
  shell::setTimeScale(1.0);
  // The static copy can be read without a menu object at hand.
  SelmarPackageLoc = SelmarPackage;
  shell::gameState().ForUI = false;
  appServices().setScreenNeverSleeps(true);
  // The device setting and the game's own input both: only the first touch counts from here on.
  appServices().setMultiTouchEnabled(false);
  Engine::current().system<Input>().setMultiTouch(false);

  shell::bindClick(PlayBtn, *this, &_1MainMenu::PlayBtnPress, "Play");
  shell::bindClick(PolicyBtn, *this, &_1MainMenu::PolicyBtnPress, "policy");
  shell::bindClick(PolicyOkBtn, *this, &_1MainMenu::PolicyOkBtnPress, "policy OK");
  shell::bindClick(RateNow, *this, &_1MainMenu::RateUsNow, "rate");
  shell::bindClick(YesBtn, *this, &_1MainMenu::YesBtnPress, "exit Yes");
  shell::bindClick(NoBtn, *this, &_1MainMenu::NoBtnPress, "exit No");

  // Swings between the button's starting scale and 0.85, half a second each way, so a full pulse
  // takes one second.
  if (NoBtn) tweens().scaleTo(NoBtn->transform(), 0.85f, 0.5f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
}

void _1MainMenu::update() {
  GameManager& game = shell::gameState();
  // ForUI is raised together with the popup, so a second back press does nothing; the popup is
  // closed by NoBtnPress, which lowers the flag again.
  if (!Engine::current().system<Input>().backKeyUp() || game.ForUI || isPolicy) return;
  game.ForUI = true;
  shell::playEffect(&SoundManager::buttonClick);
  if (ExitPopup) ExitPopup->setActive(true);
}

// Resetting the pass count makes the coming loading pass number 1, which is a plain one without an
// interstitial. ForUI keeps the back key from opening the exit popup during the 0.6 s before the
// menu is left.
void _1MainMenu::PlayBtnPress() {
  Loading::Iscounter = 0.f;
  if (TessikAnalytics* analytics = shell::reporter()) analytics->PlayBtnPress();
  Loading::Icheckbool = false;
  shell::gameState().ForUI = true;
  shell::playEffect(&SoundManager::PlayBtn);
  startRoutine(forLoadingScene());
}

void _1MainMenu::PolicyBtnPress() {
  if (PrivacyPopup) PrivacyPopup->setActive(true);
  shell::playEffect(&SoundManager::buttonClick);
  // While the privacy popup is up, the back key cannot open the exit popup over it.
  shell::gameState().ForUI = true;
}

void _1MainMenu::PolicyOkBtnPress() {
  shell::gameState().ForUI = false;
  shell::playEffect(&SoundManager::buttonClick);
  if (PrivacyPopup) PrivacyPopup->setActive(false);
}

void _1MainMenu::RateUsNow() {
  shell::playEffect(&SoundManager::buttonClick);
  if (MobAdsNetwork* ads = shell::adManager()) ads->RateUs();
}

void _1MainMenu::YesBtnPress() {
  shell::playEffect(&SoundManager::buttonClick);
  appServices().quit();
}

void _1MainMenu::NoBtnPress() {
  shell::playEffect(&SoundManager::buttonClick);
  if (ExitPopup) ExitPopup->setActive(false);
  shell::gameState().ForUI = false;
}

void _1MainMenu::VisitWebsite() {
  shell::playEffect(&SoundManager::buttonClick);
  appServices().openUrl(kPrivacyPolicyUrl);
}

void _1MainMenu::VisitWebsitePolicy() {
  shell::playEffect(&SoundManager::buttonClick);
  appServices().openUrl(kWebsiteUrl);
}

Routine _1MainMenu::DealForSplash() {
  co_await waitRealSeconds(7.0);
  preferences().setInt(prefs::kSplash, 1);
}

// The load takes effect at the end of the frame, so ForUI can be lowered right after the request
// without the menu taking another back press in between.
Routine _1MainMenu::forLoadingScene() {
  co_await waitSeconds(0.6);
  Loading::Loc = "MainMenu";
  Loading::LoadingScene(scenes::kLevelSelection);
  shell::gameState().ForUI = false;
}

}  // namespace spruce
