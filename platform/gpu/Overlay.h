#pragma once
// The stats overlay (F3 or --overlay): frames per second, frame time, the
// active scene, the level, the time scale and whether input is blocked. The
// level and the input block come from OverlayHooks; unset, they read "-".
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace spruce {

class UiRenderer;

class Overlay {
 public:
  void setVisible(bool visible) { visible_ = visible; }
  void toggle() { visible_ = !visible_; }

  // Once a frame, with the real seconds the frame took.
  void noteFrame(double seconds);
  // The lines shown, top first.
  std::vector<std::string> lines(Engine& engine) const;
  void draw(UiRenderer& ui, Engine& engine, int screenWidth, int screenHeight) const;

 private:
  bool visible_ = false;
  std::deque<double> frames_;  // the last second or so of frame times
  double sum_ = 0.0;
};

}  // namespace spruce
