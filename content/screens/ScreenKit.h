#pragma once
// What every screen is built from: the main camera, the sound manager with
// its channels and clips, a canvas, placed UI elements with labels, and the
// settings popup with its button.
#include <functional>
#include <string>

#include "content/screens/Skin.h"
#include "platform/math/Math.h"

namespace spruce {

class Button;
class Canvas;
class GameObject;
class Image;
class SettingPopup;
class SoundManager;
class Text;
class Transform;

// A camera tagged "MainCamera" at a world pose.
GameObject& createMainCamera(const Vec3& position, const Vec3& eulerDegrees);
// The scene's sound manager: the effect channel, three repeating loop
// channels, and every clip the game has.
SoundManager& createSoundManager();
// The screen's root canvas, named "Canvas", so scripted input can aim at "Canvas/...".
Canvas& createScreenCanvas(int sortOrder = 0);

// Places a UI element: `size` reference pixels at `anchor` (0..1 of its parent), moved by `offset`.
GameObject& place(GameObject& element, Vec2 anchor, Vec2 size, Vec2 offset = Vec2(0.f));
// A plain coloured rectangle.
Image& createPanel(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, const Vec4& color);
Text& createLabel(const std::string& name, Transform& parent, const std::string& text, Vec2 anchor, Vec2 size,
                  float fontSize = 48.f);
// A button with a centred "Label" child.
Button& createLabelledButton(const std::string& name, Transform& parent, const std::string& text, Vec2 anchor,
                             Vec2 size, const Vec4& color = skin::kButton);
void onClick(Button& button, std::function<void()> action);
// Centres two buttons of the same parent side by side at height `anchorY`
// (0..1 of the parent), `gap` reference pixels apart, keeping their sizes.
void placePair(Button& left, Button& right, float anchorY, float gap = 60.f);
// A popup: a shade over the whole screen, holding an opaque box (its first
// child, "Box") with a message in its upper part. Starts hidden.
GameObject& createPopup(const std::string& name, Transform& canvas, const std::string& message,
                        Vec2 boxSize = {900.f, 520.f});
// A bar: a dark back with a horizontally filling "Fill" image; returns the fill.
Image& createFillBar(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, const Vec4& color);

// The settings button ("Settingbtn") and its popup on `canvas`; the popup's
// behaviour sits on an object of its own.
SettingPopup& createSettingsPopup(Transform& canvas);

}  // namespace spruce
