/*
 * Blends a mesh's shapes by weight into cached positions, normals and bounds. The blended getters
 * all go through refresh(), which rebuilds only when the mesh, its version or the count of weight
 * changes differs from last time, and raises blendVersion_ with each rebuild.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace spruce {

bool SkinnedMeshRenderer::hasShape(int index) const { return mesh() && index >= 0 && index < mesh()->blendShapeCount(); }

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
  if (!hasShape(index) || static_cast<std::size_t>(index) >= weights_.size()) return 0.f;
  return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
  if (!hasShape(index)) return;
  const auto i = static_cast<std::size_t>(index);
  // Weights are allocated on the first set; until then a missing entry reads as 0.
  if (weights_.size() <= i) weights_.resize(static_cast<std::size_t>(mesh()->blendShapeCount()), 0.f);
  // An equal weight leaves the change count alone, so the cache stays valid.
  if (weights_[i] == weight) return;
  weights_[i] = weight;
  ++weightChanges_;
}

const std::vector<Vec3>& SkinnedMeshRenderer::blendedPositions() const {
  refresh();
  return positions_;
}

const std::vector<Vec3>& SkinnedMeshRenderer::blendedNormals() const {
  refresh();
  return normals_;
}

const Bounds& SkinnedMeshRenderer::blendedBounds() const {
  refresh();
  return bounds_;
}

std::uint64_t SkinnedMeshRenderer::blendVersion() const {
  refresh();
  return blendVersion_;
}

void SkinnedMeshRenderer::refresh() const {
  const Mesh* m = mesh().get();
  // cached_ makes the first call build even when there is no mesh, where the pointers could
  // already match.
  if (cached_ && cachedMesh_ == m && (!m || cachedMeshVersion_ == m->version()) &&
      cachedWeightChanges_ == weightChanges_)
    return;
  cached_ = true;
  cachedMesh_ = m;
  cachedMeshVersion_ = m ? m->version() : 0;
  cachedWeightChanges_ = weightChanges_;
  ++blendVersion_;
  if (!m) {
    positions_.clear();
    normals_.clear();
    bounds_ = {};
    return;
  }
  positions_ = m->positions();
  normals_ = m->normals();
  // The weights are sized apart from the mesh and may be fewer or more than its shapes, so only
  // indices valid in both are used.
  const int shapes = std::min(m->blendShapeCount(), static_cast<int>(weights_.size()));
  for (int s = 0; s < shapes; ++s) {
    // A weight of 50 adds half of each delta.
    const float w = weights_[static_cast<std::size_t>(s)] / 100.f;
    if (w == 0.f) continue;
    const BlendShape& shape = m->blendShape(s);
    for (std::size_t v = 0; v < positions_.size(); ++v) positions_[v] += shape.positionDeltas[v] * w;
    if (!shape.normalDeltas.empty() && !normals_.empty())
      for (std::size_t v = 0; v < normals_.size(); ++v) normals_[v] += shape.normalDeltas[v] * w;
  }
  bounds_ = Bounds::of(positions_);
  // Summed deltas stretch the normals; the renderer wants unit ones.
  for (Vec3& n : normals_) {
    const float length = glm::length(n);
    // A normal whose deltas cancel it out stays zero, as dividing by its length would give NaN.
    if (length > 0.f) n /= length;
  }
}

}  // namespace spruce
