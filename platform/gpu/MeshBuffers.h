#pragma once
// GPU copies of meshes: one vertex array per mesh, uploaded on first draw and
// again whenever the mesh's version moves. A skinned renderer gets its own
// position and normal buffer, refreshed when its blend weights change, over
// the mesh's shared UVs, colours and triangles.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/gpu/GlApi.h"

namespace spruce {

struct GpuDrawable {
  GLuint vertexArray = 0;
  GLsizei indexCount = 0;
};

class MeshBuffers {
 public:
  MeshBuffers() = default;
  ~MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  GpuDrawable mesh(const std::shared_ptr<Mesh>& mesh);
  GpuDrawable skinned(const SkinnedMeshRenderer& renderer);
  // Frees the buffers of meshes and renderers that no longer exist.
  void collect();

  // Uploads of blended positions since start, for tests that check they follow the weights.
  std::uint64_t blendUploads() const { return blendUploads_; }

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> mesh;
    std::uint64_t version = ~0ull;
    GLuint vertexArray = 0, shape = 0, surface = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  struct SkinEntry {
    std::weak_ptr<const Component> renderer;
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = ~0ull;
    std::uint64_t blendVersion = ~0ull;
    GLuint vertexArray = 0, shape = 0;
  };

  MeshEntry& upToDate(const std::shared_ptr<Mesh>& mesh);
  static void release(MeshEntry& entry);
  static void release(SkinEntry& entry);

  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const SkinnedMeshRenderer*, SkinEntry> skins_;
  std::uint64_t blendUploads_ = 0;
};

}  // namespace spruce
