#pragma once
// Routes the primary pointer to UI elements first, then to the scene. A
// pointer down goes to the topmost UI element under the pointer or, when no
// UI element is there, to the object of the first collider under it (see
// colliderObjectAt). Drag (each frame the held pointer moves) and up go to
// the object that took the down, wherever the pointer is by then.
//
// Which object of a UI element takes its events: the hit graphic's object or
// the first of its ancestors, up to and including its canvas's object, that
// has a live behaviour. A hit element with no such object still shields the
// scene: the down goes nowhere.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiSystem.h"

namespace spruce {

class Input;

class EventSystem : public EngineSystem {
 public:
  // Makes sure the input system exists first, so it samples before this runs.
  EventSystem();
  // The engine's event system, or null when none was made.
  static EventSystem* current();

  void onPhase(FramePhase phase, Engine& engine) override;

  // The pointer-catching UI elements under a screen point, topmost first.
  std::vector<UiHit> raycastUi(Vec2 screenPoint) const;
  // Whether a pointer-catching UI element is under the primary pointer now.
  bool isPointerOverUi() const;
  // The object a pointer down at this point would go to, counting UI only.
  GameObject* uiHandlerAt(Vec2 screenPoint) const;
  // The UI object under the primary pointer when this frame's input was routed.
  GameObject* hoveredObject() const { return hovered_.get(); }
  // The object that took the current pointer down, while it lasts.
  GameObject* pressedObject() const { return pressed_.get(); }
  // Whether the primary pointer is down, whatever took it.
  bool pressing() const { return pressing_; }
  // How many input phases have looked for the hovered object; a frame in
  // which neither the pointer nor the UI changed keeps the last one.
  unsigned long hoverPasses() const { return hoverPasses_; }

 private:
  void updateHover(Vec2 position);
  void press(Engine& engine, Vec2 position);
  void drag(Vec2 position);
  void release(Vec2 position);
  PointerEvent event(Vec2 position) const;

  Input& input_;
  UiSystem& ui_;
  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
  bool pressing_ = false;
  Vec2 pressPosition_{0.f};
  Vec2 lastPosition_{0.f};
  Vec2 hoverPosition_{0.f};
  unsigned long hoverUiVersion_ = 0;
  unsigned long hoverPasses_ = 0;
};

}  // namespace spruce
