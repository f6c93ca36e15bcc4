#pragma once
// Keeps the live canvases and walks them in draw order: canvases by sort
// order then creation, inside a canvas parents before children and later
// siblings above earlier ones. Inactive objects and disabled graphics neither
// draw nor catch the pointer. An enabled canvas below another canvas is a root
// of its own, with its own sort order.
//
// The walk's result is kept until something it depends on changes: the shape
// of a live canvas's subtree (Transform::treeVersion), a UI value (UiChanges)
// or the screen size. So rendering, hover and the many pointer queries of a
// frame share one walk, changes in the 3D scene cost the UI nothing, and a
// control that appears or moves is in the very next query.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace spruce {

class Canvas;
class GameObject;

// Where a graphic is drawn. What it looks like (colour, sprite, fill, text)
// is read from the graphic when it is drawn.
struct UiDrawItem {
  const Graphic* graphic = nullptr;  // an Image or a Text
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;               // screen pixels
  Vec2 scale{1.f};         // screen pixels per reference pixel (font size, corner radius)

  // The graphic's colour with its control's tint.
  Vec4 color() const { return graphic->drawColor(); }
};

struct UiHit {
  GameObject* object = nullptr;  // the hit graphic's object; its layer tells UI from scenery
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;
};

class UiSystem : public EngineSystem {
 public:
  void onPhase(FramePhase, Engine&) override {}

  // Every visible graphic, bottom first. Valid until the next UI query
  // after a change to the scene or the UI.
  const std::vector<UiDrawItem>& drawList() const;
  // The pointer-catching graphics under a screen point, topmost first.
  std::vector<UiHit> raycast(Vec2 screenPoint) const;
  // Live canvases in draw order.
  std::vector<Canvas*> canvases() const;

  // Changes whenever the draw list does, and with it what is under any point
  // and which object takes its events. The count of walks made so far.
  unsigned long version() const;

 private:
  friend class Canvas;
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  // Whether the kept list was walked from what the UI is now.
  bool upToDate() const;

  std::vector<Canvas*> canvases_;  // live ones, in the order they were enabled
  mutable std::vector<UiDrawItem> items_;
  mutable unsigned long builds_ = 0;
  // What the kept list was walked from: the tree versions of canvases_ (in
  // their order), the UI change count and the screen size.
  mutable std::vector<unsigned long> builtTrees_;
  mutable unsigned long builtUiChanges_ = 0;
  mutable int builtWidth_ = 0, builtHeight_ = 0;
};

}  // namespace spruce
