#pragma once
// A clickable control. A click is a pointer down and a pointer up both on this
// button while it is interactable. Its look follows its state: normal,
// highlighted (pointer over it, not held down elsewhere), pressed (held down
// on it and still over it) or disabled (not interactable), by tinting its
// target graphic or by swapping the target image's sprite.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"

namespace spruce {

class Graphic;
class Sprite;

class Button : public Behaviour {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  enum class Transition { None, ColorTint, SpriteSwap };

  struct Colors {
    Vec4 normal{1.f};
    Vec4 highlighted{0.96f, 0.96f, 0.96f, 1.f};
    Vec4 pressed{0.78f, 0.78f, 0.78f, 1.f};
    Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  Transition transition = Transition::ColorTint;
  Colors colors;
  // Sprite swap: the target image shows these in their states, its own sprite otherwise.
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;
  // Drawn in the state's look; defaults to the first graphic on the button's object.
  Ref<Graphic> targetGraphic;

  UiEvent& onClick() { return onClick_; }

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  State state() const { return state_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  State currentState() const;
  bool pointerOverThis(Vec2 screenPoint) const;
  void applyState(State state);

  UiEvent onClick_;
  bool interactable_ = true;
  bool held_ = false;
  State state_ = State::Normal;
};

}  // namespace spruce
