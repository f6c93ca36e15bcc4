/*
 * Works out the geometry of partly filled images: the covered rect for linear fills and the
 * starting angle for radial ones.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace spruce {

// NaN is caught first, since its comparisons are all false and a clamp could pass it on.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : clamp01(amount); }

Rect Image::filledRect(const Rect& full) const {
  Rect r = full;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      r.size.x = full.size.x * fillAmount_;
      // With min.x 10, width 200 and amount 0.25, the width becomes 50 and min.x becomes 210 - 50
      // = 160.
      if (fillOrigin == FillOrigin::Right) r.min.x = full.max().x - r.size.x;
      break;
    case FillMethod::Vertical:
      r.size.y = full.size.y * fillAmount_;
      if (fillOrigin == FillOrigin::Top) r.min.y = full.max().y - r.size.y;
      break;
    case FillMethod::None:
    case FillMethod::Radial360:
      break;
  }
  return r;
}

float Image::radialStartDegrees() const {
  switch (fillOrigin) {
    case FillOrigin::Right: return 0.f;
    case FillOrigin::Top: return 90.f;
    case FillOrigin::Left: return 180.f;
    case FillOrigin::Bottom: return 270.f;
  }
  return 270.f;
}

}  // namespace spruce
