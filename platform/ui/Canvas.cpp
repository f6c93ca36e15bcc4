/*
 * Registers enabled canvases with the UI system and derives their scale from the screen size
 * against a reference resolution.
 */
#include "platform/ui/Canvas.h"

#include <cassert>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"

namespace spruce {

float Canvas::scaleFactor() const {
  return scaleFactorFor(screenRect().size, referenceResolution_, matchWidthOrHeight_);
}

float Canvas::scaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  assert(reference.x > 0.f && reference.y > 0.f && "reference resolution must be positive");
  // An empty screen has no finite logarithm, so it gets scale 1.
  if (screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  // Log space, so that a screen twice as wide and half as tall keeps scale 1 at match 0.5.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float m = clamp01(match);
  // A 1600x600 screen against 800x600 has logs 1 and 0: match 0 gives 2, match 1 gives 1, and 0.5
  // gives about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

Rect Canvas::screenRect() {
  return {Vec2(0.f), Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
}

void Canvas::onEnable() { Engine::current().system<UiSystem>().addCanvas(*this); }

void Canvas::onDisable() { Engine::current().system<UiSystem>().removeCanvas(*this); }

}  // namespace spruce
