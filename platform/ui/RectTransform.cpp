/*
 * Computes where UI elements lie, first as rects in layout units and then as screen pixels.
 * layoutRect() places one element in its parent's rect, and LayoutFrame carries the scale and
 * offset down the tree. A frame can be built step by step from a canvas with child(), or for a
 * single object with of(), which climbs to its canvas first. Setters report changes through
 * UiChanges, and writing an equal value reports none.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiChanges.h"

namespace spruce {

void RectTransform::setAnchorMin(Vec2 v) { UiChanges::assign(anchorMin_, v); }
void RectTransform::setAnchorMax(Vec2 v) { UiChanges::assign(anchorMax_, v); }
void RectTransform::setPivot(Vec2 v) { UiChanges::assign(pivot_, v); }
void RectTransform::setSizeDelta(Vec2 v) { UiChanges::assign(sizeDelta_, v); }
void RectTransform::setAnchoredPosition(Vec2 v) { UiChanges::assign(anchoredPosition_, v); }

// The pivot is left alone: with no size delta and no offset it cancels out of layoutRect().
void RectTransform::stretchToParent() {
  setAnchorMin(Vec2(0.f));
  setAnchorMax(Vec2(1.f));
  setSizeDelta(Vec2(0.f));
  setAnchoredPosition(Vec2(0.f));
}

// Anchor (1, 1), size (100, 40) and position (-10, -10) in a 1920 x 1080 parent give a rect from
// (1810, 1030) to (1910, 1070), 10 units in from the top right corner.
void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position) {
  setAnchorMin(anchor);
  setAnchorMax(anchor);
  setPivot(anchor);
  setSizeDelta(size);
  setAnchoredPosition(position);
}

Rect RectTransform::layoutRect(const Rect& parent) const {
  const Vec2 anchorLo = parent.min + anchorMin_ * parent.size;
  const Vec2 anchorHi = parent.min + anchorMax_ * parent.size;
  // Stretched anchors make sizeDelta a margin: in a parent 400 wide, anchors 0 to 1 with a delta
  // of -20 give a width of 380, and a centred pivot puts the left edge at 10.
  const Vec2 size = (anchorHi - anchorLo) + sizeDelta_;
  const Vec2 pivotPoint = anchorLo + (anchorHi - anchorLo) * pivot_ + anchoredPosition_;
  return {pivotPoint - pivot_ * size, size};
}

Rect RectTransform::screenRect() const { return LayoutFrame::of(gameObject()).screenRect(); }

LayoutFrame LayoutFrame::ofCanvas(const Canvas& canvas) {
  const float s = canvas.scaleFactor();
  const Rect screen = Canvas::screenRect();
  // At a factor of 2, a screen 1920 pixels wide is 960 units wide, and the scale of 2 maps it back
  // to 1920.
  return {{Vec2(0.f), screen.size / s}, Vec2(s), Vec2(0.f)};
}

LayoutFrame LayoutFrame::child(const GameObject& object) const {
  return child(object, object.getComponent<RectTransform>());
}

LayoutFrame LayoutFrame::child(const GameObject& object, const RectTransform* rt) const {
  const Rect r = rt ? rt->layoutRect(rect) : rect;
  const Vec2 pivot = rt ? rt->pivot() : Vec2(0.5f);
  const Vec2 pivotPoint = r.min + pivot * r.size;
  const Vec3& ls = object.transform().localScale();
  const Vec2 s(ls.x, ls.y);
  // Scaling about the pivot: the pivot stays where the layout put it.
  return {r, scale * s, offset + scale * pivotPoint * (Vec2(1.f) - s)};
}

LayoutFrame LayoutFrame::of(const GameObject& object) {
  // A disabled canvas does not end the climb; its object is laid out like any other child.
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
