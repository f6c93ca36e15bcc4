#pragma once
// Something a canvas draws in its element's rect: a colour, and whether it
// catches the pointer.
#include "platform/core/Component.h"

namespace spruce {

class Graphic : public Component {
 public:
  Vec4 color{1.f};  // RGBA, 0..1
  bool raycastTarget = true;

  // A control's state colour (a button's tint), multiplied into the drawn colour.
  void setTint(const Vec4& tint) { tint_ = tint; }
  Vec4 drawColor() const { return color * tint_; }

 protected:
  Graphic() = default;

 private:
  Vec4 tint_{1.f};
};

}  // namespace spruce
