#pragma once
// Every screen opens with a short fade from the backdrop colour, so a scene
// change does not cut hard. The fade takes no taps and runs in real time, so a
// paused game does not hold it; scene changes themselves keep their timing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace spruce {

class Image;

class SceneFade : public Behaviour {
 public:
  static constexpr float kSeconds = 0.3f;
  Ref<Image> cover;

  void update() override;

 private:
  float elapsed_ = 0.f;
};

// A canvas above every other with a screen-filling cover that fades away.
void createSceneFade();

}  // namespace spruce
