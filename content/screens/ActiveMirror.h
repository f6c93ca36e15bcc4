#pragma once
// Keeps UI pieces shown exactly while another object is shown (or, with
// `whileHidden`, exactly while it is hidden), for the parts of a screen that
// belong together but cannot share a parent: a bar's track follows the bar a
// level script hides, the restart button leaves when the completion starts.
// It must sit on an object that stays up, such as the canvas, since a hidden
// object's behaviours do not run.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace spruce {

class GameObject;

class ActiveMirror : public Behaviour {
 public:
  Ref<GameObject> leader;
  std::vector<Ref<GameObject>> followers;
  bool whileHidden = false;

  void lateUpdate() override;
};

}  // namespace spruce
