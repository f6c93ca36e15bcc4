#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace spruce {

void RectTransform::stretchToParent() {
  anchorMin = Vec2(0.f);
  anchorMax = Vec2(1.f);
  sizeDelta = Vec2(0.f);
  anchoredPosition = Vec2(0.f);
}

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

Rect RectTransform::layoutRect(const Rect& parent) const {
  const Vec2 anchorLo = parent.min + anchorMin * parent.size;
  const Vec2 anchorHi = parent.min + anchorMax * parent.size;
  const Vec2 size = (anchorHi - anchorLo) + sizeDelta;
  const Vec2 pivotPoint = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  return {pivotPoint - pivot * size, size};
}

Rect RectTransform::screenRect() const { return LayoutFrame::of(gameObject()).screenRect(); }

LayoutFrame LayoutFrame::ofCanvas(const Canvas& canvas) {
  const float s = canvas.scaleFactor();
  const Rect screen = Canvas::screenRect();
  return {{Vec2(0.f), screen.size / s}, Vec2(s), Vec2(0.f)};
}

LayoutFrame LayoutFrame::child(const GameObject& object) const {
  return child(object, object.getComponent<RectTransform>());
}

LayoutFrame LayoutFrame::child(const GameObject& object, const RectTransform* rt) const {
  const Rect r = rt ? rt->layoutRect(rect) : rect;
  const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
  const Vec2 pivotPoint = r.min + pivot * r.size;
  const Vec3& ls = object.transform().localScale();
  const Vec2 s(ls.x, ls.y);
  // Scaling about the pivot: the pivot stays where the layout put it.
  return {r, scale * s, offset + scale * pivotPoint * (Vec2(1.f) - s)};
}

LayoutFrame LayoutFrame::of(const GameObject& object) {
  if (const auto* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) return ofCanvas(*canvas);
  const Transform* parent = object.transform().parent();
  const LayoutFrame outer = parent ? of(parent->gameObject()) : LayoutFrame{Canvas::screenRect(), Vec2(1.f), Vec2(0.f)};
  return outer.child(object);
}

std::optional<Vec2> uiScreenPoint(GameObject& object, std::string& error) {
  if (!object.getComponentInParent<Canvas>()) {
    error = object.name() + " is not under a canvas";
    return std::nullopt;
  }
  return LayoutFrame::of(object).screenRect().center();
}

}  // namespace spruce
