#pragma once
// A mesh renderer whose mesh is deformed by its blend shapes. Weights run
// from 0 (shape off) to 100 (shape fully applied); values written outside
// that range are kept and extrapolate the shape.
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace spruce {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  using MeshRenderer::MeshRenderer;

  // A shape the mesh does not have reads 0, and writing it changes nothing.
  float blendShapeWeight(int index) const;
  void setBlendShapeWeight(int index, float weight);

  // The mesh with every weighted shape added; worked out on first read after a change.
  const std::vector<Vec3>& blendedPositions() const;
  const std::vector<Vec3>& blendedNormals() const;
  // The box round the blended positions: where the bent mesh may draw.
  const Bounds& blendedBounds() const;
  // Bumped whenever the blended result changes, for the GPU copy.
  std::uint64_t blendVersion() const;

 private:
  bool hasShape(int index) const;
  void refresh() const;

  std::vector<float> weights_;
  std::uint64_t weightChanges_ = 0;
  mutable std::vector<Vec3> positions_;
  mutable std::vector<Vec3> normals_;
  mutable Bounds bounds_;
  mutable const Mesh* cachedMesh_ = nullptr;
  mutable std::uint64_t cachedMeshVersion_ = 0;
  mutable std::uint64_t cachedWeightChanges_ = 0;
  mutable bool cached_ = false;
  mutable std::uint64_t blendVersion_ = 0;
};

}  // namespace spruce
