#pragma once
// Builders for UI objects. Everything they make sits on the "UI" layer, so
// scene tools can tell the UI apart from other screen-space objects.
#include <string>

#include "platform/math/Math.h"

namespace spruce {

class Button;
class Canvas;
class GameObject;
class Image;
class Joystick;
class Text;
class Transform;

// A root object with a Canvas.
Canvas& createCanvas(std::string name, int sortOrder = 0);
// An object with a RectTransform (centred, 100 x 100) under `parent`.
GameObject& createUiObject(std::string name, Transform& parent);
Image& createImage(std::string name, Transform& parent, const Vec4& color = Vec4(1.f));
Text& createText(std::string name, Transform& parent, std::string text);
// An image that takes clicks.
Button& createButton(std::string name, Transform& parent, const Vec4& color = Vec4(1.f));
// A round background image with a "Handle" image child half its size.
Joystick& createJoystick(std::string name, Transform& parent, float diameter = 300.f);

}  // namespace spruce
