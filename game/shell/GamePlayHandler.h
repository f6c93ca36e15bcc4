#pragma once
// The gameplay scene's controller. The scene holds every level under its own
// root with its own virtual camera; when the scene loads, the controller shows
// the level the level-selection record names, fills in the level texts and the
// completion picture and reports the level start. A level script declares its
// level complete through ShowLevelComplete on Instance: the controller stores
// the progress, unlocks and selects the next level, blocks tool input, stops
// the loop sounds and runs the completion sequence and the interstitial one.
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace spruce {

class GamePlayHandler : public Behaviour {
 public:
  inline static std::shared_ptr<GamePlayHandler> Instance;

  Ref<Image> ProgressBar;
  Ref<GameObject> FinalBar;
  // The star effect of each level, by level index.
  std::vector<Ref<GameObject>> StarPartical;
  Ref<GameObject> ConfityPartical;
  Ref<GameObject> LevelCompletePanel;
  // The root of each level, by level index; its length is the number of levels.
  std::vector<Ref<GameObject>> Levels;
  // Where each level's camera ends the completion sequence, by level index.
  std::vector<Vec3> LevelComp_Cam_pos;
  // Each level's virtual camera, by level index.
  std::vector<Ref<GameObject>> VarCameras;
  int CurrentLevel = 0;
  // Per level index, an off-screen spot (the object's transform) where a level parks a used tool.
  std::vector<Ref<GameObject>> ScreenOutToolPosition;
  Ref<GameObject> CustomBar;
  Ref<GameObject> Layersbar;
  Ref<GameObject> DemoBar;
  // A black cover shown for the first 1.5 s.
  Ref<GameObject> BlackScreen;
  Ref<GameObject> FloorPartical;
  // Set in the scene: no level set-up when the controller wakes.
  bool Testing = false;
  Ref<Text> Levelno;
  Ref<Text> LevelCompleteText;
  Ref<GameObject> Canvas;
  // The completion picture of each level, by level index.
  std::vector<std::shared_ptr<Sprite>> LevelCompleteSprites;
  Ref<Image> Completeimage;
  // Shown while the completion interstitial is being prepared.
  Ref<GameObject> LoadingAdv;
  Ref<Button> Settingbtn;
  // The object hit by the last press on the scene, written by the tool drag.
  Ref<GameObject> CurrentDragObj;

  void ShowLevelComplete();
  void ActivityComplete();
  void Next();
  void Restrt();
  void HomeBtn();
  void Selection_fun();
  void backbtn();

  Routine DealyForBlackScreen();
  Routine DealyForLoadingad();
  Routine LevelCompleteDealy();

 protected:
  void awake() override;
  void onEnable() override;

 private:
  void becomeInstance();
  void setUpLevel();
  // The camera of the level being played, or null (logged) when its slot is missing or empty.
  GameObject* currentCamera() const;
};

}  // namespace spruce
