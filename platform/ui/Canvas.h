#pragma once
// The root of a screen-space UI tree. Layout values below a canvas are in
// reference pixels; the canvas scales them to the real screen.
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiChanges.h"

namespace spruce {

class Canvas : public Component {
 public:
  // Canvases draw in ascending sort order (ties: creation order); the last drawn is on top.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { UiChanges::assign(sortOrder_, order); }
  // The screen size the layout's reference pixels are laid out for.
  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 resolution) { UiChanges::assign(referenceResolution_, resolution); }
  // 0 follows the width ratio, 1 the height ratio; blended in log space between.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void setMatchWidthOrHeight(float match) { UiChanges::assign(matchWidthOrHeight_, match); }

  // Screen pixels per reference pixel at the current screen size.
  float scaleFactor() const;
  static float scaleFactorFor(Vec2 screen, Vec2 reference, float match);
  // The whole screen, in pixels.
  static Rect screenRect();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  int sortOrder_ = 0;
  Vec2 referenceResolution_{1920.f, 1080.f};
  float matchWidthOrHeight_ = 0.5f;
};

}  // namespace spruce
