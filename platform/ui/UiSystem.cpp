/*
 * Flattens the live canvases into one list of graphics with their screen rects, ordered from back
 * to front. The list is cached, and drawList() rebuilds it when upToDate() finds that a canvas
 * tree, a UI value or the screen size has changed. Raycasts read the same list backwards, so what
 * is hit agrees with what is drawn on top. Const methods may rebuild the list, so references into
 * it hold only until the next rebuild.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChanges.h"

namespace spruce {
namespace {

// What the walk needs of an object's components, found in one pass over them.
struct UiParts {
  bool startsCanvas = false;  // an enabled canvas: a tree of its own; a disabled one is laid out in its parent's
  const RectTransform* rect = nullptr;
};

// Takes the first RectTransform and the first canvas that are not destroyed, saving collect()
// separate lookups for each child.
UiParts partsOf(const GameObject& object) {
  UiParts parts;
  bool canvasSeen = false;  // the first canvas decides, as getComponent<Canvas> would
  for (const auto& component : object.components()) {
    if (component->isDestroyed()) continue;
    if (!parts.rect)
      if (const auto* rt = dynamic_cast<const RectTransform*>(component.get())) {
        parts.rect = rt;
        continue;
      }
    if (canvasSeen) continue;
    if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
      canvasSeen = true;
      parts.startsCanvas = canvas->enabled();
    }
  }
  return parts;
}

// Called for active objects only: hidden panels cost nothing to walk past, not even their layout.
void collect(GameObject& object, const LayoutFrame& frame, const Canvas& canvas, std::vector<UiDrawItem>& out) {
  const Rect rect = frame.screenRect();
  // An object's own graphics are added before its children are visited, so children draw over
  // their parent and later siblings over earlier ones.
  for (const auto& component : object.components()) {
    auto* g = dynamic_cast<Graphic*>(component.get());
    if (g && !g->isDestroyed() && g->isActiveAndEnabled())
      out.push_back({g, &object, &canvas, rect, glm::abs(frame.scale)});
  }
  for (Transform* child : object.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeInHierarchy()) continue;
    const UiParts parts = partsOf(c);
    // A nested enabled canvas is left to the loop in drawList(), which gives it its own sort order
    // and frame; walking it here too would list its graphics twice.
    if (!parts.startsCanvas) collect(c, frame.child(c, parts.rect), canvas, out);
  }
}

}  // namespace

std::vector<Canvas*> UiSystem::canvases() const {
  // Sorts a copy, because upToDate() matches canvases_ to builtTrees_ by index and relies on the
  // stored order.
  std::vector<Canvas*> live = canvases_;
  std::stable_sort(live.begin(), live.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
    return a->gameObject().serial() < b->gameObject().serial();
  });
  return live;
}

bool UiSystem::upToDate() const {
  // The size comparison must come before the loop below, which indexes both vectors together.
  // Swapping one canvas for another keeps the size equal, but adding and removing both raise the
  // change count.
  if (builds_ == 0 || builtUiChanges_ != UiChanges::count() || builtWidth_ != Screen::width() ||
      builtHeight_ != Screen::height() || builtTrees_.size() != canvases_.size())
    return false;
  for (std::size_t i = 0; i < canvases_.size(); ++i)
    if (builtTrees_[i] != canvases_[i]->transform().treeVersion()) return false;
  return true;
}

const std::vector<UiDrawItem>& UiSystem::drawList() const {
  // Repeated calls with nothing changed cost only the comparisons and return the same items.
  if (upToDate()) return items_;
  items_.clear();
  for (Canvas* canvas : canvases())
    if (canvas->gameObject().activeInHierarchy())
      collect(canvas->gameObject(), LayoutFrame::ofCanvas(*canvas), *canvas, items_);
  builtTrees_.clear();
  // Versions are recorded for inactive canvases too, although they add no items, so the entries
  // stay aligned with canvases_.
  for (const Canvas* canvas : canvases_) builtTrees_.push_back(canvas->transform().treeVersion());
  builtUiChanges_ = UiChanges::count();
  builtWidth_ = Screen::width();
  builtHeight_ = Screen::height();
  ++builds_;
  return items_;
}

unsigned long UiSystem::version() const {
  // Brings the list up to date before reading the counter, so a pending change shows up in the
  // returned number. Two equal results mean that no rebuild took place between them.
  drawList();
  return builds_;
}

std::vector<UiHit> UiSystem::raycast(Vec2 screenPoint) const {
  std::vector<UiHit> hits;
  const auto& items = drawList();
  // The last item drawn is on top, so the reverse walk yields hits topmost first. Graphics that
  // let the pointer through are skipped and do not hide those below.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->graphic->raycastTarget() && it->rect.contains(screenPoint))
      hits.push_back({it->object, it->graphic, it->canvas, it->rect});
  return hits;
}

void UiSystem::addCanvas(Canvas& canvas) {
  // A canvas added twice is stored once; a duplicate would put its graphics in the list twice.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  UiChanges::note();
}

void UiSystem::removeCanvas(Canvas& canvas) {
  // Does nothing for a canvas that is not stored, though the change is still noted and causes a
  // rebuild.
  std::erase(canvases_, &canvas);
  UiChanges::note();
}

}  // namespace spruce
