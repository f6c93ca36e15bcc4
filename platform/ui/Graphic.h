#pragma once
// Something a canvas draws in its element's rect: a colour, and whether it
// catches the pointer.
#include "platform/core/Component.h"
#include "platform/ui/UiChanges.h"

namespace spruce {

class Graphic : public Component {
 public:
  Vec4 color{1.f};  // RGBA, 0..1
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool catches) { UiChanges::assign(raycastTarget_, catches); }

  // A control's state colour (a button's tint), multiplied into the drawn colour.
  void setTint(const Vec4& tint) { tint_ = tint; }
  Vec4 drawColor() const { return color * tint_; }

 protected:
  Graphic() = default;

 private:
  Vec4 tint_{1.f};
  bool raycastTarget_ = true;
};

}  // namespace spruce
