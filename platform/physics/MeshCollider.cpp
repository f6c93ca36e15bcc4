#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cstring>
#include <future>
#include <mutex>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace spruce {

// A tree over a copy of the triangles it was built from: the library reads them in place.
// A large tree is built on a thread of its own from when its collider is enabled: a level's
// trees then grow side by side while the level loads, and the first cast waits only for the rest.
struct TriangleTree {
  TriangleTree(std::vector<Vec3> p, std::vector<std::uint32_t> i) : positions(std::move(p)), indices(std::move(i)) {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    triangles.addIndexedMesh(part, PHY_INTEGER);
    const auto build = [this] { tree_ = std::make_unique<btBvhTriangleMeshShape>(&triangles, true); };
    if (indices.size() / 3 < kTrianglesWorthAThread)
      build();
    else
      built_ = std::async(std::launch::async, build);
  }
  TriangleTree(const TriangleTree&) = delete;
  TriangleTree& operator=(const TriangleTree&) = delete;
  btBvhTriangleMeshShape* shape() {
    if (built_.valid()) built_.get();
    return tree_.get();
  }

  bool holds(const CollisionMesh& mesh) const {
    return mesh.positions.size() == positions.size() && mesh.indices.size() == indices.size() &&
           std::memcmp(mesh.positions.data(), positions.data(), positions.size() * sizeof(Vec3)) == 0 &&
           std::memcmp(mesh.indices.data(), indices.data(), indices.size() * sizeof(std::uint32_t)) == 0;
  }

  // Below this a thread costs more than it saves.
  static constexpr std::size_t kTrianglesWorthAThread = 1024;

  const std::vector<Vec3> positions;
  const std::vector<std::uint32_t> indices;
  btTriangleIndexVertexArray triangles;

 private:
  std::unique_ptr<btBvhTriangleMeshShape> tree_;
  // Last, so it goes first: a future of std::async waits for the build before the rest is freed.
  std::future<void> built_;
};

namespace {

std::uint64_t fingerprint(const CollisionMesh& mesh) {
  std::uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(mesh.positions.data(), mesh.positions.size() * sizeof(Vec3));
  mix(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
  return h;
}

// Trees kept for the run, so a level loaded again finds its meshes' trees built. Those no
// collider uses are let go once there are more than a level set's worth.
constexpr std::size_t kKeptTrees = 256;

std::shared_ptr<TriangleTree> sharedTree(const CollisionMesh& mesh) {
  static std::mutex lock;
  static std::unordered_multimap<std::uint64_t, std::shared_ptr<TriangleTree>> trees;
  const std::uint64_t key = fingerprint(mesh);
  std::lock_guard<std::mutex> hold(lock);
  for (auto [it, end] = trees.equal_range(key); it != end; ++it)
    if (it->second->holds(mesh)) return it->second;
  if (trees.size() >= kKeptTrees) std::erase_if(trees, [](const auto& entry) { return entry.second.use_count() == 1; });
  return trees.emplace(key, std::make_shared<TriangleTree>(mesh.positions, mesh.indices))->second;
}

}  // namespace

MeshCollider::MeshCollider(CollisionMesh mesh) : mesh_(std::move(mesh)) {}

MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(CollisionMesh mesh) {
  // The simulated triangles point into the old mesh's arrays.
  releaseShape();
  tree_.reset();
  mesh_ = std::move(mesh);
  checked_ = false;
}

const char* MeshCollider::problem() const {
  if (mesh_.indices.size() % 3 != 0) return "the index count is not a multiple of 3";
  for (std::uint32_t i : mesh_.indices)
    if (i >= mesh_.positions.size()) return "an index is past the last position";
  if (!mesh_.uvs.empty() && mesh_.uvs.size() != mesh_.positions.size())
    return "the UV count differs from the position count";
  return nullptr;
}

void MeshCollider::onEnable() {
  prepare();
  Collider::onEnable();
}

void MeshCollider::prepare() {
  if (checked_) return;
  checked_ = true;
  const char* why = problem();
  if (why) logError("mesh collider on '", gameObject().name(), "' is empty: ", why);
  usable_ = !why && !mesh_.indices.empty();
  if (usable_) tree_ = sharedTree(mesh_);
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) {
  prepare();
  if (!usable_) return nullptr;
  return std::make_unique<btScaledBvhTriangleMeshShape>(tree_->shape(), bullet::toBt(scale));
}

void MeshCollider::completeHit(RaycastHit& hit, int part, const Vec3& rayDirection) const {
  if (part < 0 || static_cast<std::size_t>(part) * 3 + 2 >= mesh_.indices.size()) return;
  const std::uint32_t* corner = &mesh_.indices[static_cast<std::size_t>(part) * 3];
  const Vec3 a = shapeToWorld(mesh_.positions[corner[0]]);
  const Vec3 b = shapeToWorld(mesh_.positions[corner[1]]);
  const Vec3 c = shapeToWorld(mesh_.positions[corner[2]]);
  hit.triangleIndex = part;
  // The library's normal ignores non-uniform scale; the world triangle's does not.
  Vec3 normal = glm::cross(b - a, c - a);
  if (glm::dot(normal, normal) > 0.f) {
    normal = glm::normalize(normal);
    hit.normal = glm::dot(normal, rayDirection) > 0.f ? -normal : normal;
  }
  if (mesh_.uvs.empty()) return;
  // Barycentric weights of the hit point.
  const Vec3 ab = b - a, ac = c - a, ap = hit.point - a;
  const float d00 = glm::dot(ab, ab), d01 = glm::dot(ab, ac), d11 = glm::dot(ac, ac);
  const float d20 = glm::dot(ap, ab), d21 = glm::dot(ap, ac);
  const float denominator = d00 * d11 - d01 * d01;
  if (denominator == 0.f) return;
  const float v = (d11 * d20 - d01 * d21) / denominator;
  const float w = (d00 * d21 - d01 * d20) / denominator;
  hit.uv = (1.f - v - w) * mesh_.uvs[corner[0]] + v * mesh_.uvs[corner[1]] + w * mesh_.uvs[corner[2]];
}

}  // namespace spruce
