#pragma once
// Which opaque meshes of the first camera's view have stayed as they were, and
// what the copy of them kept earlier shows. A casual level's room and
// furniture sit still under a still camera for most of its frames; on a
// software rasterizer shading them is most of a frame, and copying them back
// from a kept colour and depth costs a fraction of that. Whatever moves or
// changes its look is drawn over the copy as usual, and being drawn with the
// depth they left, it hides and is hidden as before. A mesh of the copy that
// moves is taken out of it by drawing the copy again where the mesh was; one
// that comes to rest is drawn into it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace spruce {

// Everything a mesh's opaque drawing depends on. Holding the mesh and the
// textures keeps them alive, so an equal look is the same mesh and pictures,
// never new ones that happen to sit at a freed address.
struct StillLook {
  // A paint layer drawn in the mesh's pass.
  struct Layer {
    Vec4 color{1.f};
    std::shared_ptr<Texture> mask, look;
    std::uint64_t maskVersion = 0, lookVersion = 0;
    bool operator==(const Layer&) const = default;
  };
  std::shared_ptr<Mesh> mesh;  // the one drawn: the renderer's, or a coarser stand-in
  std::uint64_t meshVersion = 0;
  std::uint64_t blendVersion = 0;  // a skinned mesh's bent shape
  Bounds bounds;  // the mesh's, at this version: where it may draw
  Mat4 model{1.f};
  unsigned features = 0;  // the mesh program's
  Vec4 color{1.f};
  std::shared_ptr<Texture> texture;
  std::uint64_t textureVersion = 0;
  Layer layer, lowerLayer;
  bool doubleSided = false;
  bool operator==(const StillLook&) const = default;
};

// The view the meshes are drawn in, and the frame they start from.
struct StillView {
  Mat4 viewProjection{1.f};
  Vec3 cameraPosition{0.f};
  Vec4 background{0.f};
  int width = 0, height = 0;
  bool operator==(const StillView&) const = default;
};

// What a frame does with the kept copy.
enum class StillPlan {
  DrawAll,  // nothing is still: clear and draw everything
  Restore,  // start from the copy, mend it where meshes left it, add the meshes that stopped, draw the rest
  Capture,  // clear, draw the still meshes, keep them as the copy, then the rest
};

class StillLayer {
 public:
  // Frames a mesh and the view must stay unchanged before the mesh counts as
  // still: a sixth of a second, so that something pausing in its motion does
  // not go into the copy and out again at once.
  static constexpr int kSteadyFrames = 10;

  // Starts a frame's view.
  void beginFrame(const StillView& view);
  // Notes what a renderer draws this frame; whether it counts as still.
  bool still(const void* renderer, StillLook look);
  // Ends the frame's notes, forgetting renderers it did not draw, and plans
  // the frame: the copy is restored while it was made in this view.
  StillPlan endFrame();
  // Whether the view is as it was the frame before.
  bool viewSteady() const { return viewSteadyFrames_ > 0; }
  // Whether the copy shows a renderer as it looks now.
  bool inCopy(const void* renderer) const;
  // With a restored copy: how the meshes it shows that have moved, changed
  // or gone looked when they went into it. Where they were, it must be mended.
  const std::vector<StillLook>& left() const { return left_; }
  // The copy now holds this frame's still meshes, as they look now.
  void kept();
  // There is no copy (it was never made, or its target changed).
  void forget() { keptValid_ = false; }

 private:
  struct Track {
    StillLook look;
    int steadyFrames = 0;
    std::uint64_t frame = 0;
  };
  std::unordered_map<const void*, Track> tracks_;
  std::uint64_t frame_ = 0;
  StillView view_;
  int viewSteadyFrames_ = 0;
  std::vector<const void*> stillNow_;
  std::unordered_map<const void*, StillLook> kept_;  // what the copy shows, by renderer
  std::vector<StillLook> left_;
  StillView keptView_;
  bool keptValid_ = false;
};

}  // namespace spruce
