#pragma once
// The tablet level's script. The table slides in and the brush flies in;
// the player scrubs the tablet until its bar is nearly empty. Then the brush
// leaves, the table and the camera take the close-up pose of the charging
// port and the cleaning pin comes in. From there the port's contact detector
// (CollDetector) plays the finish and completes the level; this script never
// does.
//
// The bar is emptied by the level's coverage counter; this script only reads
// it. Both tools are dragged by SmoothDrag3DObject, which this script blocks
// and releases through ClickBlock.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace spruce {

class Image;
class SmoothDrag3DObject;

class TabLevelHandler : public Behaviour {
 public:
  // The brush: a SmoothDrag3DObject (blocked at start) and a box collider; child 1 is its hint.
  Ref<GameObject> Burish;
  Ref<GameObject> Table;
  // The brush stage is armed: set when the brush starts flying in.
  bool BarfillingCheck = false;
  // The cleaning bar, 0 to 1; it falls while the brush cleans.
  Ref<Image> FillingBar;
  // The dirt layer, hidden when the brush stage ends.
  Ref<GameObject> MainLayer;
  // The level's camera.
  Ref<GameObject> Camera;
  // The second tool: a SmoothDrag3DObject (blocked at start) and the tag "Item".
  Ref<GameObject> CleaningPin;

  void update() override;

  Routine DealyForSome();

 protected:
  void onEnable() override;

 private:
  void endBrushStage();
  void bringInThePin();
  static SmoothDrag3DObject* dragOf(const Ref<GameObject>& tool);
};

}  // namespace spruce
