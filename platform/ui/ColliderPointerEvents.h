#pragma once
// Pointer events on scene colliders, independent of the UI: press when the
// primary button goes down over a collider (see colliderObjectAt), drag every
// frame the button stays held after that press, release when it goes up
// after that press, wherever the pointer is then. They go to the behaviours
// of the hit collider's object; if that object is destroyed mid-press, the
// rest of the sequence is dropped.
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace spruce {

class Input;

class ColliderPointerEvents : public EngineSystem {
 public:
  // Makes sure the input system exists first, so it samples before this runs.
  ColliderPointerEvents();

  void onPhase(FramePhase phase, Engine& engine) override;

  // The object pressed and not yet released, while it lives.
  GameObject* pressedObject() const { return pressed_.get(); }

 private:
  void release();

  Input& input_;
  Ref<GameObject> pressed_;
};

}  // namespace spruce
