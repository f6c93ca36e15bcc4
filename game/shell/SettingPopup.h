#pragma once
// The in-game settings popup. Opening it pauses the game (time scale 0),
// blocks tool input and mutes the loop channels; closing it undoes that, and
// keeps tool input blocked for 0.2 real seconds more so the closing tap does
// not reach the level. Its toggles switch and store "Music" (effects and loop
// channels), "Volume" (background music) and "Vibration".
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"

namespace spruce {

class SettingPopup : public Behaviour {
 public:
  Ref<GameObject> SettingPanelPopup;
  Ref<Button> SettingOpenButton;
  // Its object is shown only while the popup is open.
  Ref<Button> SettingCloseButton;
  Ref<Button> HomeButton;
  Ref<Button> MusicButton;
  std::shared_ptr<Sprite> MusicOn;
  std::shared_ptr<Sprite> MusicOff;
  Ref<Button> VolumeButton;
  std::shared_ptr<Sprite> VolumeOn;
  std::shared_ptr<Sprite> VolumeOff;
  Ref<Button> VibrationButton;
  std::shared_ptr<Sprite> VibrationOn;
  std::shared_ptr<Sprite> VibrationOff;
  // Each carries an audio source whose volume follows "Music".
  std::vector<Ref<GameObject>> ExtraSounds;
  bool isMainMenu = false;
  bool Ischeck = false;
  std::string SceneName;

  void settingPanelOpen();
  void settingPanelClose();
  void MusicBtn();
  void VolumeBtn();
  void VibrationBtn();
  void HomeBtn();
  void waitingforSound();
  void BackBtnPress();

  // Lifts the input block 0.2 real seconds after the popup closed.
  Routine DealyFor();

 protected:
  void start() override;
  void onEnable() override;

 private:
  // The effect channel and the three loop channels.
  void setEffectAndLoopVolume(float volume);
  void setLoopVolume(float volume);
  void setExtraSoundsVolume(float volume);
  // The source on the persistent "BgSound" object, looked up each time.
  void setBackgroundMusicVolume(float volume);
};

}  // namespace spruce
