/*
 * Moves the player between scenes by way of a loading screen, with the target kept in a static so
 * that it survives the scene change. On that screen the bar filled by update and a timed routine
 * run together, and the first to finish calls LoadNextScene.
 */
#include "game/shell/Loading.h"

#include <cmath>

#include "game/ads/MobAdsNetwork.h"
#include "game/shell/Scenes.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenSystem.h"

namespace spruce {

void Loading::LoadingScene(int sceneNumber) {
  SceneToLoad = sceneNumber;
  if (!Engine::current().scenes().loadScene(scenes::kLoading))
    logError("there is no \"", scenes::kLoading, "\" scene: scene ", sceneNumber, " is not loaded");
  LoadingAd = true;
}

void Loading::awake() {
  if (MobAdsNetwork* ads = shell::adManager()) ads->ShowBannerRight();
}

void Loading::start() {
  if (MobAdsNetwork* ads = shell::adManager()) ads->ShowCustomBanner();
  // The count is static and so carries over between passes: the first pass makes it 1 and runs the
  // plain sequence, the second makes it 2, runs the ad sequence and resets it to 0.
  Iscounter += 1.f;
  startRoutine(StartCounter());
  if (Iscounter > 1.f) {
    startRoutine(DealyforAd());
    Iscounter = 0.f;
  } else {
    startRoutine(DealyforElseCase());
  }
  AdsDisplayed = false;
  isLoading = true;
  if (!Bar) logWarning("the loading screen has no bar: it leaves when its timed sequence ends");
}

void Loading::update() {
  if (!isLoading || !Bar || Bar->fillAmount() >= 1.f) return;
  // At time scale 1 an empty bar needs 1 / 0.15, about 6.7 s. That is before the 7 s of the plain
  // pass but after the 6.2 s of the ad pass.
  Bar->setFillAmount(Bar->fillAmount() + 0.15f * static_cast<float>(Engine::current().time().deltaTime));
  if (Bar->fillAmount() >= 0.96f) AdsDisplayed = true;
  if (Bar->fillAmount() >= 1.f) {
    if (MobAdsNetwork* ads = shell::adManager()) ads->HideCustomBanner();
    isLoading = false;
    LoadNextScene();
  }
}

Routine Loading::DealyforAd() {
  if (appServices().reachability() != NetworkReachability::NotReachable && Adiscoming) Adiscoming->setActive(true);
  co_await waitRealSeconds(3.0);
  if (MobAdsNetwork* ads = shell::adManager()) ads->ShowInterstitial("Loading");
  co_await waitRealSeconds(0.2);
  if (Adiscoming) Adiscoming->setActive(false);
  co_await waitRealSeconds(3.0);
  LoadNextScene();
}

Routine Loading::DealyforElseCase() {
  co_await waitRealSeconds(7.0);
  LoadNextScene();
}

Routine Loading::StartCounter() {
  double elapsed = 0.0;
  // With the default 3 s, 1.5 s elapsed shows "50 %". A duration of zero or less skips the loop,
  // and with it the division, and goes straight to "100%".
  while (elapsed < counterDuration) {
    // lrint rounds halves to the even neighbour.
    const long percent = std::lrint(100.0 * elapsed / counterDuration);
    if (counterText) counterText->text = std::to_string(percent) + " %";
    elapsed += Engine::current().time().deltaTime;
    co_await nextFrame();
  }
  if (counterText) counterText->text = "100%";
}

void Loading::LoadNextScene() {
  // Tweens are stopped and the input block lowered before the change, so neither carries over into
  // the next scene.
  tweens().killAll();
  shell::gameState().ForUI = false;
  SceneManager& manager = Engine::current().scenes();
  if (manager.loadScene(SceneToLoad)) return;
  // A target that names no scene would keep the player here for good.
  logError("the loading screen has no scene ", SceneToLoad, " to go to: going to the main menu");
  manager.loadScene(scenes::kMainMenu);
}

}  // namespace spruce
