#pragma once
// Makes a character blink: the eyes-closed sprite (`eyes`[0]) and the
// eyes-open sprite (`Backeyes`[0]) are made fully opaque or fully
// transparent in turn, each phase lasting a random 0 to 1 scaled seconds.
// `forceCloseEyes` freezes the eyes shut at the end of the running phase,
// `enableEyes` starts them again. Only element 0 of each list is used.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace spruce {

class GameObject;
class SpriteRenderer;

class BlinkEffect : public Behaviour {
 public:
  static std::shared_ptr<BlinkEffect> Instance;  // set when its object wakes
  float time = 0.f;                               // the length of the last wait, seconds
  std::vector<Ref<SpriteRenderer>> eyes;          // [0]: opaque while the eyes are closed
  std::vector<Ref<SpriteRenderer>> Backeyes;      // [0]: opaque while the eyes are open
  bool StopBlinkEffect = false;
  static std::shared_ptr<BlinkEffect> instance;  // set before its first frame
  Ref<GameObject> GetObject;                      // hidden by TURNoFF

  // Where the phase lengths come from: uniform in [0, 1]. Seeded, so two runs blink alike.
  std::function<float()> random;

  BlinkEffect();

  void start() override;
  void Blink();
  void forceCloseEyes();
  void enableEyes();
  void TURNoFF();

 protected:
  void awake() override;
  void onEnable() override;

 private:
  void EyesOpen();
  void EyesClose();
  Routine blinkEffect();

  std::minstd_rand generator_{1};
};

}  // namespace spruce
