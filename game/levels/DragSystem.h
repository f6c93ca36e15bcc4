#pragma once
// The drag of one key of the slimy keyboard. While pressed, the key follows
// the pointer at its own depth from the camera, moved through its rigid body
// (so the drop zones' triggers notice it), optionally clamped in local depth.
// On release it snaps back to where it was picked up, unless the level
// blocked it first: a key a drop zone took is blocked and stays there.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class Camera;
class Rigidbody;

class DragSystem : public Behaviour {
 public:
  Ref<Camera> mainCamera;
  Ref<Rigidbody> rb;
  bool isDragging = false;
  // Local position minus local pointer point, at the press.
  Vec3 offset{0.f};
  // While set, press, drag and release are ignored.
  bool ClickBlocker = false;
  // Clamp the local z to [minClampZ, maxClampZ].
  bool ClampEnabled = false;
  float minClampZ = 0.f;
  float maxClampZ = 0.f;
  // World position at the last press, restored at release.
  Vec3 InitialPOS{0.f};

  void start() override;
  void onPointerPress() override;
  void onPointerDrag() override;
  void onPointerRelease() override;

 protected:
  void awake() override;

 private:
  bool blocked() const;
  // The world point under the pointer at the key's depth from the camera, in
  // the parent's space; the key's own world position without a camera.
  Vec3 localPointerPoint() const;
};

}  // namespace spruce
