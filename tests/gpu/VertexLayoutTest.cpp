#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/render/SkinnedMeshRenderer.h"
#include "gpu/RenderFixture.h"

namespace spruce::test {
namespace {

constexpr int kCentreX = 160, kCentreY = 90;
constexpr GLuint kSlots = 4;  // position, normal, UV, colour

// Where each vertex attribute of a vertex array is read from: the place within
// its buffer and the step between vertices.
struct AttributeLayout {
  GLint enabled = 0, stride = 0;
  std::uintptr_t offset = 0;
  bool operator==(const AttributeLayout&) const = default;
};
using Layout = std::array<AttributeLayout, kSlots>;

Layout layoutOf(GLuint vertexArray) {
  // Queries only this test needs, looked up as the renderer looks up its own.
  static const auto getAttribute =
      reinterpret_cast<PFNGLGETVERTEXATTRIBIVPROC>(SDL_GL_GetProcAddress("glGetVertexAttribiv"));
  static const auto getPointer =
      reinterpret_cast<PFNGLGETVERTEXATTRIBPOINTERVPROC>(SDL_GL_GetProcAddress("glGetVertexAttribPointerv"));
  Layout layout;
  gl::BindVertexArray(vertexArray);
  for (GLuint slot = 0; slot < kSlots; ++slot) {
    AttributeLayout& a = layout[slot];
    getAttribute(slot, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
    getAttribute(slot, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
    void* pointer = nullptr;
    getPointer(slot, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    a.offset = reinterpret_cast<std::uintptr_t>(pointer);
  }
  gl::BindVertexArray(0);
  return layout;
}

std::shared_ptr<Mesh> colouredQuad(const Vec4& colour) {
  auto mesh = meshes::quad(Vec2(2.f));
  mesh->setColors(std::vector<Vec4>(mesh->vertexCount(), colour));
  return mesh;
}

class VertexLayoutTest : public RenderTest {};

// Drivers that build code for each vertex layout (a software rasterizer compiles one per
// layout and program at its first draw) must meet one layout, whatever the mesh.
TEST_F(VertexLayoutTest, EveryMeshIsReadWithTheSameLayout) {
  auto bare = meshes::box();
  bare->setNormals({});
  bare->setUvs({});
  auto skinnedMesh = meshes::quad();
  skinnedMesh->addBlendShape({"Up", std::vector<Vec3>(skinnedMesh->vertexCount(), Vec3{0.f, 1.f, 0.f}), {}});
  auto& skinned = GameObject::create("Skinned").addComponent<SkinnedMeshRenderer>(skinnedMesh, Material::make("A"));

  MeshBuffers& buffers = renderer->meshBuffers();
  const Layout expected = layoutOf(buffers.mesh(meshes::quad()).vertexArray);
  for (const AttributeLayout& a : expected) EXPECT_TRUE(a.enabled);
  const std::vector<std::pair<std::string, GLuint>> arrays = {
      {"small sphere", buffers.mesh(meshes::sphere(0.5f, 6, 4)).vertexArray},
      {"large sphere", buffers.mesh(meshes::sphere(0.5f, 64, 48)).vertexArray},
      {"box without normals or UVs", buffers.mesh(bare).vertexArray},
      {"coloured quad", buffers.mesh(colouredQuad(Vec4(1.f))).vertexArray},
      {"skinned quad", buffers.skinned(skinned).vertexArray},
  };
  for (const auto& [name, vertexArray] : arrays) EXPECT_EQ(layoutOf(vertexArray), expected) << name;
}

// The surface data (UVs and colours) shares its buffer: each must still reach its own attribute.
TEST_F(VertexLayoutTest, VertexColoursTintTheMaterialAndMissingOnesLeaveItAsItIs) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 expected;
  };
  const std::vector<Case> cases = {
      {"red vertices", colouredQuad({1.f, 0.f, 0.f, 1.f}), {1.f, 0.f, 0.f}},
      {"half grey vertices", colouredQuad({0.5f, 0.5f, 0.5f, 1.f}), {0.5f, 0.5f, 0.5f}},
      {"no colours", meshes::quad(Vec2(2.f)), {1.f, 1.f, 1.f}},
  };
  addCamera({0.f, 0.f, 0.f, 1.f});
  for (const Case& c : cases) {
    auto material = Material::make("White", Vec4(1.f));
    material->unlit = true;
    MeshRenderer& quad = addMesh(c.name, c.mesh, material);
    EXPECT_TRUE(near(toColor(draw().pixel(kCentreX, kCentreY)), c.expected)) << c.name;
    quad.gameObject().setActive(false);
  }
}

}  // namespace
}  // namespace spruce::test
