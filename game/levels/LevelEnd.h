#pragma once
// How the slimy keyboard and the sticker laptop end: the level's camera
// rig pulls back to the same closing view, then the level is complete.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace spruce {

// Tweens `cam`'s local position to the closing view over 1 s, linear, then
// calls ShowLevelComplete on the gameplay controller (at once without a rig).
void moveCameraThenComplete(const Ref<GameObject>& cam);

}  // namespace spruce
