#pragma once
// The gameplay scene (build index 2): every level of the roster under its own
// root, the gameplay controller with the level texts, the progress bars, the
// settings popup, the completion effects and panel, the "loading ad" notice
// and the black cover.
namespace spruce {

class Scene;

void buildGameplay(Scene& scene);

}  // namespace spruce
