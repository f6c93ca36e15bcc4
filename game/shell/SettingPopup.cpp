/*
 * Applies the saved sound and vibration settings at start, switches them on button presses and
 * pauses the game while the panel is open. Opening the panel sets the time scale to 0 and raises
 * ForUI; closing it restores the time scale at once and lowers the flag a moment later. The Music
 * key governs the effect, loop and extra sources, while the Volume key governs the background
 * music, so the two must not be mixed up.
 */
#include "game/shell/SettingPopup.h"

#include "game/shell/Loading.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/Scenes.h"
#include "game/shell/ShellCalls.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

constexpr const char* kBackgroundMusicObject = "BgSound";
constexpr float kBackgroundMusicOn = 0.8f;

// The picture sits in an Image on the button's own object; a button without one is left as it is.
void showPicture(const Ref<Button>& button, const std::shared_ptr<Sprite>& picture) {
  if (!button) return;
  if (Image* image = button->gameObject().getComponent<Image>()) image->sprite = picture;
}

void setVolume(const Ref<AudioSource>& source, float volume) {
  if (source) source->setVolume(volume);
}

// A key that was never written reads 0 and so counts as off, which is why the first start has to
// write the defaults.
bool isOn(const char* key) { return preferences().getInt(key) == 1; }

}  // namespace

void SettingPopup::start() {
  shell::bindClick(MusicButton, *this, &SettingPopup::MusicBtn, "music");
  shell::bindClick(VolumeButton, *this, &SettingPopup::VolumeBtn, "volume");
  shell::bindClick(VibrationButton, *this, &SettingPopup::VibrationBtn, "vibration");
  shell::bindClick(HomeButton, *this, &SettingPopup::HomeBtn, "home");
  shell::bindClick(SettingOpenButton, *this, &SettingPopup::settingPanelOpen, "open");
  shell::bindClick(SettingCloseButton, *this, &SettingPopup::settingPanelClose, "close");
  // The close button is separate from the panel, so it is hidden here and then shown and hidden
  // along with the panel.
  if (SettingCloseButton) SettingCloseButton->gameObject().setActive(false);

  // Despite its name, the key is 1 from the second start on. This branch restores the saved
  // choices; the first start falls through, writes 1 to all four keys and leaves the button
  // pictures as the scene has them.
  if (isOn(prefs::kIsFirstTime)) {
    const bool music = isOn(prefs::kMusic);
    setEffectAndLoopVolume(music ? 1.f : 0.f);
    showPicture(MusicButton, music ? MusicOn : MusicOff);
    setExtraSoundsVolume(music ? 1.f : 0.f);
    const bool volume = isOn(prefs::kVolume);
    setBackgroundMusicVolume(volume ? kBackgroundMusicOn : 0.f);
    showPicture(VolumeButton, volume ? VolumeOn : VolumeOff);
    showPicture(VibrationButton, isOn(prefs::kVibration) ? VibrationOn : VibrationOff);
    return;
  }
  for (const char* key : {prefs::kIsFirstTime, prefs::kMusic, prefs::kVolume, prefs::kVibration})
    preferences().setInt(key, 1);
  setEffectAndLoopVolume(1.f);
  setBackgroundMusicVolume(kBackgroundMusicOn);
  // At the very first start the extra sources stay silent until the next start or a music toggle.
  setExtraSoundsVolume(0.f);
}

// Clears a block or a pause left by an earlier screen. GamePlayHandler::Next, for one, reloads its
// scene without passing LoadNextScene, so the ForUI raised at completion would still be up.
void SettingPopup::onEnable() {
  shell::gameState().ForUI = false;
  shell::setTimeScale(1.0);
}

void SettingPopup::settingPanelOpen() {
  GameManager& game = shell::gameState();
  game.isCheckFor = true;
  game.IsTucHDisable = true;
  game.ForUI = false;
  shell::setTimeScale(1.0);
  if (SettingPanelPopup) SettingPanelPopup->setActive(true);
  shell::playEffect(&SoundManager::NormalClick);
  // Mutes the loops but not the effect source, so button clicks can still be heard in the panel.
  // The Music key is untouched, and settingPanelClose uses it to bring the loops back.
  setLoopVolume(0.f);
  game.ForUI = true;
  shell::setTimeScale(0.0);
  if (SettingCloseButton) SettingCloseButton->gameObject().setActive(true);
}

void SettingPopup::settingPanelClose() {
  GameManager& game = shell::gameState();
  game.isCheckFor = false;
  game.IsTucHDisable = false;
  shell::playEffect(&SoundManager::NormalClick);
  // Read from the key and not from a remembered volume, because MusicBtn may have changed the
  // setting while the panel was open.
  setLoopVolume(isOn(prefs::kMusic) ? 1.f : 0.f);
  if (SettingPanelPopup) SettingPanelPopup->setActive(false);
  if (SettingCloseButton) SettingCloseButton->gameObject().setActive(false);
  shell::setTimeScale(1.0);
  startRoutine(DealyFor());
}

