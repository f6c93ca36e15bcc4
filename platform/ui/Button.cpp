/*
 * Turns pointer events and hover checks into a button state, a matching look and a click. Handlers
 * change held_ or interactable_, then currentState() derives the state from them and applyState()
 * records and shows it. update() repeats this each frame, because a change of hover makes no call
 * here.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace spruce {

void Button::setInteractable(bool interactable) {
  interactable_ = interactable;
  // Drops a press under way, so enabling the button again before the release does not produce a
  // click.
  if (!interactable) held_ = false;
  applyState(currentState());
}

void Button::onPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  held_ = true;
  applyState(currentState());
}

void Button::onPointerUp(const PointerEvent& e) {
  // Decided before held_ is cleared, and by a hit test at the release point itself.
  const bool click = held_ && interactable_ && pointerOverThis(e.position);
  held_ = false;
  applyState(currentState());
  if (click) onClick_.invoke();
}

void Button::awake() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Button::onEnable() { applyState(currentState()); }

void Button::onDisable() {
  held_ = false;
  applyState(State::Normal);
}

void Button::update() { applyState(currentState()); }

Button::State Button::currentState() const {
  if (!interactable_) return State::Disabled;
  const EventSystem* events = EventSystem::current();
  const bool over = events && events->hoveredObject() == &gameObject();
  if (held_) return over ? State::Pressed : State::Normal;
  // A pointer held down elsewhere passing over the button does not light it.
  return over && !events->pressing() ? State::Highlighted : State::Normal;
}

bool Button::pointerOverThis(Vec2 screenPoint) const {
  const EventSystem* events = EventSystem::current();
  return events && events->uiHandlerAt(screenPoint) == &gameObject();
}

void Button::applyState(State state) {
  state_ = state;
  Graphic* graphic = targetGraphic.get();
  if (!graphic) return;
  switch (transition) {
    case Transition::ColorTint: {
      // Indexed by State, like the sprite table below, so both must follow the enum's order.
      const Vec4 tints[] = {colors.normal, colors.highlighted, colors.pressed, colors.disabled};
      graphic->setTint(tints[static_cast<int>(state)]);
      break;
    }
    case Transition::SpriteSwap:
      if (auto* image = dynamic_cast<Image*>(graphic)) {
        const std::shared_ptr<Sprite> sprites[] = {nullptr, highlightedSprite, pressedSprite, disabledSprite};
        image->overrideSprite = sprites[static_cast<int>(state)];
      }
      break;
    case Transition::None:
      break;
  }
}

}  // namespace spruce
