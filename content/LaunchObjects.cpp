/*
 * Makes each run-long object only when it is not already there, so createLaunchObjects can run at
 * every build of the main menu. Components that publish a static instance are checked through
 * running, while the countdown is looked up by the name of its canvas. The two analytics
 * components also need an installed analytics service; ads, countdown and music are made without
 * one.
 */
#include "content/LaunchObjects.h"

#include <memory>

#include "content/screens/ScreenKit.h"
#include "content/sounds/BackgroundMusic.h"
#include "game/ads/CountdownTimer.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/analytics/TessikAnalytics.h"
#include "game/analytics/TessikConnection.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/ads/ConsentController.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

constexpr const char* kPackageName = "com.spruce.cleaning";
constexpr const char* kSecondaryGameId = "5720411";
constexpr const char* kCountdownObject = "AdCountdown";
// Above every screen's canvas, the settings popup included.
constexpr int kCountdownSortOrder = 100;

template <class T>
bool running(const std::shared_ptr<T>& instance) {
  // An instance can be non-null and yet destroyed, so both are tested; in either case the caller
  // makes a new one.
  return instance && !instance->isDestroyed();
}

void createAdManager() {
  GameObject& o = GameObject::create("AdManager");
  ads::ConsentController& consent = o.addComponent<ads::ConsentController>();
  MobAdsNetwork& manager = o.addComponent<MobAdsNetwork>();
  manager._consentController = &consent;
  manager.PackageName = kPackageName;
  manager.QuarnIdAndroid = kSecondaryGameId;
  manager.TestMode = true;
}

void createCountdown() {
  Canvas& canvas = createCanvas(kCountdownObject, kCountdownSortOrder);
  CountdownTimer& countdown = canvas.gameObject().addComponent<CountdownTimer>();
  Image& panel = createPanel("ShowingAdPanel", canvas.transform(), {0.5f, 0.9f}, {620.f, 110.f}, skin::kPanel);
  panel.cornerRadius = 30.f;
  countdown.ShowingAdPanel = &panel.gameObject();
  countdown.countdownText = &createLabel("countdownText", panel.transform(), "", {0.5f, 0.5f}, {600.f, 100.f}, 52.f);
  // Only the panel is hidden, and its label with it. The canvas stays active because
  // GameObject::find does not reach hidden objects, and the next call would then build a second
  // countdown.
  panel.gameObject().setActive(false);
}

void createBackgroundMusic() {
  GameObject& o = GameObject::create("BgSound");
  AudioSource& music = o.addComponent<AudioSource>();
  // One clip a run: once made, its samples are kept for every later scene.
  static const std::shared_ptr<AudioClip> tune = backgroundMusic();
  music.setClip(tune);
  music.setLoop(true);
  music.setVolume(0.8f);
  // Added last, when the source already has its clip, loop and volume.
  o.addComponent<BgSoundController>();
}

}  // namespace

void createLaunchObjects() {
  // Checked anew on each call: the error repeats while no service exists, and both components are
  // made once one does.
  if (Analytics::exists()) {
    if (!running(TessikConnection::instance)) GameObject::create("RemoteSwitches").addComponent<TessikConnection>();
    if (!running(TessikAnalytics::instance))
      GameObject::create("Analytics").addComponent<TessikAnalytics>().myType = GameType::Game3D;
  } else {
    logError("no analytics service is installed: the game runs without its reporter and remote switches");
  }
  if (!running(MobAdsNetwork::instance)) createAdManager();
  if (!GameObject::find(kCountdownObject)) createCountdown();
  if (!running(BgSoundController::instance)) createBackgroundMusic();
}

}  // namespace spruce
