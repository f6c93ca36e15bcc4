#pragma once
// Spins its object round a pivot while the pointer is held on it (a toilet
// brush scrubbing round the bowl), with the brushing loop and the pivot's
// effect running while it spins.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace spruce {

class GameObject;

class RotateOnPointer : public Behaviour {
 public:
  // Degrees per real second, so the spin keeps its pace whatever the time scale.
  float rotationSpeed = 100.f;
  bool isRotating = false;
  // Centre of the spin; its first child is the effect shown while the loop plays.
  Ref<GameObject> pivotPoint;
  // The last frame's real duration.
  float deltaTimeFactor = 0.f;
  // The brushing loop was started here and not stopped yet.
  bool Soundplay = false;

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void update() override;

 private:
  // The pivot's effect, or null when the pivot is unset or has no child.
  GameObject* effect() const;
};

}  // namespace spruce
