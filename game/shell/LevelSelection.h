#pragma once
// The level-selection screen's controller. It hides the lock overlay of every
// unlocked level, highlights the furthest unlocked one, records the picked
// level index for the gameplay scene and goes there through the loading
// screen. Its record outlives the screen: the gameplay controller reads and
// advances Levelselectvalue through Instance after this scene is gone, until
// a new level-selection controller takes its place.
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace spruce {

class LevelselectioHandlinf : public Behaviour {
 public:
  inline static std::shared_ptr<LevelselectioHandlinf> Instance;

  // By level index; each button's first child is its highlight.
  std::vector<Ref<GameObject>> LevelButtons;
  // The level index to play.
  int Levelselectvalue = 0;
  Ref<Image> MainAvatr;
  std::vector<std::shared_ptr<Sprite>> AllAvatarSprites;
  std::shared_ptr<Sprite> Selected;
  std::shared_ptr<Sprite> UnSelected;
  std::vector<Ref<GameObject>> AllButtons;
  Ref<GameObject> AvatarPanel;
  // The lock overlay of each level, by level index.
  std::vector<Ref<GameObject>> lockBG;
  Ref<GameObject> Rewardedpanel;
  Ref<Text> NAme;
  Ref<Text> Detail;
  std::vector<std::shared_ptr<Sprite>> Imagess;
  Ref<GameObject> currentbj;
  Ref<GameObject> NextBtn;
  // The level index of the last level button pressed.
  int Indexx = 0;

 private:
  int valuee = 0;

 public:
  // The highlighted level index: the highest unlocked one the last lock check
  // found, or the index handed to UnlockLevel until the next check.
  int value = 0;
  Ref<GameObject> UnlockBtn;

  void LevelButtonsSelection(int Index);
  void PlayBtnClick();
  void BackBtn();
  void BackBtnfun();
  void GoBack();
  void PanelOpen();
  void PanelClose();
  void UnlockLevel(int index);
  void UnlockL();
  void _UnlockLevel();
  void AvatarSelection(int index);
  void Fail();

  void CheckLock();
  // The unlock step: writes the key of level `value` and checks the locks again.
  void sucess();

 protected:
  void awake() override;
  void start() override;
};

}  // namespace spruce
