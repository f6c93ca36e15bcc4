#pragma once
// Placement of a UI element inside its parent's rect: anchors pick a region of
// the parent (0..1 on each axis), the pivot is the element's own reference
// point, sizeDelta adds to the anchored region's size and anchoredPosition
// moves the pivot away from its anchor point. Values are in reference pixels
// of the canvas. The object's local scale (x, y) scales the rect about its
// pivot and carries on to the children; its local position and rotation are
// not used by the layout.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace spruce {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  // Set through the setters only, which tell the UI's caches of layout.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchorMin(Vec2 v);
  void setAnchorMax(Vec2 v);
  void setPivot(Vec2 v);
  void setSizeDelta(Vec2 v);
  void setAnchoredPosition(Vec2 v);

  // Fills the parent's rect exactly.
  void stretchToParent();
  // Fixed size, with anchors and pivot at the same point of the parent (0..1 per axis).
  void place(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.f));

  // The element's rect inside a parent rect, in the parent's layout units, before scaling.
  Rect layoutRect(const Rect& parent) const;
  // The element's rect on the screen, in pixels.
  Rect screenRect() const;

 private:
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.f};
  Vec2 anchoredPosition_{0.f};
};

// Maps one element's layout units to screen pixels: screen = offset + scale * local.
struct LayoutFrame {
  Rect rect;  // in the element's own layout units
  Vec2 scale{1.f};
  Vec2 offset{0.f};

  // The frame of a canvas: the whole screen at the canvas's scale factor.
  static LayoutFrame ofCanvas(const Canvas& canvas);
  // The frame of `object` laid out inside this frame. An object without a
  // RectTransform fills its parent.
  LayoutFrame child(const GameObject& object) const;
  // The same, for a caller that has looked up the object's RectTransform (null for none).
  LayoutFrame child(const GameObject& object, const RectTransform* rt) const;
  // The frame of `object`, walking up to the nearest enabled canvas (or the
  // whole screen at scale 1 when there is none).
  static LayoutFrame of(const GameObject& object);

  Vec2 toScreen(Vec2 local) const { return offset + scale * local; }
  Rect screenRect() const { return Rect::fromCorners(toScreen(rect.min), toScreen(rect.max())); }
};

// The screen point at the centre of a UI element; nothing, with the reason in
// `error`, when the object is not under a canvas. Scripted input aims events
// at UI elements with it.
std::optional<Vec2> uiScreenPoint(GameObject& object, std::string& error);

}  // namespace spruce
