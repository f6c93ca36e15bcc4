#pragma once
// The robot vacuum level's controller, in three parts. First the player
// steers the robot with the on-screen joystick and collects crumbs, each one
// a step of the click bar (BarFillOnClick). With the bar full the robot
// docks at the sink, the handle springs in, and each press of the level's
// button lowers the water by one step. After the last step the handle moves
// away, the part-3 objects appear and the player cleans with a tool until
// the layers bar is almost full; a short exit sequence completes the level.
// The keyboard level keeps one of these with Notuse set and Level4part2
// clear, so that its full click bar completes the level directly.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace spruce {

class Level4Handler : public Behaviour {
 public:
  // Set when enabled.
  inline static std::shared_ptr<Level4Handler> Instnace;

  // Click-bar steps of part 1.
  int LevelCompleteValue = 0;
  // A full click bar starts part 2 (else it completes the level).
  bool Level4part2 = false;
  // Local y of the water surface after each press, in press order.
  std::vector<float> Layer_pos;
  // The handle at the sink; its animator runs while a water step plays.
  Ref<GameObject> Handler;
  // The part-2 button, whose click calls WaterDown.
  Ref<GameObject> Levelbutton;
  Ref<GameObject> Waterlayer;
  // Kept for the scenes that fill it; nothing reads it.
  std::vector<Ref<GameObject>> Part2;
  // Shown when part 3 begins; entry 0 takes part in the part-3 moves.
  std::vector<Ref<GameObject>> Part3;
  std::vector<Ref<GameObject>> Boxes;
  Ref<GameObject> Joystick;
  // The character: a capsule collider, a rigid body and a PlayerController.
  Ref<GameObject> Player;
  // The part-3 completion test is armed.
  bool LevelcompleteCheck = false;
  // The part-3 tool: a rigid body, a SmoothDrag3DObject and a box collider.
  Ref<GameObject> MainPlayer;
  Ref<GameObject> BubblesFX;
  // The part-3 dirt layer: shown at part 2, hidden at the end.
  Ref<GameObject> Mainlayer;
  Ref<GameObject> DemoLayer;
  // The start step does nothing.
  bool Notuse = false;
  // The hint shown once the handle has arrived.
  Ref<GameObject> pointer;
  // Index of the current water step.
  int Counter = -1;
  // While set, WaterDown does nothing.
  bool Clickblock = false;

  void start() override;
  void update() override;

  // One press of Levelbutton.
  void WaterDown();
  void part2Fun();
  void part3fun();

 protected:
  void onEnable() override;

 private:
  Routine waterStep();
  Routine armCompletionTest();
  void exitSequence();
};

}  // namespace spruce
