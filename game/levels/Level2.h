#pragma once
// The script of the two-tool cleaning levels. Stage 1: the player works with
// the first tool until the progress bar is more than 85 % full. Then one of
// five scripted transitions (CarLevel 1 to 5) parks the first tool, brings in
// the second and, in some of them, moves or retargets the camera. Stage 2:
// the player works with the second tool until the bar is down to 20 %. Then
// the second tool leaves on the end tweens the flags pick, and the level is
// declared complete.
//
// The bar is filled and emptied by the level's coverage counter; this script
// only reads it. Tools are dragged by SmoothDrag3DObject, which this script
// blocks through ClickBlock and quiets through Particalon; the second tool's
// box collider is its contact with the surface, off while it travels.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Math.h"

namespace spruce {

class BoxCollider;
class Image;
class SmoothDrag3DObject;
class TargetGroup;
class VirtualCamera;

class Level2 : public Behaviour {
 public:
  // Hidden when stage 2 ends.
  Ref<GameObject> MainLayer;
  // Hidden when the transition starts.
  Ref<GameObject> Demolayer;
  // 0: the first tool, 1: the second; both carry a SmoothDrag3DObject, the second a box collider.
  std::vector<Ref<GameObject>> Tools;
  // 0 carries the level's virtual camera.
  std::vector<Ref<GameObject>> VRCamers;
  // The level's progress bar, 0 to 1.
  Ref<Image> Bar;
  bool Firstpart = false;
  // While set, stage 2 cannot end; the transition clears it.
  bool Secondpart = true;
  Ref<GameObject> CnfityPartical;
  // Set one second after the level starts; cleared when the transition starts.
  bool Started = false;
  Ref<GameObject> LevelCmplete;
  // Which transition: 1 to 5.
  int CarLevel = 0;
  // The camera group variant 3 follows; it has at least one target entry.
  Ref<TargetGroup> CameraScript;
  // End tweens of the second tool.
  bool first = false;
  bool Second = false;
  bool Third = false;
  bool Foure = false;
  bool Five = false;
  // Variant 5 leaves the tools unblocked and the first tool's effects on, and
  // the end step leaves the second tool's contact and effects as they are.
  bool Notuseeee = false;

  void start() override;
  void update() override;

  Routine Dealfor();
  Routine DealyForpart1_L3();
  Routine DealyForpart1_L1();
  Routine DealyForpart1();
  Routine DealyForpart4();
  Routine DealyForpart5();

 private:
  void startTransition();
  void endStage2();
  // Variants 1 and 2: both bring the second tool to `arrival`.
  Routine swapToolsAndFollow(Vec3 arrival);
  // What every transition does first, after a one-frame wait.
  void openingStep();
  // Variants 3 and 4: both tools blocked, the first sent to the level's
  // screen-out spot and its effects stopped.
  void parkFirstTool();
  // Variants 3 to 5: the second tool is switched back on, which restarts its
  // effects, and sent to `arrival`; `arrived` runs once it is there.
  void bringInSecondTool(Vec3 arrival, float seconds, std::function<void(Level2&)> arrived);
  // The level is declared complete once, however many end tweens run.
  void declareComplete();

  GameObject* tool(int index) const;
  SmoothDrag3DObject* drag(int index) const;
  BoxCollider* contact() const;
  VirtualCamera* levelCamera() const;
  void block(int index, bool blocked) const;
  void quiet(int index) const;
  void setContact(bool on) const;

  bool completed_ = false;
};

}  // namespace spruce
