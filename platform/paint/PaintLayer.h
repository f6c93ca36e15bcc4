#pragma once
// A layer of dirt, foam, rust... over a mesh, that tools clean off or paint
// on. The CPU owns the coverage mask; the layer mirrors it into a texture that
// the object's renderer draws the look through, growing the texture's dirty
// rectangle by what each stamp changed so only that is uploaded.
//
// Put it on an object with a MeshCollider (tools find the layer by ray casts
// and stamp at the hit's UV) and a MeshRenderer. When enabled, the layer gives
// the renderer its own copy of the first material with the mask and the look
// set. For a layer drawn over another object, make that material transparent
// with a base colour of alpha 0, so only the look shows where coverage is.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/paint/CoverageMask.h"
#include "platform/paint/LayerLook.h"
#include "platform/render/Texture.h"

namespace spruce {

struct StartState {
  enum class Kind {
    Clean,    // nothing covered
    Dirty,    // everything covered
    Smudges,  // soft blobs at places that follow from the seed
  };
  Kind kind = Kind::Dirty;
  std::uint32_t seed = 1;
  int smudgeCount = 12;
};

class PaintLayer : public Component {
 public:
  struct Settings {
    int resolution = 256;  // texels along each side of the mask
    LayerLook look = LayerLook::Dirt;
    StartState start;
    Vec4 tint{1.f};  // multiplies the look's texture
  };

  PaintLayer();
  explicit PaintLayer(Settings settings);

  const CoverageMask& mask() const { return made(); }
  int resolution() const { return resolution_; }
  // Painted texels (coverage at or above CoverageMask::paintedThreshold) over
  // all texels, 0..1. Kept current by every stamp, so this costs nothing.
  float coverage() const { return made().coverage(); }
  std::size_t paintedTexels() const { return made().paintedCount(); }

  // Raises (paint) or lowers (erase) the coverage under a brush at `uv`;
  // returns the texels that changed. An inactive or disabled layer ignores it.
  PixelRect stamp(const Vec2& uv, const Brush& brush);
  // Back to the start state given, which becomes the layer's start state.
  void reset(const StartState& start);
  // Back to the current start state.
  void reset() { reset(start_); }
  const StartState& startState() const { return start_; }

  LayerLook look() const { return look_; }
  void setLook(LayerLook look);
  const Vec4& tint() const { return tint_; }
  void setTint(const Vec4& tint);

  // The mask mirrored for drawing: every channel of a texel holds its coverage.
  const std::shared_ptr<Texture>& maskTexture() const {
    made();
    return maskTexture_;
  }
  const std::shared_ptr<Texture>& lookTexture() const { return lookTexture_; }

 protected:
  void awake() override;
  void onEnable() override;

 private:
  // The mask and its mirror come into being at the start state on first use: a
  // gameplay load builds every level, and the layers of those never shown
  // (most of them) then cost no memory and no start-state painting.
  CoverageMask& made() const;
  // Paints the start state into the mask and mirrors all of it.
  void paintStart() const;
  // Copies the mask into the mirror texture over `area` and marks it changed.
  void mirror(const PixelRect& area) const;
  // Points the renderer's material (its own copy) at the mask and the look.
  void showOnRenderer();

  int resolution_;
  mutable std::optional<CoverageMask> mask_;
  StartState start_;
  LayerLook look_;
  Vec4 tint_;
  mutable std::shared_ptr<Texture> maskTexture_;
  std::shared_ptr<Texture> lookTexture_;
};

}  // namespace spruce
