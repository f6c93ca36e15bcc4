#pragma once
// The game's build list: every scene, at its build index, with its builder.
#include <vector>

#include "platform/core/Scene.h"

namespace spruce {

std::vector<SceneEntry> gameScenes();

}  // namespace spruce
