#pragma once
// A camera draws the scene from its object's pose onto the whole screen. It
// looks along its object's +z with +y up (left-handed); perspective cameras
// have a vertical field of view, orthographic ones a half view height.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace spruce {

// What the first camera shows where nothing is drawn: a gentle fall of its
// background colour from top to bottom, or that colour alone. The gradient
// costs a screen of depth tests even where the scenery hides all of it; the
// plain colour comes with the frame's clear, for views that scenery fills.
enum class Backdrop { Gradient, SolidColor };

class Camera : public Component {
 public:
  // The live camera tagged "MainCamera" created first, or null.
  static Camera* main();
  // Every live camera in draw order: by depth, then by creation.
  static std::vector<Camera*> all();

  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Vertical field of view in degrees (perspective) on a landscape screen; a screen
  // taller than wide sees more, so that the scene keeps its width (see viewSlope).
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  // Half the view height in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void setClipPlanes(float nearPlane, float farPlane);
  const Vec4& backgroundColor() const { return background_; }
  void setBackgroundColor(const Vec4& rgba) { background_ = rgba; }
  Backdrop backdrop() const { return backdrop_; }
  void setBackdrop(Backdrop backdrop) { backdrop_ = backdrop; }
  // Cameras of lower depth draw first.
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }

  float aspect() const;
  // World to camera space; camera space is left-handed with +z forward.
  Mat4 viewMatrix() const;
  // Camera space to clip space, depth -1 at the near plane and +1 at the far plane.
  Mat4 projectionMatrix() const;

  // The ray from the near plane through a screen pixel, in world space.
  Ray screenPointToRay(const Vec2& pixel) const;
  // The world point under pixel (x, y) at distance z along the camera's forward.
  Vec3 screenToWorldPoint(const Vec3& pixelAndDepth) const;
  // Pixel x and y of a world point, and its distance z along the camera's forward.
  Vec3 worldToScreenPoint(const Vec3& world) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  // Half the view height at unit depth (perspective).
  float viewSlope() const;
  // Camera-space point under a screen pixel at a camera-space depth.
  Vec3 cameraSpacePoint(const Vec2& pixel, float depth) const;

  bool orthographic_ = false;
  float fieldOfView_ = 60.f;
  float orthographicSize_ = 5.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  Vec4 background_{0.62f, 0.75f, 0.85f, 1.f};
  Backdrop backdrop_ = Backdrop::Gradient;
  float depth_ = 0.f;
};

}  // namespace spruce
