#pragma once
// An on-screen stick: a background element with a handle child. Dragging on
// it gives horizontal and vertical values in [-1, 1]: the pointer's offset
// from the background's centre over its half size, kept inside the unit
// circle. Snapping rounds an axis to -1, 0 or 1. Letting go returns to 0.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace spruce {

class RectTransform;

class Joystick : public Behaviour {
 public:
  bool snapX = false;
  bool snapY = false;
  // Follows the values across the background; found as the first child's RectTransform if unset.
  Ref<RectTransform> handle;

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  Vec2 direction() const { return value_; }

  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 protected:
  void awake() override;
  void onDisable() override;

 private:
  void follow(Vec2 screenPoint);
  void setValue(Vec2 value);

  Vec2 value_{0.f};
};

}  // namespace spruce
