#pragma once
// Keeps the live canvases and walks them in draw order: canvases by sort
// order then creation, inside a canvas parents before children and later
// siblings above earlier ones. Inactive objects and disabled graphics neither
// draw nor catch the pointer. An enabled canvas below another canvas is a root
// of its own, with its own sort order.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Rect.h"

namespace spruce {

class Canvas;
class Graphic;
class GameObject;

struct UiDrawItem {
  const Graphic* graphic = nullptr;  // an Image or a Text
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  Rect rect;               // screen pixels
  Vec2 scale{1.f};         // screen pixels per reference pixel (font size, corner radius)
  Vec4 color{1.f};         // the graphic's colour with its control's tint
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

  // Every visible graphic, bottom first.
  std::vector<UiDrawItem> drawList() const;
  // The pointer-catching graphics under a screen point, topmost first.
  std::vector<UiHit> raycast(Vec2 screenPoint) const;
  // Live canvases in draw order.
  std::vector<Canvas*> canvases() const;

 private:
  friend class Canvas;
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  std::vector<Canvas*> canvases_;  // live ones, in the order they were enabled
};

}  // namespace spruce
