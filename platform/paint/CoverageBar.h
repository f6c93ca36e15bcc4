#pragma once
// A progress bar for a paint layer: it sets a UI image's fill amount from the
// layer's coverage every frame, either the covered share or the uncovered one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace spruce {

class Image;
class PaintLayer;

class CoverageBar : public Behaviour {
 public:
  enum class Direction {
    Painted,    // coverage: rises to 1 as foam goes on, falls to 0 as dirt comes off
    Remaining,  // 1 - coverage: falls to 0 as foam goes on, rises to 1 as dirt comes off
  };

  Ref<PaintLayer> layer;
  // Unset: the Image on this object.
  Ref<Image> image;
  Direction direction = Direction::Painted;

  // The fill amount for the layer's coverage now; 0 without a layer.
  float fill() const;
  // Writes fill() into the image.
  void refresh();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool warned_ = false;
};

// Refreshes every enabled bar once a frame, after the after-frame hooks and
// before drawing, so a bar shows the stamps of its own frame whichever was
// created first, the bar or the tool.
class CoverageBarSystem : public EngineSystem {
 public:
  void onPhase(FramePhase phase, Engine& engine) override;
  void add(CoverageBar& bar) { bars_.push_back(&bar); }
  void remove(CoverageBar& bar) { std::erase(bars_, &bar); }

 private:
  std::vector<CoverageBar*> bars_;
};

}  // namespace spruce
