/*
 * Keeps a list of arrangements per canvas and reruns it when the screen changes between portrait
 * and landscape. placeBoth and placeAt feed that list, so callers state both spots once and need
 * not watch the screen.
 */
#include "content/screens/Orientation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace spruce {

// A square screen counts as landscape.
bool screenIsPortrait() { return Screen::height() > Screen::width(); }

void OrientationLayout::add(std::function<void(bool portrait)> arrange) {
  portrait_ = screenIsPortrait();
  arrange(portrait_);
  arrangements_.push_back(std::move(arrange));
}

void OrientationLayout::update() {
  if (screenIsPortrait() == portrait_) return;
  portrait_ = !portrait_;
  // Runs in the order added, so the last arrangement for an element wins. An arrangement must not
  // add to the same layout, as growing the vector would invalidate this loop.
  for (const auto& arrange : arrangements_) arrange(portrait_);
}

OrientationLayout& orientationLayout(GameObject& element) {
  Canvas* canvas = element.getComponentInParent<Canvas>();
  GameObject& root = canvas ? canvas->gameObject() : element;
  // One layout is shared per canvas, so an element must already be under its canvas when it is
  // placed.
  if (auto* layout = root.getComponent<OrientationLayout>()) return *layout;
  return root.addComponent<OrientationLayout>();
}

GameObject& placeBoth(GameObject& element, const Spot& landscape, const Spot& portrait) {
  RectTransform* rect = element.getComponent<RectTransform>();
  if (!rect) {
    logWarning(element.name(), " is no UI element; left where it is");
    return element;
  }
  orientationLayout(element).add([r = Ref<RectTransform>(rect), landscape, portrait](bool turned) {
    // The layout can outlive the element. Elements in a hidden popup are still placed, because the
    // layout sits on the canvas.
    if (!r) return;
    const Spot& s = turned ? portrait : landscape;
    r->place(s.anchor, s.size, s.offset);
    r->setPivot(Vec2(0.5f));  // centred on its anchor, so neighbours spaced by anchors never overlap
  });
  return element;
}

GameObject& placeAt(GameObject& element, const Spot& spot) { return placeBoth(element, spot, spot); }

}  // namespace spruce