// Holds the input block 0.2 real seconds longer than the panel, so the press that closes it does
// not also act on the game behind.
Routine SettingPopup::DealyFor() {
  co_await waitRealSeconds(0.2);
  shell::gameState().ForUI = false;
}

void SettingPopup::MusicBtn() {
  shell::playEffect(&SoundManager::NormalClick);
  // Any stored value other than 1 counts as off, so the press turns the setting on and stores 1.
  const bool turnOn = !isOn(prefs::kMusic);
  preferences().setInt(prefs::kMusic, turnOn ? 1 : 0);
  setEffectAndLoopVolume(turnOn ? 1.f : 0.f);
  showPicture(MusicButton, turnOn ? MusicOn : MusicOff);
  setExtraSoundsVolume(turnOn ? 1.f : 0.f);
}

void SettingPopup::VolumeBtn() {
  shell::playEffect(&SoundManager::NormalClick);
  if (isOn(prefs::kVolume)) {
    preferences().setInt(prefs::kVolume, 0);
    setBackgroundMusicVolume(0.f);
    showPicture(VolumeButton, VolumeOff);
    return;
  }
  GameManager& game = shell::gameState();
  // The background music comes back at 0.2 while the MusicOn flag is set and at 0.8 otherwise. The
  // chosen level stays in the shared record, whereas the preference holds just on or off.
  game.MusicValue = game.MusicOn ? 0.2f : 0.8f;
  preferences().setInt(prefs::kVolume, 1);
  logInfo(game.MusicValue, "  music");
  setBackgroundMusicVolume(game.MusicValue);
  showPicture(VolumeButton, VolumeOn);
}

void SettingPopup::VibrationBtn() {
  shell::playEffect(&SoundManager::NormalClick);
  if (isOn(prefs::kVibration)) {
    preferences().setInt(prefs::kVibration, 0);
    showPicture(VibrationButton, VibrationOff);
    return;
  }
  preferences().setInt(prefs::kVibration, 1);
  // Vibrates once as the setting is turned on, so the player feels the result; turning it off
  // stays still.
  appServices().vibrate();
  showPicture(VibrationButton, VibrationOn);
}

void SettingPopup::HomeBtn() {
  shell::playEffect(&SoundManager::NormalClick);
  // The open panel holds the time scale at 0, so time is restarted before the delayed exit is
  // queued.
  shell::setTimeScale(1.0);
  shell::gameState().ForUI = false;
  invoke(&SettingPopup::waitingforSound, 0.25f);
}

void SettingPopup::waitingforSound() {
  shell::gameState().ForUI = false;
  tweens().killAll();
  Loading::Icheckbool = true;
  Loading::LoadingScene(scenes::kMainMenu);
}

// Loads level selection directly. LoadNextScene is not involved on this route, so the flag and the
// tweens are cleared here.
void SettingPopup::BackBtnPress() {
  shell::playEffect(&SoundManager::NormalClick);
  shell::gameState().ForUI = false;
  tweens().killAll();
  Engine::current().scenes().loadScene(scenes::kLevelSelection);
}

void SettingPopup::setLoopVolume(float volume) {
  if (SoundManager* sounds = shell::soundManager()) {
    setVolume(sounds->loopSourc, volume);
    setVolume(sounds->loopSource1, volume);
    setVolume(sounds->loopSource2, volume);
  }
}

// Kept apart from setLoopVolume because opening and closing the panel changes the loops alone,
// while the Music setting covers the effect source as well.
void SettingPopup::setEffectAndLoopVolume(float volume) {
  if (SoundManager* sounds = shell::soundManager()) {
    setVolume(sounds->effectSource, volume);
    setLoopVolume(volume);
  }
}

// Empty entries are skipped and an object without an audio source is logged, so one bad entry does
// not keep the rest from being set.
void SettingPopup::setExtraSoundsVolume(float volume) {
  for (const Ref<GameObject>& extra : ExtraSounds) {
    if (!extra) continue;
    if (AudioSource* source = extra->getComponent<AudioSource>())
      source->setVolume(volume);
    else
      logWarning("extra sound ", extra->name(), " has no audio source");
  }
}

void SettingPopup::setBackgroundMusicVolume(float volume) {
  // Looked up by name on each call and not kept, so no reference to the holder has to stay valid
  // between calls. When the object or its source is missing, the preference keeps its value and a
  // warning is logged.
  GameObject* holder = GameObject::find(kBackgroundMusicObject);
  AudioSource* source = holder ? holder->getComponent<AudioSource>() : nullptr;
  if (source)
    source->setVolume(volume);
  else
    logWarning("no \"", kBackgroundMusicObject, "\" audio source: the music volume is not set");
}

}  // namespace spruce
