#pragma once
// Makes a character blink: the eyes-open and eyes-closed sprites swap, each
// shown for a random 0 to 1 s, over and over while the object is enabled.
// forceCloseEyes freezes the eyes shut (the cycle under way finishes its
// phase first) and enableEyes starts them again. The public operations are
// bound to controls or animation events by the scenes.
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/SpriteRenderer.h"

namespace spruce {

class BlinkEffect : public Behaviour {
 public:
  // Set when its object wakes.
  inline static std::shared_ptr<BlinkEffect> Instance;
  // The length of the last wait, seconds.
  float time = 0.f;
  // Element 0: the eyes-closed sprite, opaque while the eyes are closed.
  std::vector<Ref<SpriteRenderer>> eyes;
  // Element 0: the eyes-open sprite, opaque while the eyes are open.
  std::vector<Ref<SpriteRenderer>> Backeyes;
  bool StopBlinkEffect = false;
  // Set before its first frame.
  inline static std::shared_ptr<BlinkEffect> instance;
  // What TURNoFF hides.
  Ref<GameObject> GetObject;

  void start() override;
  // Starts another blink cycle beside any that runs.
  void Blink();
  void forceCloseEyes();
  void enableEyes();
  void TURNoFF();

 protected:
  void awake() override;
  void onEnable() override;

 private:
  Routine blinkEffect();
  void EyesOpen();
  void EyesClose();
  float random01();

  std::minstd_rand random_{0x5eed};  // fixed seed: headless runs stay repeatable
};

}  // namespace spruce
