/*
 * Finds the gameplay screen's controls in steps, each function building on the one before. Each
 * step logs its own failure and returns null, so a missing canvas makes emptyClickBar log three
 * errors.
 */
#include "content/levels/ClickBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace spruce::clickbar {

Transform* screenCanvas(const char* level) {
  GameObject* canvas = GameObject::find("Canvas");
  if (!canvas) logError(level, ": the gameplay screen has no Canvas for the level's controls");
  return canvas ? &canvas->transform() : nullptr;
}

// Compares only the canvas's direct children; the first with the name wins.
GameObject* screenBar(const char* level, const char* bar) {
  // The bars other than the progress bar start hidden, out of reach of a search by name.
  if (Transform* canvas = screenCanvas(level))
    for (Transform* child : canvas->children())
      if (child->gameObject().name() == bar) return &child->gameObject();
  logError(level, ": the gameplay screen has no ", bar);
  return nullptr;
}

Image* barFill(const char* level, const char* bar) {
  GameObject* back = screenBar(level, bar);
  // The fill must be the bar's first child; the count is tested before child(0) is read.
  Image* fill = back && back->transform().childCount() > 0
                    ? back->transform().child(0)->gameObject().getComponent<Image>()
                    : nullptr;
  if (!fill) logError(level, ": the gameplay screen has no ", bar, " with a fill image");
  return fill;
}

Image* emptyClickBar(const char* level) {
  Image* fill = barFill(level, "CustomBar");
  // A null fill is passed on, so callers must test the result.
  if (fill) fill->setFillAmount(0.f);
  return fill;
}

}  // namespace spruce::clickbar
