#pragma once
// A brush (a squeegee, say) that lifts when grabbed, glides on the world
// plane z = 0 under the pointer, pulls the camera along while dragged, and
// flies back to where it started whenever the pointer is released.
//
// The camera that follows is the one the player sees through: the camera
// rig's live shot when the rig drives the main camera (the rig re-poses the
// main camera after every frame), the main camera itself otherwise.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class Camera;

// The points p with dot(normal, p) + distance = 0.
struct DragPlane {
  Vec3 normal{0.f, 0.f, 1.f};
  float distance = 0.f;
  // Distance along the ray to the plane; false when the ray runs parallel to
  // it or meets it behind its origin.
  bool raycast(const Ray& ray, float& enter) const;
};

class BrushDragController : public Behaviour {
 public:
  float smoothSpeed = 10.f;
  // World units the brush rises when grabbed, over liftDuration seconds.
  float liftOffset = 0.5f;
  float liftDuration = 0.2f;
  bool cameraFollow = true;

  Ref<Camera> mainCamera;
  bool isDragging = false;
  // Brush position minus the grab point on the plane.
  Vec3 dragOffset{0.f};
  // World position before the first frame: home.
  Vec3 originalPosition{0.f};
  DragPlane dragPlane;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  void grab();
  void sendHome();
  // Where the pointer's ray meets the plane, if it does.
  bool pointerOnPlane(Vec3& point) const;
  Transform* followingCamera() const;
};

}  // namespace spruce
