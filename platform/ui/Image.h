#pragma once
// A sprite or a plain colour filling its element's rect, optionally only in
// part (progress bars, countdown rings) and with rounded corners.
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace spruce {

class Sprite;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal fills grow from Left or Right, vertical ones from Bottom or Top;
// a radial fill starts at the centre of the named edge.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;  // none: a plain colour
  // Shown instead of `sprite` while set (a button's state sprite).
  std::shared_ptr<Sprite> overrideSprite;
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  // radial fills only
  float cornerRadius = 0.f;   // reference pixels

  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void setFillAmount(float amount);

  // The part of `full` a linear fill covers; the whole of it for the other methods.
  Rect filledRect(const Rect& full) const;
  // Where a radial fill starts, in degrees counter-clockwise from +x.
  float radialStartDegrees() const;

 private:
  float fillAmount_ = 1.f;
};

}  // namespace spruce
