#include "platform/gpu/MeshBuffers.h"

#include <cstddef>
#include <vector>

namespace spruce {

namespace {
// Attribute slots shared with the mesh shaders.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

// Vertices are interleaved, so every attribute sits at the same offset within
// its buffer whatever the mesh: drivers that build code for each vertex
// layout (a software rasterizer compiles one per layout and program at its
// first draw) then meet one layout for every mesh.
struct ShapeVertex {
  Vec3 position;
  Vec3 normal;
};
struct SurfaceVertex {
  Vec2 uv;
  Vec4 color;
};

template <class Vertex>
void upload(GLuint buffer, const std::vector<Vertex>& vertices, GLenum usage) {
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
}

void attribute(GLuint slot, GLint size, GLsizei stride, std::size_t offset) {
  gl::EnableVertexAttribArray(slot);
  gl::VertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// Normals are zeros when the mesh has none: the shader then shades the faces flat.
void uploadShape(GLuint buffer, const std::vector<Vec3>& positions, const std::vector<Vec3>& normals, GLenum usage) {
  const bool hasNormals = normals.size() == positions.size();
  std::vector<ShapeVertex> vertices(positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i)
    vertices[i] = {positions[i], hasNormals ? normals[i] : Vec3(0.f)};
  upload(buffer, vertices, usage);
}

void bindShape(GLuint buffer) {
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(ShapeVertex));
  attribute(kPosition, 3, stride, offsetof(ShapeVertex, position));
  attribute(kNormal, 3, stride, offsetof(ShapeVertex, normal));
}

// UVs are zeros and colours white when the mesh has none.
void uploadSurface(GLuint buffer, const Mesh& mesh) {
  const std::size_t n = mesh.vertexCount();
  const bool hasUvs = mesh.uvs().size() == n, hasColors = mesh.colors().size() == n;
  std::vector<SurfaceVertex> vertices(n);
  for (std::size_t i = 0; i < n; ++i)
    vertices[i] = {hasUvs ? mesh.uvs()[i] : Vec2(0.f), hasColors ? mesh.colors()[i] : Vec4(1.f)};
  upload(buffer, vertices, GL_STATIC_DRAW);
}

void bindSurface(GLuint buffer) {
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(SurfaceVertex));
  attribute(kUv, 2, stride, offsetof(SurfaceVertex, uv));
  attribute(kColor, 4, stride, offsetof(SurfaceVertex, color));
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
  bindShape(e.shape);
  uploadSurface(e.surface, *mesh);
  bindSurface(e.surface);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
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
      bindShape(s.shape);
      bindSurface(base.surface);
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
