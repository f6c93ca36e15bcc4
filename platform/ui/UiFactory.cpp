/*
 * Builds UI objects in layers: createUiObject() makes the placed object, images and texts add a
 * graphic to it, and buttons and joysticks build on images. Each builder except createUiObject()
 * returns the component it is named for, whose object is reached through gameObject().
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace spruce {

Canvas& createCanvas(std::string name, int sortOrder) {
  // No RectTransform is added, since an enabled canvas takes its frame from the screen.
  GameObject& o = GameObject::create(std::move(name));
  o.setLayer(Layers::ui);
  Canvas& canvas = o.addComponent<Canvas>();
  canvas.setSortOrder(sortOrder);
  return canvas;
}

GameObject& createUiObject(std::string name, Transform& parent) {
  GameObject& o = GameObject::create(std::move(name), &parent);
  o.setLayer(Layers::ui);
  o.addComponent<RectTransform>();
  return o;
}

Image& createImage(std::string name, Transform& parent, const Vec4& color) {
  Image& image = createUiObject(std::move(name), parent).addComponent<Image>();
  image.color = color;
  return image;
}

Text& createText(std::string name, Transform& parent, std::string text) {
  return createUiObject(std::move(name), parent).addComponent<Text>(std::move(text));
}

Button& createButton(std::string name, Transform& parent, const Vec4& color) {
  // An image catches the pointer by default, which makes the button's whole rect hittable.
  return createImage(std::move(name), parent, color).gameObject().addComponent<Button>();
}

Joystick& createJoystick(std::string name, Transform& parent, float diameter) {
  Image& background = createImage(std::move(name), parent);
  // A corner radius of half the side turns the square into a circle: a diameter of 300 gives
  // radius 150, and the handle is 150 wide with radius 75.
  background.cornerRadius = diameter * 0.5f;
  GameObject& o = background.gameObject();
  o.getComponent<RectTransform>()->setSizeDelta(Vec2(diameter));
  Image& handle = createImage("Handle", o.transform());
  handle.cornerRadius = diameter * 0.25f;
  handle.gameObject().getComponent<RectTransform>()->setSizeDelta(Vec2(diameter * 0.5f));
  // Added last, so the handle is already the first child whenever awake() looks for it.
  return o.addComponent<Joystick>();
}

}  // namespace spruce
