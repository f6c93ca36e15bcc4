/*
 * Stores vertex attributes that run parallel to the positions, triangles that index them, and a
 * list of coarser meshes. Positions have to be set first, since the other setters check their
 * sizes and indices against them. Edits to the geometry end in changed(), while normalTurn() is
 * computed on request and then kept.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spruce {

void Mesh::setPositions(std::vector<Vec3> positions) {
  // A new vertex count makes the per-vertex data and the indices meaningless, so they are dropped.
  // With an equal count they all stay, including normals that may no longer fit the moved points;
  // recalculateNormals() renews those.
  if (positions.size() != positions_.size()) {
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    blendShapes_.clear();
  }
  positions_ = std::move(positions);
  bounds_ = Bounds::of(positions_);
  changed();
}

Bounds Bounds::of(const std::vector<Vec3>& points) {
  if (points.empty()) return {};
  // Starting from a point and not from zero keeps the origin out of the box: x values 3 and 5 give
  // 3 to 5.
  Bounds b{points.front(), points.front()};
  for (const Vec3& p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

void Mesh::setNormals(std::vector<Vec3> normals) {
  assert(normals.empty() || normals.size() == positions_.size());
  normals_ = std::move(normals);
  changed();
}

void Mesh::setUvs(std::vector<Vec2> uvs) {
  assert(uvs.empty() || uvs.size() == positions_.size());
  uvs_ = std::move(uvs);
  changed();
}

void Mesh::setColors(std::vector<Vec4> colors) {
  assert(colors.empty() || colors.size() == positions_.size());
  colors_ = std::move(colors);
  changed();
}

void Mesh::setIndices(std::vector<std::uint32_t> indices) {
  assert(indices.size() % 3 == 0);
#ifndef NDEBUG
  for (std::uint32_t i : indices) assert(i < positions_.size());
#endif
  indices_ = std::move(indices);
  changed();
}

int Mesh::addBlendShape(BlendShape shape) {
  assert(shape.positionDeltas.size() == positions_.size());
  assert(shape.normalDeltas.empty() || shape.normalDeltas.size() == positions_.size());
  blendShapes_.push_back(std::move(shape));
  changed();
  // The index serves blendShape() until setPositions() drops the shapes by changing the vertex
  // count.
  return blendShapeCount() - 1;
}

void Mesh::addCoarser(std::shared_ptr<Mesh> mesh, float error) {
  assert(mesh && mesh.get() != this);
  // Errors may repeat but not fall, which keeps the list ordered from finer to coarser.
  assert(coarser_.empty() || error >= coarser_.back().error);
  coarser_.push_back({std::move(mesh), error});
}

float Mesh::normalTurn() const {
  // A negative value means not computed yet; zero is a valid result, also for a mesh without
  // normals.
  if (normalTurn_ >= 0.f) return normalTurn_;
  float widest = 0.f;
  if (normals_.size() == positions_.size()) {
    const auto between = [&](std::uint32_t a, std::uint32_t b) {
      const float lengths = glm::length(normals_[a]) * glm::length(normals_[b]);
      // Rounding can push the quotient slightly past 1, where acos gives NaN, hence the clamp.
      // Perpendicular normals give about 1.57 radians; a zero-length normal counts as no turn.
      return lengths > 0.f ? std::acos(std::clamp(glm::dot(normals_[a], normals_[b]) / lengths, -1.f, 1.f)) : 0.f;
    };
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
      const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
      widest = std::max({widest, between(a, b), between(b, c), between(c, a)});
    }
  }
  normalTurn_ = widest;
  return widest;
}

const BlendShape& Mesh::blendShape(int index) const {
  assert(index >= 0 && index < blendShapeCount());
  return blendShapes_[static_cast<std::size_t>(index)];
}

int Mesh::blendShapeIndex(const std::string& name) const {
  for (int i = 0; i < blendShapeCount(); ++i)
    if (blendShapes_[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> normals(positions_.size(), Vec3{0.f});
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // The unnormalised cross product is twice the area, which weights the average.
    const Vec3 n = faceNormal(positions_[a], positions_[b], positions_[c]);
    // Triangles that share a vertex are averaged into one smooth normal. Vertices duplicated along
    // an edge collect only their own triangles, so the edge stays hard.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex that no triangle uses, or only triangles without area, gets a zero normal instead
    // of a division by zero.
    n = length > 0.f ? n / length : Vec3{0.f};
  }
  normals_ = std::move(normals);
  changed();
}

}  // namespace spruce
