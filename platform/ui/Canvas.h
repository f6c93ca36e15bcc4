#pragma once
// The root of a screen-space UI tree. Layout values below a canvas are in
// reference pixels; the canvas scales them to the real screen.
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace spruce {

class Canvas : public Component {
 public:
  // Canvases draw in ascending sort order (ties: creation order); the last drawn is on top.
  int sortOrder = 0;
  Vec2 referenceResolution{1920.f, 1080.f};
  // 0 follows the width ratio, 1 the height ratio; blended in log space between.
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per reference pixel at the current screen size.
  float scaleFactor() const;
  static float scaleFactorFor(Vec2 screen, Vec2 reference, float match);
  // The whole screen, in pixels.
  static Rect screenRect();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace spruce
