/*
 * Checks mesh building and editing, and the blending of shapes on a skinned renderer. The
 * parameterised tests run over a table of shapes, each carrying its builder, its expected size and
 * small functions that say which way is outward and how deep a point lies under the true surface.
 * The plain tests edit meshes and look at what gets recomputed or dropped. The blend tests share
 * one quad with two shapes and follow how weights and mesh edits reach the blended positions,
 * normals and version.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/CoreFixture.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace spruce::test {
namespace {

// Where "outward" starts from for a surface point of each shape.
using CoreOf = std::function<Vec3(const Vec3& surfacePoint)>;

struct BuilderCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> build;
  Vec3 boundsSize;
  CoreOf core;
  bool smooth;  // normals vary continuously, so recomputed ones should match
  // How far below the ideal round surface a point lies; null for shapes with no stand-ins.
  std::function<float(const Vec3&)> depthBelow;
  // gtest finds this overload by argument lookup and prints the shape's name in a failure, where
  // it would otherwise dump the struct's bytes.
  friend void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.name; }
};

// Serves the box and the sphere, which are convex around the origin, so the direction from there
// to a face's centroid points outward.
Vec3 origin(const Vec3&) { return Vec3{0.f}; }

class MeshBuilderTest : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(MeshBuilderTest, ClosedShapeFacesOutwardWithUnitNormalsAndUnitUvs) {
  const BuilderCase& c = GetParam();
  const auto mesh = c.build();
  ASSERT_GT(mesh->triangleCount(), 0u);
  EXPECT_EQ(mesh->indices().size() % 3, 0u);
  ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
  ASSERT_EQ(mesh->uvs().size(), mesh->vertexCount());
  for (const Vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
  for (const Vec2& uv : mesh->uvs()) {
    EXPECT_GE(uv.x, 0.f);
    EXPECT_LE(uv.x, 1.f);
    EXPECT_GE(uv.y, 0.f);
    EXPECT_LE(uv.y, 1.f);
  }
  EXPECT_LT(glm::distance(mesh->bounds().size(), c.boundsSize), 1e-3f);
  EXPECT_LT(glm::length(mesh->bounds().centre()), 1e-3f);

  const auto& p = mesh->positions();
  const auto& idx = mesh->indices();
  int inward = 0;
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    const Vec3 a = p[idx[t]], b = p[idx[t + 1]], d = p[idx[t + 2]];
    const Vec3 centroid = (a + b + d) / 3.f;
    // A face counts as inward when its normal does not point away from the core, so one lying
    // edge-on to that direction fails too. For a side face of the cylinder the core is the axis
    // point at the same height, which leaves only the radial part.
    if (glm::dot(faceNormal(a, b, d), centroid - c.core(centroid)) <= 0.f) ++inward;
  }
  EXPECT_EQ(inward, 0) << "every face winds clockwise seen from outside";

  if (c.smooth) {
    // Works on a copy so that the built normals stay for comparison. Vertices whose recalculated
    // normal has no length are passed over, since they have no direction to compare. A worst dot
    // product above 0.9 keeps each pair within about 26 degrees.
    Mesh copy = *mesh;
    copy.recalculateNormals();
    float worst = 1.f;
    for (std::size_t v = 0; v < copy.vertexCount(); ++v)
      if (glm::length(copy.normals()[v]) > 0.f) worst = std::min(worst, glm::dot(copy.normals()[v], mesh->normals()[v]));
    EXPECT_GT(worst, 0.9f) << "built normals agree with the faces around them";
  }
}

// Each stand-in has fewer triangles than the one before, and its error is
// what its faces really lose: no point of them sinks deeper below the round
// surface, and the deepest comes near it.
TEST_P(MeshBuilderTest, CoarserStandInsStayWithinTheirError) {
  const BuilderCase& c = GetParam();
  const auto mesh = c.build();
  // An empty function marks a flat-faced shape, and calling it would throw, so this return must
  // come before the depth loop.
  if (!c.depthBelow) {
    EXPECT_TRUE(mesh->coarser().empty()) << "flat faces lose nothing to fewer triangles, so there is no stand-in";
    return;
  }
  ASSERT_FALSE(mesh->coarser().empty());
  std::size_t triangles = mesh->triangleCount();
  float error = 0.f;
  for (const CoarserMesh& coarser : mesh->coarser()) {
    SCOPED_TRACE(coarser.mesh->triangleCount());
    EXPECT_LT(coarser.mesh->triangleCount(), triangles);
    EXPECT_GT(coarser.error, error);
    triangles = coarser.mesh->triangleCount();
    error = coarser.error;
    const auto& p = coarser.mesh->positions();
    const auto& idx = coarser.mesh->indices();
    float deepest = 0.f;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
      const Vec3 a = p[idx[t]], b = p[idx[t + 1]], d = p[idx[t + 2]];
      // Samples the centroid and the edge midpoints, because a flat face under a round surface
      // sinks between its corners, not at them. Four samples can miss the deepest spot, so the
      // lower bound asks for just 0.4 of the stated error.
      for (const Vec3& q : {(a + b + d) / 3.f, (a + b) * 0.5f, (b + d) * 0.5f, (d + a) * 0.5f})
        deepest = std::max(deepest, c.depthBelow(q));
    }
    EXPECT_LE(deepest, coarser.error + 1e-4f);
    EXPECT_GE(deepest, coarser.error * 0.4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderTest,
    ::testing::Values(
        BuilderCase{"Box", [] { return meshes::box({2, 1, 4}); }, {2, 1, 4}, origin, false},
        BuilderCase{"Sphere", [] { return meshes::sphere(1.5f, 20, 12); }, Vec3{3.f}, origin, true,
                    [](const Vec3& p) { return 1.5f - glm::length(p); }},
        BuilderCase{"Cylinder", [] { return meshes::cylinder(0.5f, 2.f, 16); }, {1, 2, 1},
                    [](const Vec3& p) { return Vec3{0.f, std::abs(p.y) > 0.999f ? 0.f : p.y, 0.f}; }, false,
                    // The caps lie flat on their planes; the side sinks between its edges.
                    [](const Vec3& p) { return std::abs(p.y) > 0.999f ? 0.f : 0.5f - glm::length(Vec2(p.x, p.z)); }},
        BuilderCase{"Plane", [] { return meshes::plane({4, 2}, 3); }, {4, 0, 2},
                    [](const Vec3& p) { return p - axis::up; }, true},
        BuilderCase{"Quad", [] { return meshes::quad({2, 3}); }, {2, 3, 0},
                    [](const Vec3& p) { return p + axis::forward; }, true},
        BuilderCase{"Torus", [] { return meshes::torus(1.f, 0.25f, 24, 12); }, {2.5f, 0.5f, 2.5f},
                    [](const Vec3& p) { return glm::normalize(Vec3{p.x, 0.f, p.z}); }, true,
                    [](const Vec3& p) {
                      // Below the tube: nearer its ring than its radius, or inside the ring's own circle.
                      const float ring = 1.f - glm::length(Vec2(p.x, p.z));
                      return 0.25f - glm::length(Vec2(ring, p.y));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, RecalculatedNormalsOfAFlatQuadFaceTheWayItWinds) {
  Mesh m;
  // Going from the first corner, (0,1,0) cross (1,1,0) is (0,0,-1), so this order faces -z.
  // Swapping the last two indices of each triangle below reverses the winding and with it the
  // normals.
  m.setPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m.setIndices({0, 1, 2, 0, 2, 3});
  m.recalculateNormals();
  for (const Vec3& n : m.normals()) EXPECT_LT(glm::distance(n, Vec3(0, 0, -1)), 1e-6f);
  m.setIndices({0, 2, 1, 0, 3, 2});
  m.recalculateNormals();
  for (const Vec3& n : m.normals()) EXPECT_LT(glm::distance(n, Vec3(0, 0, 1)), 1e-6f);
}

TEST(MeshTest, BoundsAndVersionFollowEdits) {
  Mesh m;
  m.setPositions({{-1, 2, 0}, {3, -4, 5}});
  EXPECT_EQ(m.bounds().min, Vec3(-1, -4, 0));
  EXPECT_EQ(m.bounds().max, Vec3(3, 2, 5));
  const auto v = m.version();
  // Texture coordinates leave the bounds alone, yet the version must still rise, or code that
  // compares versions would miss the edit.
  m.setUvs({{0, 0}, {1, 1}});
  EXPECT_GT(m.version(), v);
}

TEST(MeshTest, NormalTurnIsTheWidestAngleAcrossOneFace) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    float degrees;
  };
  // A cylinder of 24 segments turns 360 / 24 = 15 degrees per side face, and its flat caps turn by
  // none. For the torus the widest diagonal starts at the rim: cos 30 * cos 7.5 = 0.866 * 0.9914 =
  // 0.8586, whose angle is 30.84 degrees.
  const Case cases[] = {{"flat faces", meshes::box(), 0.f},
                        {"24 segments around", meshes::cylinder(0.5f, 1.f, 24), 15.f},
                        // Across the diagonal of a cell 7.5 degrees around and 30 along the tube.
                        {"12 tube segments", meshes::torus(0.5f, 0.2f, 48, 12), 30.84f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(glm::degrees(c.mesh->normalTurn()), c.degrees, 0.01f);
  }
  // Worked out again after a change.
  auto quad = meshes::quad();
  EXPECT_EQ(quad->normalTurn(), 0.f);
  quad->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 1, 0}, {0, 0, -1}});
  EXPECT_NEAR(glm::degrees(quad->normalTurn()), 90.f, 0.01f);
}

TEST(MeshTest, AnyChangeDropsTheStandInsThatNoLongerMatch) {
  const std::function<void(Mesh&)> edits[] = {
      [](Mesh& m) { m.setUvs({}); },
      [](Mesh& m) { m.setColors(std::vector<Vec4>(m.vertexCount(), Vec4(1.f, 0.f, 0.f, 1.f))); },
      [](Mesh& m) { m.setNormals({}); },
      [](Mesh& m) { m.recalculateNormals(); },
      [](Mesh& m) { m.addBlendShape({"dent", std::vector<Vec3>(m.vertexCount(), Vec3{0.f}), {}}); },
      [](Mesh& m) { m.setIndices({0, 1, 2}); },
  };
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    SCOPED_TRACE(i);
    // A fresh sphere for each edit, because the first edit empties the list and the later ones
    // would then pass without proving anything.
    auto sphere = meshes::sphere();
    ASSERT_FALSE(sphere->coarser().empty());
    edits[i](*sphere);
    EXPECT_TRUE(sphere->coarser().empty());
  }
}

TEST(MeshTest, NewVertexCountDropsWhatNoLongerFits) {
  auto m = meshes::quad();
  m->addBlendShape({"bulge", std::vector<Vec3>(4, Vec3{0, 0, -1}), {}});
  // Going from 4 vertices to 3 leaves indices that point past the end and per-vertex lists of the
  // wrong length, so all of them go.
  m->setPositions(std::vector<Vec3>(3, Vec3{0.f}));
  EXPECT_TRUE(m->indices().empty());
  EXPECT_TRUE(m->normals().empty());
  EXPECT_EQ(m->blendShapeCount(), 0);
  // The same count keeps everything.
  auto q = meshes::quad();
  q->setPositions(std::vector<Vec3>(4, Vec3{1.f}));
  EXPECT_EQ(q->indices().size(), 6u);
}

class BlendShapeTest : public EngineTest {
 protected:
  BlendShapeTest() {
    auto mesh = meshes::quad({2, 2});
    const std::size_t n = mesh->vertexCount();
    // The first shape moves every vertex and carries normal deltas; the second moves just one
    // vertex and has none, so the tests can tell position and normal blending apart.
    up = mesh->addBlendShape({"up", std::vector<Vec3>(n, Vec3{0, 1, 0}), std::vector<Vec3>(n, Vec3{0, 2, 0})});
    std::vector<Vec3> pushFirst(n, Vec3{0.f});
    pushFirst[0] = {0, 0, 4};
    push = mesh->addBlendShape({"push", pushFirst, {}});
    renderer = &GameObject::create("cloth").addComponent<SkinnedMeshRenderer>(mesh, nullptr);
    base = mesh->positions();
  }
  int up = -1, push = -1;
  SkinnedMeshRenderer* renderer = nullptr;
  std::vector<Vec3> base;
};

TEST_F(BlendShapeTest, ShapesTheMeshDoesNotHaveReadZeroAndIgnoreWrites) {
  ASSERT_EQ(renderer->mesh()->blendShapeIndex("push"), push);
  EXPECT_EQ(renderer->mesh()->blendShapeIndex("missing"), -1);
  const auto before = renderer->blendVersion();
  for (int index : {-1, 2, 7}) {
    renderer->setBlendShapeWeight(index, 80.f);
    EXPECT_EQ(renderer->blendShapeWeight(index), 0.f) << "shape " << index;
  }
  EXPECT_EQ(renderer->blendShapeWeight(up), 0.f);
  EXPECT_EQ(renderer->blendShapeWeight(push), 0.f);
  EXPECT_EQ(renderer->blendedPositions(), base);
  EXPECT_EQ(renderer->blendVersion(), before);
  EXPECT_TRUE(log->lines().empty());

  SkinnedMeshRenderer& bare = GameObject::create("bare").addComponent<SkinnedMeshRenderer>();
  bare.setBlendShapeWeight(0, 50.f);
  EXPECT_EQ(bare.blendShapeWeight(0), 0.f) << "no mesh, no shapes";
  EXPECT_TRUE(bare.blendedPositions().empty());
}

TEST_F(BlendShapeTest, BlendedPositionsAddEachShapeByItsWeight) {
  renderer->setBlendShapeWeight(up, 50.f);
  renderer->setBlendShapeWeight(push, 25.f);
  EXPECT_FLOAT_EQ(renderer->blendShapeWeight(up), 50.f);
  const auto& blended = renderer->blendedPositions();
  ASSERT_EQ(blended.size(), base.size());
  // Weights are percentages: half of the first shape gives 0.5 in y, and a quarter of the second
  // one's 4 gives 1 in z on the first vertex.
  EXPECT_LT(glm::distance(blended[0], base[0] + Vec3(0, 0.5f, 1.f)), 1e-6f);
  for (std::size_t v = 1; v < base.size(); ++v) EXPECT_LT(glm::distance(blended[v], base[v] + Vec3(0, 0.5f, 0)), 1e-6f);
  // Normal deltas tilt the normals; the result stays unit length.
  const Vec3 expected = glm::normalize(Vec3(0, 0, -1) + Vec3(0, 1, 0));
  for (const Vec3& n : renderer->blendedNormals()) EXPECT_LT(glm::distance(n, expected), 1e-5f);

  renderer->setBlendShapeWeight(up, 104.f);
  EXPECT_FLOAT_EQ(renderer->blendShapeWeight(up), 104.f) << "a write past 100 is kept, as the filling ramp relies on";
  EXPECT_NEAR(renderer->blendedPositions()[1].y, base[1].y + 1.04f, 1e-5f);
}

TEST_F(BlendShapeTest, BlendIsWorkedOutAgainOnlyAfterAChange) {
  renderer->setBlendShapeWeight(up, 40.f);
  const auto first = renderer->blendVersion();
  const Vec3* data = renderer->blendedPositions().data();
  (void)renderer->blendedNormals();
  EXPECT_EQ(renderer->blendVersion(), first);
  renderer->setBlendShapeWeight(up, 40.f);
  EXPECT_EQ(renderer->blendVersion(), first) << "writing the same weight changes nothing";
  // The same address shows that the stored result was handed back instead of a new list.
  EXPECT_EQ(renderer->blendedPositions().data(), data);

  renderer->setBlendShapeWeight(up, 60.f);
  EXPECT_GT(renderer->blendVersion(), first);
  EXPECT_NEAR(renderer->blendedPositions()[2].y, base[2].y + 0.6f, 1e-6f);

  // Editing the shared mesh shows through too.
  const auto afterWeight = renderer->blendVersion();
  auto moved = base;
  for (Vec3& p : moved) p.x += 10.f;
  renderer->mesh()->setPositions(moved);
  // The weight stays at 60 while the base moves, so the blend must depend on the mesh's edits as
  // well as on the weights.
  EXPECT_GT(renderer->blendVersion(), afterWeight);
  EXPECT_NEAR(renderer->blendedPositions()[2].x, base[2].x + 10.f, 1e-6f);
}

}  // namespace
}  // namespace spruce::test
