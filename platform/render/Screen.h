#pragma once
// The screen the game draws to. Cameras fill it whole, so its size is every
// camera's viewport. Pixels have their origin at the bottom-left, y up.
namespace spruce {

class Screen {
 public:
  static int width();
  static int height();
  static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
  // Called by the window when it opens or resizes, and by tests.
  static void setSize(int width, int height);
};

}  // namespace spruce
