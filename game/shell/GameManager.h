#pragma once
// The game's one process-wide record of transient flags. Not a behaviour and
// not part of any scene: created on first use, unchanged by scene loads, never
// persisted. ForUI is the input block screens raise while they own the screen.
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class GameObject;

class GameManager {
 public:
  static GameManager* Instance();

  int32_t CountForLevelSel = 0;
  bool ForPenLayer = false;
  bool CamerMovement = false;
  bool Tapped = false;
  int32_t LevelSelected = 0;
  int32_t CharacterValue = 0;
  Ref<GameObject> CurrentLevelStore;
  bool DemagStop = false;
  bool IsTucHDisable = false;
  int32_t HighlideCount = 0;
  bool FirstHand = false;
  Vec3 Oldone{0.f};
  bool isCheckFor = false;
  bool ForUI = false;
  bool MusicOn = false;
  float MusicValue = 0.8f;
  bool TireRotation = false;
  bool Drag = false;
  bool MareezDragCheck = false;
  bool BloodCase = false;
  int32_t LevelSelect = 0;
  int32_t Vehicalselection = 0;
  int32_t IscounterForLevel1Accident = 0;
  bool IScheckForPump = false;
  bool Ischeck = false;
  bool HammerClickBlocker = false;
  bool IScheckfalseCardGame = false;
  bool GameplayAdshow = false;
  bool SplashAppOpenCheck = false;

  static GameManager* instance;
};

}  // namespace spruce
