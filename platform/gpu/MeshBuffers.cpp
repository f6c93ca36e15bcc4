#include "platform/gpu/MeshBuffers.h"

#include <vector>

namespace spruce {

namespace {
// Attribute slots shared with the mesh shaders.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

GLsizeiptr bytes(std::size_t count, std::size_t size) { return static_cast<GLsizeiptr>(count * size); }

// Positions, then normals (zeros when the mesh has none: the shader then
// shades the faces flat), in one buffer bound to two slots.
void uploadShape(GLuint buffer, const std::vector<Vec3>& positions, const std::vector<Vec3>& normals, GLenum usage) {
  const std::size_t n = positions.size();
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl::BufferData(GL_ARRAY_BUFFER, bytes(2 * n, sizeof(Vec3)), nullptr, usage);
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes(n, sizeof(Vec3)), positions.data());
  if (normals.size() == n) {
    gl::BufferSubData(GL_ARRAY_BUFFER, bytes(n, sizeof(Vec3)), bytes(n, sizeof(Vec3)), normals.data());
  } else {
    const std::vector<Vec3> none(n, Vec3(0.f));
    gl::BufferSubData(GL_ARRAY_BUFFER, bytes(n, sizeof(Vec3)), bytes(n, sizeof(Vec3)), none.data());
  }
}

void bindShape(GLuint buffer, std::size_t vertexCount) {
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl::EnableVertexAttribArray(kPosition);
  gl::VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  gl::EnableVertexAttribArray(kNormal);
  gl::VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3),
                          reinterpret_cast<const void*>(vertexCount * sizeof(Vec3)));
}

// UVs, then colours (white when the mesh has none).
void uploadSurface(GLuint buffer, const Mesh& mesh) {
  const std::size_t n = mesh.vertexCount();
  const std::size_t colorOffset = n * sizeof(Vec2);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl::BufferData(GL_ARRAY_BUFFER, bytes(n, sizeof(Vec2) + sizeof(Vec4)), nullptr, GL_STATIC_DRAW);
  const std::vector<Vec2> noUvs = mesh.uvs().size() == n ? std::vector<Vec2>{} : std::vector<Vec2>(n, Vec2(0.f));
  const std::vector<Vec4> white = mesh.colors().size() == n ? std::vector<Vec4>{} : std::vector<Vec4>(n, Vec4(1.f));
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes(n, sizeof(Vec2)), noUvs.empty() ? mesh.uvs().data() : noUvs.data());
  gl::BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(colorOffset), bytes(n, sizeof(Vec4)),
                    white.empty() ? mesh.colors().data() : white.data());
}

void bindSurface(GLuint buffer, std::size_t vertexCount) {
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl::EnableVertexAttribArray(kUv);
  gl::VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  gl::EnableVertexAttribArray(kColor);
  gl::VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4),
                          reinterpret_cast<const void*>(vertexCount * sizeof(Vec2)));
}
}  // namespace

MeshBuffers::~MeshBuffers() {
  for (auto& [key, entry] : skins_) release(entry);
  for (auto& [key, entry] : meshes_) release(entry);
}

void MeshBuffers::release(MeshEntry& e) {
  gl::DeleteVertexArrays(1, &e.vertexArray);
  const GLuint buffers[] = {e.shape, e.surface, e.indices};
  gl::DeleteBuffers(3, buffers);
}

void MeshBuffers::release(SkinEntry& e) {
  gl::DeleteVertexArrays(1, &e.vertexArray);
  gl::DeleteBuffers(1, &e.shape);
}

MeshBuffers::MeshEntry& MeshBuffers::upToDate(const std::shared_ptr<Mesh>& mesh) {
  MeshEntry& e = meshes_[mesh.get()];
  // A new mesh at the address of a freed one starts over.
  if (e.vertexArray && e.mesh.lock() != mesh) {
    release(e);
    e = MeshEntry{};
  }
  if (!e.vertexArray) {
    e.mesh = mesh;
    gl::GenVertexArrays(1, &e.vertexArray);
    GLuint buffers[3];
    gl::GenBuffers(3, buffers);
    e.shape = buffers[0];
    e.surface = buffers[1];
    e.indices = buffers[2];
  }
  if (e.version == mesh->version()) return e;
  e.version = mesh->version();
  // Buffers keep their names when refilled, so skinned arrays built on them stay valid.
  gl::BindVertexArray(e.vertexArray);
  uploadShape(e.shape, mesh->positions(), mesh->normals(), GL_STATIC_DRAW);
  bindShape(e.shape, mesh->vertexCount());
  uploadSurface(e.surface, *mesh);
  bindSurface(e.surface, mesh->vertexCount());
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, bytes(mesh->indices().size(), sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
  e.indexCount = static_cast<GLsizei>(mesh->indices().size());
  gl::BindVertexArray(0);
  return e;
}

GpuDrawable MeshBuffers::mesh(const std::shared_ptr<Mesh>& mesh) {
  const MeshEntry& e = upToDate(mesh);
  return {e.vertexArray, e.indexCount};
}

GpuDrawable MeshBuffers::skinned(const SkinnedMeshRenderer& renderer) {
  const std::shared_ptr<Mesh>& mesh = renderer.mesh();
  const MeshEntry& base = upToDate(mesh);
  SkinEntry& s = skins_[&renderer];
  if (s.vertexArray && s.renderer.lock().get() != &renderer) {
    release(s);
    s = SkinEntry{};
  }
  if (!s.vertexArray) {
    s.renderer = renderer.shared_from_this();
    gl::GenVertexArrays(1, &s.vertexArray);
    gl::GenBuffers(1, &s.shape);
  }
  const bool meshChanged = s.mesh != mesh.get() || s.meshVersion != mesh->version();
  if (meshChanged || s.blendVersion != renderer.blendVersion()) {
    gl::BindVertexArray(s.vertexArray);
    uploadShape(s.shape, renderer.blendedPositions(), renderer.blendedNormals(), GL_DYNAMIC_DRAW);
    if (meshChanged) {
      bindShape(s.shape, mesh->vertexCount());
      bindSurface(base.surface, mesh->vertexCount());
      gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, base.indices);
      s.mesh = mesh.get();
      s.meshVersion = mesh->version();
    }
    gl::BindVertexArray(0);
    s.blendVersion = renderer.blendVersion();
    ++blendUploads_;
  }
  return {s.vertexArray, base.indexCount};
}

void MeshBuffers::collect() {
  for (auto it = skins_.begin(); it != skins_.end();) {
    const auto owner = it->second.renderer.lock();
    if (owner && !owner->isDestroyed()) {
      ++it;
      continue;
    }
    release(it->second);
    it = skins_.erase(it);
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.mesh.expired()) {
      ++it;
      continue;
    }
    release(it->second);
    it = meshes_.erase(it);
  }
}

}  // namespace spruce
