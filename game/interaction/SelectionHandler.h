#pragma once
// Holds a screen's list of selectable buttons, set when the screen is built,
// so other code can reach them together. It has no operations of its own.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace spruce {

class SelectionHandler : public Behaviour {
 public:
  std::vector<Ref<Button>> SelectionButtons;
};

}  // namespace spruce
