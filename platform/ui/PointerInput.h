#pragma once
// What the primary pointer did this frame, and what it points at in the scene.
#include <vector>

#include "platform/math/Math.h"

namespace spruce {

class Engine;
class GameObject;
class Input;

enum class PointerStep { Press, Hold, Release };

// This frame's steps in the order they happened: a press and a release in one
// frame come as press then release, unless the button is still held, in which
// case an earlier press ended and a new one began. A frame with the button
// held and no change is one hold step.
std::vector<PointerStep> pointerSteps(const Input& input);

// The object of the first collider (triggers included) that the main camera's
// ray through the screen point hits on every layer but "Ignore Raycast"; null
// without a main camera, a physics world or a hit.
GameObject* colliderObjectAt(Engine& engine, Vec2 screenPoint);

}  // namespace spruce
