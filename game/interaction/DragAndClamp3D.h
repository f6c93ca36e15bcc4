#pragma once
// A pick-up object: gravity is off until it is first let go. Pressed and
// dragged, it glides after the pointer on a plane facing the screen, kept
// inside a box in its parent's space; released, it falls.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace spruce {

class DragAndClamp3D : public Behaviour {
 public:
  // Local position minus the local pointer point at the press.
  Vec3 offset{0.f};
  Ref<Camera> cam;
  Ref<Rigidbody> rb;
  // Catch-up rate per second.
  float smoothSpeed = 10.f;
  // The clamp box, in the parent's space.
  Vec3 minBounds{-5.f, 0.f, -5.f};
  Vec3 maxBounds{5.f, 5.f, 5.f};
  // Clamp z too; when clear, z keeps its current local value.
  bool useZ = true;

  void start() override;
  void onPointerPress() override;
  void onPointerDrag() override;
  void onPointerRelease() override;

 private:
  // The world point under the pointer at the object's depth from the camera, in the parent's space.
  Vec3 localPointerPoint() const;
};

}  // namespace spruce
