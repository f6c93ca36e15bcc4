#pragma once
// What the click-bar levels take from the gameplay screen: its canvas (for
// their own controls) and the fill of its click bar ("CustomBar"), emptied,
// since a bar starts full.
namespace spruce {

class GameObject;
class Image;
class Transform;

namespace clickbar {

// The gameplay screen's canvas, or null (logged) when the screen has none.
Transform* screenCanvas(const char* level);
// The named bar of the gameplay screen (a hidden one too), or null (logged).
GameObject* screenBar(const char* level, const char* bar);
// The fill image under the named bar of the gameplay screen, or null (logged).
Image* barFill(const char* level, const char* bar);
// The click bar's fill, emptied.
Image* emptyClickBar(const char* level);

}  // namespace clickbar
}  // namespace spruce
