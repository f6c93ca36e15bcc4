/*
 * Checks what ray casts report: the object hit first, its distance, normal, UV and triangle, and
 * how masks, trigger settings and filters change the answer. One group casts along a fixed row of
 * four objects, another into flat meshes from quad() and grid(), whose UVs follow from position so
 * that the expected values can be worked out by hand. Some tests change transforms between casts
 * without running a frame, which holds the world to the poses at the moment of the cast. Destroyed
 * objects, by contrast, are checked for absence after finishFrame().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace spruce::test {
namespace {

constexpr float near = 1e-4f;

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = near) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Along +z from the origin: a box on "Ignore Raycast", a trigger sphere, a box
// on "Water" and a box on the default layer, one unit deep each.
class LayeredRowTest : public PhysicsTest {
 protected:
  // The near faces lie half a unit before the centres, at z = 1.5, 3.5, 5.5 and 7.5; distances
  // expected by the tests below come from these. The names matter too, as hits are told apart by
  // them.
  void SetUp() override {
    box("ignored", {0, 0, 2}).setLayer(Layers::ignoreRaycast);
    object("trigger", {0, 0, 4}).addComponent<SphereCollider>(0.5f).setTrigger(true);
    box("water", {0, 0, 6}).setLayer(Layers::nameToLayer("Water"));
    box("wall", {0, 0, 8});
  }
};

// One cast into the row and the hit it should give. For a miss, distance and normal are not looked
// at.
struct RayCase {
  const char* label;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  std::uint32_t mask;
  bool triggers;
  const char* expected;  // "" for a miss
  float distance;
  Vec3 normal;
};

const std::uint32_t everyLayer = ~0u;
const std::uint32_t defaults = Layers::defaultRaycastMask;
// Relies on 4 being the number of the layer named "Water", which SetUp looks up by name.
const std::uint32_t noWater = defaults & ~Layers::mask(4);
const float endless = std::numeric_limits<float>::infinity();
const Vec3 start{0, 0, 0}, ahead{0, 0, 1}, facing{0, 0, -1};

const RayCase rayCases[] = {
    {"DefaultMaskSkipsIgnoreRaycast", start, ahead, endless, defaults, true, "trigger", 3.5f, facing},
    {"TriggersLeftOut", start, ahead, endless, defaults, false, "water", 5.5f, facing},
    {"MaskLeavesOutALayer", start, ahead, endless, noWater, false, "wall", 7.5f, facing},
    {"EveryLayer", start, ahead, endless, everyLayer, true, "ignored", 1.5f, facing},
    {"StopsShortOfEverything", start, ahead, 1.4f, everyLayer, true, "", 0, {}},
    {"PointsAway", start, -ahead, endless, everyLayer, true, "", 0, {}},
    {"PassesBeside", {2, 0, 0}, ahead, endless, everyLayer, true, "", 0, {}},
    {"FromTheSide", {-5, 0.2f, 8}, {1, 0, 0}, endless, everyLayer, true, "wall", 4.5f, {-1, 0, 0}},
    {"FromAboveAtAnAngle", {0, 5, 2.5f}, {0, -0.8f, 0.6f}, endless, defaults, true, "water", 5.625f, {0, 1, 0}},
};

class RaycastCaseTest : public LayeredRowTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, FirstHit) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool any = world().raycast(Ray{c.origin, c.direction}, c.maxDistance, hit, c.mask, c.triggers);
  ASSERT_EQ(any, std::string(c.expected) != "");
  // After a miss there is no hit to compare, so the checks below apply to hits alone.
  if (!any) return;
  EXPECT_EQ(hit.object->name(), c.expected);
  EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, c.distance, near);
  // Holds because the directions in the table have unit length, (0, -0.8, 0.6) included; with a
  // longer one, distance and point would have to be related differently.
  expectNear(hit.point, c.origin + c.direction * c.distance);
  expectNear(hit.normal, c.normal);
  // Boxes and spheres have no triangles, which a hit reports as -1.
  EXPECT_EQ(hit.triangleIndex, -1);
}

// Labels become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rays, RaycastCaseTest, ::testing::ValuesIn(rayCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The cast gives no mask, and the expected list shows that the default leaves out "ignored" but
// keeps the trigger.
TEST_F(LayeredRowTest, AllHitsComeNearestFirst) {
  const auto hits = world().raycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 100.f);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"trigger", "water", "wall"}));
  // Stops the test before the indexing below if the count is wrong; the name comparison above
  // would let it run on.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0].distance, 3.5f, near);
  EXPECT_NEAR(hits[1].distance, 5.5f, near);
  EXPECT_NEAR(hits[2].distance, 7.5f, near);
  EXPECT_TRUE(world().raycastAll(Ray{{0, 0, 0}, {0, 0, 1}}, 1.f).empty());
}

// A rejected collider must neither end the cast nor hide what lies behind it. With trigger and
// water rejected, the next face is the wall's at 7.5, so a limit of 100 finds it and a limit of 5
// finds nothing. Rejecting all three names gives a miss although "ignored" is not on the list,
// because the mask applies as well.
TEST_F(LayeredRowTest, AFilteredCastPassesThroughTheCollidersItRejects) {
  struct Case {
    std::vector<std::string> rejected;
    float maxDistance;
    const char* expected;  // "" for a miss
    float distance;
  };
  const Case cases[] = {
      {{}, 100.f, "trigger", 3.5f},
      {{"trigger"}, 100.f, "water", 5.5f},
      {{"water"}, 100.f, "trigger", 3.5f},
      {{"trigger", "water"}, 100.f, "wall", 7.5f},
      {{"trigger", "water"}, 5.f, "", 0.f},
      {{"trigger", "water", "wall"}, 100.f, "", 0.f},
  };
  for (const Case& c : cases) {
    const PhysicsWorld::ColliderFilter accept = [&](const Collider& collider) {
      return std::find(c.rejected.begin(), c.rejected.end(), collider.gameObject().name()) == c.rejected.end();
    };
    RaycastHit hit;
    const bool any = world().raycastWhere(Ray{{0, 0, 0}, {0, 0, 1}}, c.maxDistance, hit, defaults, accept);
    ASSERT_EQ(any, std::string(c.expected) != "") << c.expected;
    if (!any) continue;
    EXPECT_EQ(hit.object->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, near);
  }
}

// Starting at z = -100 adds 100 to the row's distances: 103.5 for the trigger and 105.5 for the
// water. The first call passes neither limit nor mask, so the defaults must reach that far and
// skip "ignored" at 101.5.
TEST_F(LayeredRowTest, FreeHelperCastsIntoTheCurrentEnginesWorld) {
  RaycastHit hit;
  ASSERT_TRUE(raycast(Ray{{0, 0, -100}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.object->name(), "trigger");
  EXPECT_NEAR(hit.distance, 103.5f, near);
  ASSERT_TRUE(raycast(Ray{{0, 0, -100}, {0, 0, 1}}, hit, endless, Layers::mask(4)));
  EXPECT_EQ(hit.object->name(), "water");
  EXPECT_NEAR(hit.distance, 105.5f, near);
  EXPECT_FALSE(raycast(Ray{{0, 0, -100}, {0, 0, 1}}, hit, 50.f));
}

TEST_F(LayeredRowTest, CastsSeeTransformsMovedSinceTheLastStep) {
  steps(1);
  // Puts the wall's near face at z = 0.5, ahead of the others. No step follows, so a cast that
  // used the poses of the last step would still answer "trigger".
  GameObject::find("wall")->transform().setPosition({0, 0, 1});
  EXPECT_EQ(firstHit({0, 0, 0}, {0, 0, 1}), "wall");
  // A depth of 0.2 moves the near face from 0.5 to 1 - 0.1 = 0.9.
  GameObject::find("wall")->transform().setLocalScale({1, 1, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(world().raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 10.f, hit));
  EXPECT_NEAR(hit.distance, 0.9f, near) << "the new scale is seen too";
}

// A 2 x 2 quad in the object's xy plane, UVs from (0, 0) at its lower left
// to (1, 1) at its upper right; triangle 0 is the lower-right half.
CollisionMesh quad() {
  // Positions, UVs and indices, in that order. Each UV is (position + 1) / 2, and a point with
  // local x greater than y lies in triangle 0; the tables below depend on both.
  return {{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}};
}

struct QuadCase {
  const char* label;
  Vec3 scale;
  float yaw;  // degrees about y
  Vec2 at;    // where the ray crosses the quad's plane, in world x and y
  Vec2 uv;
  int triangle;
};

// A world point is taken back to the quad's own space before its UV is worked out. Stretched by 2,
// x = 1.5 is local 0.75, so u = (0.75 + 1) / 2 = 0.875. Turned by 180 degrees as well, it is local
// -0.75, so u = 0.125, and as -0.75 is less than y = -0.5 the hit moves to triangle 1.
const QuadCase quadCases[] = {
    {"NearACorner", {1, 1, 1}, 0, {0.9f, -0.9f}, {0.95f, 0.05f}, 0},
    {"LowerRightHalf", {1, 1, 1}, 0, {0.5f, -0.5f}, {0.75f, 0.25f}, 0},
    {"UpperLeftHalf", {1, 1, 1}, 0, {-0.6f, 0.2f}, {0.2f, 0.6f}, 1},
    {"StretchedAlongX", {2, 1, 1}, 0, {1.5f, -0.5f}, {0.875f, 0.25f}, 0},
    {"TurnedAround", {2, 1, 1}, 180, {1.5f, -0.5f}, {0.125f, 0.25f}, 1},
};

class MeshUvTest : public PhysicsTest, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(MeshUvTest, HitReportsTriangleAndInterpolatedUv) {
  const QuadCase& c = GetParam();
  GameObject& o = object("quad", {0, 0, 5});
  o.transform().setLocalScale(c.scale);
  o.transform().setEulerAngles({0, c.yaw, 0});
  o.addComponent<MeshCollider>(quad());
  RaycastHit hit;
  ASSERT_TRUE(world().raycast(Ray{{c.at.x, c.at.y, 0}, {0, 0, 1}}, 10.f, hit));
  EXPECT_EQ(hit.object, &o);
  // Scaling in the plane and turning by 0 or 180 degrees leave the quad at z = 5, so the distance
  // is the same in all cases.
  EXPECT_NEAR(hit.distance, 5.f, near);
  EXPECT_EQ(hit.triangleIndex, c.triangle);
  EXPECT_NEAR(hit.uv.x, c.uv.x, near);
  EXPECT_NEAR(hit.uv.y, c.uv.y, near);
  // The same normal is expected whichever side the yaw presents: it points back towards the ray,
  // not along the winding.
  expectNear(hit.normal, {0, 0, -1});
}

INSTANTIATE_TEST_SUITE_P(Quads, MeshUvTest, ::testing::ValuesIn(quadCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A grid of n x n squares over [-1, 1] in the xy plane, UVs along x and y.
CollisionMesh grid(int n) {
  CollisionMesh mesh;
  // Runs to n inclusive, as n squares in a row need n + 1 vertices.
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const Vec2 uv(static_cast<float>(i) / static_cast<float>(n), static_cast<float>(j) / static_cast<float>(n));
      mesh.positions.push_back({uv.x * 2.f - 1.f, uv.y * 2.f - 1.f, 0.f});
      mesh.uvs.push_back(uv);
    }
  // Vertices are stored row by row with n + 1 in each; for n = 2, at(0, 1) is 1 * 3 + 0 = 3.
  const auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
  // Two triangles per square, 2 * n * n in all, split along the same diagonal and wound the same
  // way as quad().
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1),
                                               at(i, j + 1)});
  return mesh;
}

// Large meshes' trees are built on threads of their own while a level loads: the first cast must wait for
// them, and a collider gone before its tree is done must take nothing down with it.
TEST_F(PhysicsTest, LargeMeshesAreHitWhileTheirTreesAreBuiltAside) {
  GameObject& big = object("big", {0, 0, 5});
  big.addComponent<MeshCollider>(grid(64));  // 8,192 triangles
  GameObject& other = object("other", {3, 0, 6});
  other.addComponent<MeshCollider>(grid(48));
  object("gone", {-3, 0, 5}).addComponent<MeshCollider>(grid(40));
  // Destroyed straight after its mesh was added, with no cast or frame between, so its tree may
  // still be under construction.
  GameObject::destroy(*GameObject::find("gone"));

  RaycastHit hit;
  // The point (0.5, 0.25) gives u = 1.5 / 2 = 0.75 and v = 1.25 / 2 = 0.625.
  ASSERT_TRUE(world().raycast(Ray{{0.5f, 0.25f, 0}, {0, 0, 1}}, 20.f, hit));
  EXPECT_EQ(hit.object, &big);
  EXPECT_NEAR(hit.uv.x, 0.75f, near);
  EXPECT_NEAR(hit.uv.y, 0.625f, near);
  ASSERT_TRUE(world().raycast(Ray{{3.5f, -0.5f, 0}, {0, 0, 1}}, 20.f, hit));
  EXPECT_EQ(hit.object, &other);
  EXPECT_NEAR(hit.distance, 6.f, near);
  // Pending destroys are carried out here, so the absence of "gone" is checked after it. The last
  // ray aims at the middle of where that mesh stood.
  finishFrame();
  EXPECT_EQ(GameObject::find("gone"), nullptr);
  EXPECT_FALSE(world().raycast(Ray{{-3.f, 0.f, 0}, {0, 0, 1}}, 20.f, hit)) << "the destroyed one is out";
}

TEST_F(PhysicsTest, CollidersOfTheSameTrianglesShareNothingButTheirShape) {
  // Each load of a level makes its meshes anew: colliders of equal triangles reuse one tree.
  GameObject& nearQuad = object("near", {0, 0, 5});
  nearQuad.addComponent<MeshCollider>(quad());
  GameObject& farQuad = object("far", {3, 0, 8});
  farQuad.transform().setLocalScale(Vec3(2.f));
  farQuad.addComponent<MeshCollider>(quad());
  // The offset goes into the vertices and not the transform, so the hit at 5 + 1 = 6 shows that
  // this collider did not receive the tree of the plain quad.
  CollisionMesh shifted = quad();
  for (Vec3& p : shifted.positions) p.z += 1.f;  // same counts, other triangles
  object("shifted", {-3, 0, 5}).addComponent<MeshCollider>(shifted);
  struct Case {
    Vec3 origin;
    const char* expected;
    float distance;
    Vec2 uv;
  };
  // A failed ASSERT inside the lambda leaves only the lambda; the casts after it still run.
  const auto cast = [&](const Case& c) {
    RaycastHit hit;
    ASSERT_TRUE(world().raycast(Ray{c.origin, {0, 0, 1}}, 20.f, hit)) << c.expected;
    EXPECT_EQ(hit.object->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, near);
    EXPECT_NEAR(hit.uv.x, c.uv.x, near);
    EXPECT_NEAR(hit.uv.y, c.uv.y, near);
  };
  // "far" shares its triangles with "near" but is twice the size at x = 3: world (4, 1) is local
  // (0.5, 0.5), so the UV is (0.75, 0.75).
  const Case cases[] = {
      {{0.5f, 0, 0}, "near", 5.f, {0.75f, 0.5f}},
      {{4, 1, 0}, "far", 8.f, {0.75f, 0.75f}},
      {{-3, 0, 0}, "shifted", 6.f, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) cast(c);
  // Removing one user of the shared tree must leave it intact for "far", which is cast at again
  // below.
  GameObject::destroy(nearQuad);
  finishFrame();
  cast(cases[1]);
  cast(cases[2]);
}

TEST_F(PhysicsTest, MovesBetweenCastsAreSeenWithoutAFrame) {
  struct Case {
    const char* label;
    std::function<void(GameObject& crate, GameObject& shelf)> move;
    // World z of the crate's near face after the move; the ray starts at z = -10, so the check
    // adds 10.
    float distance;
  };
  // The crate sits 3 beyond its shelf and its face is 0.5 nearer, so a shelf at 3 gives 5.5 and
  // one at -2 gives 0.5. Unparenting with false keeps the local position, which leaves the crate
  // at z = 3. That case comes last because its crate no longer goes with the shelf and would block
  // the rays of a case after it.
  const Case cases[] = {
      {"ItsOwnTransform", [](GameObject& crate, GameObject&) { crate.transform().setPosition({0, 0, 7}); }, 6.5f},
      {"ItsParent", [](GameObject&, GameObject& shelf) { shelf.transform().setPosition({0, 0, 3}); }, 5.5f},
      {"ItsParentTwice", [](GameObject&, GameObject& shelf) {
         shelf.transform().setPosition({0, 0, 3});
         shelf.transform().setPosition({0, 0, -2});
       }, 0.5f},
      {"Reparented", [](GameObject& crate, GameObject&) { crate.transform().setParent(nullptr, false); }, 2.5f},
  };
  for (const Case& c : cases) {
    GameObject& shelf = object(std::string("shelf ") + c.label, {0, 0, 2});
    GameObject& crate = box("crate", {0, 0, 5});
    crate.transform().setParent(&shelf.transform(), false);
    crate.transform().setLocalPosition({0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(world().raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 100.f, hit));
    EXPECT_NEAR(hit.distance, 14.5f, near) << c.label;
    c.move(crate, shelf);
    ASSERT_TRUE(world().raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 100.f, hit)) << c.label;
    EXPECT_NEAR(hit.distance, 10.f + c.distance, near) << c.label;
    // Takes the child crate along, so the next case starts with a clear line.
    GameObject::destroy(shelf);
    finishFrame();
  }
}

// The ray runs against z, so the normal is +z here, where the front hits above gave -z. At (0.5,
// 0.8) x is less than y, hence triangle 1.
TEST_F(PhysicsTest, MeshHitFromBehindFacesTheRay) {
  object("quad", {0, 0, 5}).addComponent<MeshCollider>(quad());
  RaycastHit hit;
  ASSERT_TRUE(world().raycast(Ray{{0.5f, 0.8f, 10}, {0, 0, -1}}, 10.f, hit));
  EXPECT_NEAR(hit.distance, 5.f, near);
  expectNear(hit.normal, {0, 0, 1});
  EXPECT_EQ(hit.triangleIndex, 1);
}

TEST_F(PhysicsTest, HitOnABodysChildReportsTheChildAndTheBody) {
  GameObject& cart = object("cart", {0, 0, 5});
  Rigidbody& body = cart.addComponent<Rigidbody>();
  body.setKinematic(true);
  cart.addComponent<BoxCollider>(Vec3(1.f));
  // The helper sets a world position, so the lamp is at y = 2, clear of the cart's box, which ends
  // at 0.5.
  GameObject& lamp = object("lamp", {0, 2, 5}, &cart.transform());
  lamp.setLayer(Layers::nameToLayer("Water"));
  auto& bulb = lamp.addComponent<SphereCollider>(0.25f);

  RaycastHit hit;
  ASSERT_TRUE(world().raycast(Ray{{0, 2, 0}, {0, 0, 1}}, 10.f, hit));
  EXPECT_EQ(hit.collider, &bulb);
  EXPECT_EQ(hit.object, &lamp);
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_NEAR(hit.distance, 4.75f, near);
  ASSERT_TRUE(world().raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 10.f, hit));
  EXPECT_EQ(hit.object, &cart);
  // Only the lamp is on "Water"; the cart that carries the body stays on its own layer, yet the
  // lamp is skipped.
  EXPECT_FALSE(world().raycast(Ray{{0, 2, 0}, {0, 0, 1}}, 10.f, hit, noWater))
      << "a body's part is filtered by its own object's layer";
}

}  // namespace
}  // namespace spruce::test
