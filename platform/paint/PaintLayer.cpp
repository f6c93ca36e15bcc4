/*
 * Ties a coverage mask to the texture and material that show it. made() creates the mask and its
 * mirror on first use; stamps and resets then change the mask first and copy the affected texels
 * across through mirror(). showOnRenderer() puts the mirror, look and tint on the renderer's
 * material, and runs on enabling and on each look or tint change while the layer is active.
 */
#include "platform/paint/PaintLayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace spruce {

namespace {

// A small generator of our own: the standard distributions differ between
// library builds, and a level's smudges must come out the same everywhere.
class SmudgeRandom {
 public:
  explicit SmudgeRandom(std::uint32_t seed) : state_(seed) {}
  // Uniform in [0, 1).
  float next() {
    // The state advances before it is mixed, so a seed of 0 needs no special case. The top 24 bits
    // of the result convert to float exactly, which keeps it below 1.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / 16777216.f;
  }

 private:
  std::uint64_t state_;
};

// Each smudge is a few overlapping soft blobs around a centre, so the edges
// look irregular rather than round.
void paintSmudges(CoverageMask& mask, const StartState& start) {
  SmudgeRandom random(start.seed);
  for (int i = 0; i < start.smudgeCount; ++i) {
    // Braces fix the order of the two calls; as function arguments it would be unspecified, and
    // one seed could give different smudges. Adding, removing or moving a call to next() changes
    // everything drawn after it.
    const Vec2 centre{random.next(), random.next()};
    const float size = 0.05f + 0.1f * random.next();
    // next() * 3 truncates to 0, 1 or 2, so a smudge has 2 to 4 blobs.
    const int blobs = 2 + static_cast<int>(random.next() * 3.f);
    for (int b = 0; b < blobs; ++b) {
      const Vec2 offset = Vec2{random.next() - 0.5f, random.next() - 0.5f} * (size * 1.2f);
      const Brush blob{PaintMode::Paint, size * (0.5f + 0.5f * random.next()), 0.7f, 1.f};
      mask.stamp(centre + offset, blob);
    }
  }
}

}  // namespace

PaintLayer::PaintLayer() : PaintLayer(Settings{}) {}

PaintLayer::PaintLayer(Settings settings)
    : resolution_(settings.resolution),
      start_(settings.start),
      look_(settings.look),
      tint_(settings.tint),
      lookTexture_(layerLookTexture(settings.look)) {}

// Const so that plain reads can trigger it: the first coverage() call on a layer may allocate the
// mask and paint the start state. Both mask and texture must exist before paintStart(), which uses
// them directly.
CoverageMask& PaintLayer::made() const {
  if (!mask_) {
    mask_.emplace(resolution_);
    maskTexture_ = std::make_shared<Texture>("paint mask", resolution_, resolution_);
    paintStart();
  }
  return *mask_;
}

PixelRect PaintLayer::stamp(const Vec2& uv, const Brush& brush) {
  // Tested before made(), so stamping an inactive layer does not create its mask.
  if (!isActiveAndEnabled()) return {};
  const PixelRect changed = made().stamp(uv, brush);
  if (!changed.empty()) mirror(changed);
  return changed;
}

void PaintLayer::reset(const StartState& start) {
  // Stored first, because paintStart() reads start_ and not the argument.
  start_ = start;
  // A mask not made yet is made at the new start state when first used.
  if (mask_) paintStart();
}

void PaintLayer::paintStart() const {
  switch (start_.kind) {
    case StartState::Kind::Clean:
      mask_->fill(0);
      break;
    case StartState::Kind::Dirty:
      mask_->fill(255);
      break;
    case StartState::Kind::Smudges:
      mask_->fill(0);
      paintSmudges(*mask_, start_);
      break;
  }
  mirror(maskTexture_->bounds());
}

void PaintLayer::setLook(LayerLook look) {
  look_ = look;
  lookTexture_ = layerLookTexture(look);
  // On an inactive layer the new look is just stored; onEnable() applies it later.
  if (isActiveAndEnabled()) showOnRenderer();
}

void PaintLayer::setTint(const Vec4& tint) {
  tint_ = tint;
  if (isActiveAndEnabled()) showOnRenderer();
}

void PaintLayer::awake() {
  const auto* collider = gameObject().getComponent<MeshCollider>();
  if (!collider)
    logWarning("paint layer '", gameObject().name(), "' has no MeshCollider: no tool can reach it");
  else if (collider->mesh().uvs.empty())
    logWarning("paint layer '", gameObject().name(), "': its MeshCollider has no UVs, so tools paint one corner");
}

void PaintLayer::onEnable() { showOnRenderer(); }

void PaintLayer::mirror(const PixelRect& area) const {
  const int size = mask_->resolution();
  const std::uint8_t* from = mask_->values().data();
  Rgba8* to = maskTexture_->data();
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(size);
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint8_t v = from[row + static_cast<std::size_t>(x)];
      to[row + static_cast<std::size_t>(x)] = {v, v, v, v};
    }
  }
  // Without this mark the new texels would not be known as changed, and the drawn texture could
  // lag behind the mask.
  maskTexture_->markChanged(area);
}

void PaintLayer::showOnRenderer() {
  auto* renderer = gameObject().getComponent<MeshRenderer>();
  if (!renderer) return;
  Material* current = renderer->material();
  // Has to come before the comparison below: with maskTexture_ still null, a shared material
  // without a mask would match it and be altered in place.
  made();
  // Materials are shared between renderers: the mask goes on a copy of our own.
  if (!current || current->maskTexture != maskTexture_) {
    auto own = current ? std::make_shared<Material>(*current) : std::make_shared<Material>();
    own->maskTexture = maskTexture_;
    renderer->setMaterial(own);
    // own ends with this block, so current stays valid through the reference the renderer holds.
    // On later calls the mask texture identifies this copy, and it is updated without copying
    // again.
    current = own.get();
  }
  current->layerTexture = lookTexture_;
  current->layerColor = tint_;
}

}  // namespace spruce
