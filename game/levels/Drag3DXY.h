#pragma once
// Drags one piece of laundry: while pressed it follows the pointer at its own
// depth from the camera, without smoothing, inside a box in its parent's
// space. The washing-machine level blocks it while the piece is in a zone or
// the machine, and unclamps it once the piece has been in the drum.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class Camera;

class Drag3DXY : public Behaviour {
 public:
  // While set (or while the input block is up), presses and drags are ignored.
  bool clickBlock = false;
  // Piece position minus pointer point at the press, in the parent's space.
  Vec3 offset{0.f};
  Ref<Camera> mainCamera;
  bool isDragging = false;
  bool useClamp = true;
  // (min, max) of each local axis while clamped.
  Vec2 xLimits{-5.f, 5.f};
  Vec2 yLimits{-3.f, 3.f};
  Vec2 zLimits{-2.f, 2.f};

  void start() override;
  void onPointerPress() override;
  void onPointerDrag() override;
  void onPointerRelease() override;

 protected:
  void awake() override;

 private:
  // The world point under the pointer at the piece's depth from the camera.
  bool pointerPoint(Vec3& out) const;
  bool blocked() const;
};

}  // namespace spruce
