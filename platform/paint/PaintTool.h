#pragma once
// A tool that paints or cleans paint layers with its tip. While in use, every
// frame it looks at its tip through the main camera: the ray through the tip's
// screen point finds the layer under it and the UV to stamp at. Between the
// last frame's tip and this one it casts extra rays, halving the gap on screen
// until neighbouring stamps on a layer are at most half the brush radius apart
// in UV (and a layer's edge is found to the pixel), so a fast stroke leaves no
// holes, even across a surface seen at a slant.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/paint/CoverageMask.h"

namespace spruce {

class Camera;
class PaintLayer;

class PaintTool : public Behaviour {
 public:
  Brush brush;
  // The tip is tipOffset in the tip object's space, or in the tool's own
  // space when there is no tip object.
  Ref<GameObject> tip;
  Vec3 tipOffset{0.f};
  // Whether the tool is working this frame; unset: while the primary pointer is held.
  std::function<bool()> inUse;
  // The layers it may touch; empty: any.
  std::vector<Ref<PaintLayer>> targets;
  // Colliders the tip's rays consider.
  std::uint32_t raycastMask = Layers::defaultRaycastMask;

  Vec3 tipPosition() const;

  // After update so that drags and tweens have moved the tool this frame.
  void lateUpdate() override;

 protected:
  void onDisable() override;

 private:
  // Where one ray through a screen point lands: the nearest layer the tool
  // may touch, or none.
  struct Sample {
    Vec2 screen{0.f};
    PaintLayer* layer = nullptr;
    Vec2 uv{0.f};
  };
  Sample cast(const Camera& camera, const Vec2& screen) const;
  bool mayTouch(const PaintLayer& layer) const;
  // Stamps at samples between `from` (stamped already) and `to` (stamped
  // last), halving the gap until neighbours are close enough.
  void fill(const Camera& camera, const Sample& from, const Sample& to, int depth);
  // Whether no ray is needed between two samples; notes the layer's screen scale on the way.
  bool closeEnough(const Sample& a, const Sample& b);
  void stampAt(const Sample& s) const;

  // The tip's world position at the last stamp of the stroke going on.
  std::optional<Vec3> lastTip_;
  // Screen pixels per UV unit last seen on a layer; paces the search for a
  // layer between two rays that both missed.
  float pixelsPerUv_ = 0.f;
  bool warnedNoCamera_ = false;
};

}  // namespace spruce
