#pragma once
// Triangle mesh data: vertex positions with optional normals, UVs and
// colours, triangles as index triples, and named blend shapes. Front faces
// wind clockwise seen from the front, so a face's normal is
// cross(b - a, c - a) in the game's left-handed space.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace spruce {

struct Bounds {
  Vec3 min{0.f};
  Vec3 max{0.f};
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool operator==(const Bounds&) const = default;
  // The box round some points; an empty box at the origin when there are none.
  static Bounds of(const std::vector<Vec3>& points);
};

// Per-vertex offsets that a weight of 100 adds to the base mesh.
struct BlendShape {
  std::string name;
  std::vector<Vec3> positionDeltas;
  std::vector<Vec3> normalDeltas;  // empty: the shape leaves normals alone
};

class Mesh;

// A stand-in with fewer triangles for when the mesh is small on screen, and
// how far at most its surface lies from the mesh's own, in the mesh's units.
struct CoarserMesh {
  std::shared_ptr<Mesh> mesh;
  float error = 0.f;
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  std::size_t vertexCount() const { return positions_.size(); }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // Setting positions with a different vertex count drops the other vertex
  // arrays, the triangles and the blend shapes, which no longer fit.
  void setPositions(std::vector<Vec3> positions);
  // Each of these is empty or has one entry per vertex.
  void setNormals(std::vector<Vec3> normals);
  void setUvs(std::vector<Vec2> uvs);
  void setColors(std::vector<Vec4> colors);
  // Three indices per triangle, each below the vertex count.
  void setIndices(std::vector<std::uint32_t> indices);

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<Vec4>& colors() const { return colors_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  // Returns the new shape's index.
  int addBlendShape(BlendShape shape);
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  const BlendShape& blendShape(int index) const;
  // -1 when the mesh has no shape of that name.
  int blendShapeIndex(const std::string& name) const;

  // Smooth normals: each vertex gets the area-weighted average of its faces' normals.
  void recalculateNormals();
  // The widest angle, in radians, between the normals at the corners of one
  // triangle: 0 when every face is flat. The smaller it is, the closer
  // lighting worked out at the corners and blended across a face comes to
  // lighting worked out at each pixel.
  float normalTurn() const;
  const Bounds& bounds() const { return bounds_; }

  // Stand-ins, finest first, each coarser than the one before. A renderer
  // draws the coarsest whose error would not show; any change to this mesh
  // drops them, as they would no longer match it.
  void addCoarser(std::shared_ptr<Mesh> mesh, float error);
  const std::vector<CoarserMesh>& coarser() const { return coarser_; }

  // Bumped on every change, so copies (GPU buffers, blended caches) know when to refresh.
  std::uint64_t version() const { return version_; }

 private:
  void changed() {
    ++version_;
    coarser_.clear();
    normalTurn_ = -1.f;
  }

  std::string name_;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Vec4> colors_;
  std::vector<std::uint32_t> indices_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  std::vector<CoarserMesh> coarser_;
  mutable float normalTurn_ = -1.f;  // worked out when first asked for after a change
  std::uint64_t version_ = 0;
};

// Face normal of triangle (a, b, c) by the winding rule above, not normalised.
inline Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) { return glm::cross(b - a, c - a); }

}  // namespace spruce
