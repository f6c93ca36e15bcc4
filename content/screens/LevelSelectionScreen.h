#pragma once
// The level-selection screen (build index 1): one button per level with its
// highlight and lock overlay, back, the unlock offer, and the avatar panel
// with a bonus avatar unlocked by a rewarded ad.
namespace spruce {

class Scene;

void buildLevelSelection(Scene& scene);

}  // namespace spruce
