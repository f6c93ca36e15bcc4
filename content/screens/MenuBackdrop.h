#pragma once
// The main menu's 3D backdrop: a tiled floor and the hero, a smiling washing
// machine with eyes that blink, tilting with pointer motion; the camera glides
// between two viewpoints at each press. In landscape the machine stands right of
// the title and buttons, in portrait between the title and the Play button.
namespace spruce {

class GameObject;
class Transform;

// Builds the backdrop around `camera`; `canvas` carries the layout that moves
// the machine when the screen turns.
void buildMenuBackdrop(GameObject& camera, Transform& canvas);

}  // namespace spruce
