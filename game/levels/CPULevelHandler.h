#pragma once
// The computer level's script, in three stages. 1: the air gun blasts the
// lumps of dust (objects named "1"); each that enters the breaking trigger
// (DestroyObjectsss) breaks apart and is counted. 2: when CompleteValue
// lumps have broken, the air gun leaves, the camera moves and the first brush
// comes in for the first dirt layer. 3: when the bar is nearly empty, that
// brush leaves, the computer turns and the second brush comes in for the
// second layer; when the bar is nearly empty again the level is complete.
//
// Both layers drive the same bar (child 0 of Notuse) through the level's
// coverage counter; this script only reads it. The brushes are dragged by
// SmoothDrag3DObject, which this script blocks and releases through ClickBlock.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace spruce {

class Collider;
class SmoothDrag3DObject;

class CPULevel_Handler : public Behaviour {
 public:
  static std::shared_ptr<CPULevel_Handler> Instance;

  Ref<GameObject> DemoBar;
  // The level's bar: hidden until stage 2; its child 0 is the image whose fill is the cleaning bar.
  Ref<GameObject> Notuse;
  Ref<GameObject> Use;
  // Broken lumps that end stage 1.
  int CompleteValue = 0;
  int Counter = 0;
  Ref<GameObject> VRCam;
  Ref<GameObject> AirGun;
  // The brushes of stages 2 and 3, each with a SmoothDrag3DObject and a box collider.
  Ref<GameObject> BurishGun;
  Ref<GameObject> BurishGun2;
  Ref<GameObject> MainLayer;
  // Shown when stage 3 begins.
  Ref<GameObject> MainLayer2;
  // Stage 2 and stage 3 are armed.
  bool Part1Layer = false;
  bool Part2Layer = false;
  Ref<GameObject> Cpu;

  void awake() override;
  void update() override;

  // Starts stage 2; called by the breaking trigger.
  void Part1();
  void PrintDebug() const;

 protected:
  void onEnable() override;

 private:
  float barFill() const;
  void endFirstLayer();
  void endSecondLayer();
  void turnTheComputer();
  void bringInTheSecondBrush();
  void finish();
};

// The breaking trigger: a lump (an object named exactly "1") that enters it
// loses its box collider and its look, shows its broken form (child 0), plays
// the breaking sound and is counted by the level.
class DestroyObjectsss : public Behaviour {
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace spruce
