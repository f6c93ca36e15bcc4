/*
 * Turns pointer positions over the background into a stick value and moves the handle to match.
 * Down and drag events both go through follow(), while up and disabling reset the value to zero.
 * The value is measured in screen pixels relative to the background's size, so the canvas scale
 * cancels out.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace spruce {
void Joystick::onPointerDown(const PointerEvent& e) { follow(e.position); }

void Joystick::onDrag(const PointerEvent& e) { follow(e.position); }

void Joystick::onPointerUp(const PointerEvent&) { setValue(Vec2(0.f)); }

void Joystick::awake() {
  // A handle set beforehand is kept.
  if (handle || transform().childCount() == 0) return;
  handle = transform().child(0)->gameObject().getComponent<RectTransform>();
}

void Joystick::onDisable() { setValue(Vec2(0.f)); }

void Joystick::follow(Vec2 screenPoint) {
  const Rect area = LayoutFrame::of(gameObject()).screenRect();
  const Vec2 radius = area.size * 0.5f;
  // An area without width or height would mean dividing by zero; the last value stays.
  if (radius.x <= 0.f || radius.y <= 0.f) return;
  Vec2 v = (screenPoint - area.center()) / radius;
  if (const float length = glm::length(v); length > 1.f) v /= length;
  // Snapping comes after the limit to length 1: a full diagonal of (0.707, 0.707) snapped on both
  // axes becomes (1, 1).
  if (snapX) v.x = std::round(v.x);
  if (snapY) v.y = std::round(v.y);
  setValue(v);
}

void Joystick::setValue(Vec2 value) {
  value_ = value;
  RectTransform* h = handle.get();
  if (!h) return;
  // The handle moves in the background's layout units: half its size per unit of value.
  const Rect local = LayoutFrame::of(gameObject()).rect;
  h->setAnchoredPosition(value * local.size * 0.5f);
}

}  // namespace spruce
