/*
 * Keeps a UI image's fill in step with a paint layer's coverage. Bars join the engine's
 * CoverageBarSystem when enabled and leave it when disabled, and the system refreshes those on its
 * list in the AfterLateUpdate phase.
 */
#include "platform/paint/CoverageBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/paint/PaintLayer.h"
#include "platform/ui/Image.h"

namespace spruce {

float CoverageBar::fill() const {
  const PaintLayer* l = layer.get();
  if (!l) return 0.f;
  return direction == Direction::Painted ? l->coverage() : 1.f - l->coverage();
}

void CoverageBar::refresh() {
  Image* target = image ? image.get() : gameObject().getComponent<Image>();
  if (!layer || !target) {
    // The flag limits this to one message per bar, as refresh() comes round every frame.
    if (!warned_)
      logWarning("coverage bar '", gameObject().name(), "' shows nothing: it has no ", layer ? "image" : "layer");
    warned_ = true;
    return;
  }
  target->setFillAmount(fill());
}

void CoverageBar::onEnable() { Engine::current().system<CoverageBarSystem>().add(*this); }

void CoverageBar::onDisable() { Engine::current().system<CoverageBarSystem>().remove(*this); }

void CoverageBarSystem::onPhase(FramePhase phase, Engine&) {
  if (phase != FramePhase::AfterLateUpdate) return;
  // add() and remove() change this vector, so nothing refresh() calls may enable or disable a bar.
  for (CoverageBar* bar : bars_) bar->refresh();
}

}  // namespace spruce
