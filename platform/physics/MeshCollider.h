#pragma once
// A collider made of triangles, for scenery and props that do not move under
// physics themselves. Ray hits on it report the triangle and its interpolated
// texture coordinates. Under a dynamic body it follows the body without giving
// it shape: the simulation moves only convex shapes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

namespace spruce {

struct TriangleTree;

// Triangles in the object's local space: three indices per triangle, and
// either no UVs or one per position.
struct CollisionMesh {
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
};

class MeshCollider : public Collider {
 public:
  explicit MeshCollider(CollisionMesh mesh = {});
  ~MeshCollider() override;

  const CollisionMesh& mesh() const { return mesh_; }
  // A mesh with bad indices or UVs is refused with an error; the collider is then empty.
  void setMesh(CollisionMesh mesh);

 protected:
  void onEnable() override;
  std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) override;
  bool canJoinBody() const override { return false; }
  void completeHit(RaycastHit& hit, int part, const Vec3& rayDirection) const override;

 private:
  // Why the mesh cannot be used, or null.
  const char* problem() const;
  // Checks the mesh once and finds or starts its tree.
  void prepare();

  CollisionMesh mesh_;
  bool checked_ = false;
  bool usable_ = false;
  // Built once per set of triangles and shared by every collider made of the
  // same ones (each load of a level makes its meshes anew); scaled copies share it too.
  std::shared_ptr<TriangleTree> tree_;
};

}  // namespace spruce
