/*
 * Checks that rays and steps see colliders as they are now: scaled, resized, disabled, destroyed,
 * reparented or given a body. A typical test builds objects through the fixture, casts a ray for a
 * baseline, changes something and casts again, often with no step between, so the change has to
 * reach the cast by itself. Other tests step the world to see bodies fall, rest and wake. The last
 * one shuts the engine down and expects the physics world to be empty.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace spruce::test {
namespace {

constexpr float near = 1e-4f;

using AddShape = std::function<void(GameObject&)>;

AddShape boxOf(const Vec3& size, const Vec3& center = Vec3(0.f)) {
  // Captures by value, because the returned function is stored in a table and runs long after
  // these parameters are gone.
  return [=](GameObject& o) { o.addComponent<BoxCollider>(size, center); };
}
AddShape sphereOf(float radius) {
  return [=](GameObject& o) { o.addComponent<SphereCollider>(radius); };
}
AddShape capsuleOf(float radius, float height, CapsuleCollider::Axis axis = CapsuleCollider::Axis::y) {
  return [=](GameObject& o) { o.addComponent<CapsuleCollider>(radius, height, axis); };
}

struct ShapeCase {
  const char* label;
  AddShape add;
  Vec3 parentScale;
  Vec3 origin;
  Vec3 direction;
  float distance;
};

// Keep these above shapeCases: objects in one file are initialised in order of definition, and the
// table copies their values.
const Vec3 start{0, 0, 0}, ahead{0, 0, 1}, fromLeft{-10, 0, 10}, right{1, 0, 0};
using Axis = CapsuleCollider::Axis;

// Every shape sits at (0, 0, 10) under a scaled parent at the origin.
const ShapeCase shapeCases[] = {
    {"Box", boxOf({1, 2, 4}), {2, 1, 0.5f}, start, ahead, 9.f},
    {"BoxCentreIsScaled", boxOf(Vec3(1.f), {0, 0, -2}), {1, 1, 2}, start, ahead, 5.f},
    {"BoxSide", boxOf({1, 2, 4}), {2, 1, 0.5f}, fromLeft, right, 9.f},
    {"SphereTakesTheLargestAxis", sphereOf(0.5f), {1, 3, 1}, start, ahead, 8.5f},
    {"CapsuleAlongYFromTheSide", capsuleOf(0.5f, 3.f), {1, 1, 1}, start, ahead, 9.5f},
    {"CapsuleAlongYFromAbove", capsuleOf(0.5f, 3.f), {1, 2, 1}, {0, 10, 10}, {0, -1, 0}, 7.f},
    {"CapsuleAlongZEnd", capsuleOf(0.5f, 3.f, Axis::z), {1, 1, 1}, start, ahead, 8.5f},
    {"CapsuleAlongXWiderThanLong", capsuleOf(1.f, 1.f, Axis::x), {1, 1, 1}, fromLeft, right, 9.f},
};

class ScaledShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Distances are worked out from the scaled shape. The box is 4 * 0.5 = 2 deep, so its face is at
// 10 - 1 = 9. The moved centre is at 10 - 2 * 2 = 6 with half depth 1, giving 5. The sphere's
// radius is 0.5 * 3 = 1.5, giving 8.5. The capsule from above is 3 * 2 = 6 tall, giving 10 - 3 =
// 7. The one wider than long acts as a sphere of radius 1, giving 9.
TEST_P(ScaledShapeTest, RayMeetsTheScaledSurface) {
  const ShapeCase& c = GetParam();
  GameObject& parent = object("parent", {0, 0, 0});
  parent.transform().setLocalScale(c.parentScale);
  GameObject& shape = object("shape", {0, 0, 10}, &parent.transform());
  c.add(shape);
  RaycastHit hit;
  ASSERT_TRUE(world().raycast(Ray{c.origin, c.direction}, 100.f, hit));
  EXPECT_EQ(hit.object, &shape);
  EXPECT_NEAR(hit.distance, c.distance, near);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScaledShapeTest, ::testing::ValuesIn(shapeCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, ShapeChangesAreSeenByTheNextCast) {
  GameObject& o = object("ball", {0, 0, 10});
  SphereCollider& sphere = o.addComponent<SphereCollider>(1.f);
  bool hit = false;
  EXPECT_NEAR(castFrom({0, 0, 0}, {0, 0, 1}, hit).distance, 9.f, near);
  sphere.setRadius(2.f);
  EXPECT_NEAR(castFrom({0, 0, 0}, {0, 0, 1}, hit).distance, 8.f, near);
  // The centre is now at z 11 and the radius is still 2, so the hit is back at 9.
  sphere.setCenter({0, 0, 1});
  EXPECT_NEAR(castFrom({0, 0, 0}, {0, 0, 1}, hit).distance, 9.f, near);
  o.transform().setLocalScale(Vec3(0.f));
  // Cast 0.5 off the axis, clear of the point the sphere has shrunk to but well inside its radius
  // of 2 once the scale returns.
  castFrom({0.5f, 0, 0}, {0, 0, 1}, hit);
  EXPECT_FALSE(hit) << "scaled to nothing, as a pop-in tween starts";
  o.transform().setLocalScale(Vec3(1.f));
  castFrom({0.5f, 0, 0}, {0, 0, 1}, hit);
  EXPECT_TRUE(hit);
}

// A way to take a collider out of the world and, where possible, bring it back. The wall behind
// the crate shows whether rays get through.
struct AbsenceCase {
  const char* label;
  std::function<void(GameObject&)> remove;
  std::function<void(GameObject&)> restore;  // null when gone for good
};

const AbsenceCase absenceCases[] = {
    {"ColliderDisabled", [](GameObject& o) { o.getComponent<Collider>()->setEnabled(false); },
     [](GameObject& o) { o.getComponent<Collider>()->setEnabled(true); }},
    {"ObjectDeactivated", [](GameObject& o) { o.setActive(false); }, [](GameObject& o) { o.setActive(true); }},
    {"ColliderDestroyed", [](GameObject& o) { GameObject::destroy(*o.getComponent<Collider>()); }, nullptr},
    {"ObjectDestroyed", [](GameObject& o) { GameObject::destroy(o); }, nullptr},
};

class ColliderAbsenceTest : public PhysicsTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(ColliderAbsenceTest, RaysPassWhileItIsGone) {
  const AbsenceCase& c = GetParam();
  GameObject& crate = box("crate", {0, 0, 5});
  // Without gravity the crate stays in the ray's path through the steps; with it, a miss could
  // just mean it had fallen.
  crate.addComponent<Rigidbody>().setUseGravity(false);
  box("wall", {0, 0, 10});
  steps(1);
  ASSERT_EQ(firstHit({0, 0, 0}, {0, 0, 1}), "crate");
  c.remove(crate);
  // Comes before the cast so that destroyed objects and components are gone by then.
  finishFrame();
  EXPECT_EQ(firstHit({0, 0, 0}, {0, 0, 1}), "wall");
  // Steps must not bring the collider back, so the cast is repeated after them.
  steps(2);
  EXPECT_EQ(firstHit({0, 0, 0}, {0, 0, 1}), "wall");
  if (!c.restore) {
    // Only the wall's collider is left. This is asked just of the destroyed cases.
    EXPECT_EQ(world().colliderCount(), 1u);
    return;
  }
  c.restore(crate);
  EXPECT_EQ(firstHit({0, 0, 0}, {0, 0, 1}), "crate");
  steps(2);
  EXPECT_EQ(firstHit({0, 0, 0}, {0, 0, 1}), "crate");
}

INSTANTIATE_TEST_SUITE_P(Absences, ColliderAbsenceTest, ::testing::ValuesIn(absenceCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, BodyAddedAtRuntimeFallsAndRemovedOneStaysWhereItIs) {
  GameObject& crate = box("crate", {0, 10, 0});
  steps(10);
  EXPECT_EQ(crate.transform().position(), Vec3(0, 10, 0)) << "a collider alone is static";
  Rigidbody& body = crate.addComponent<Rigidbody>();
  steps(25);
  const float y = crate.transform().position().y;
  EXPECT_LT(y, 9.f);
  GameObject::destroy(body);
  finishFrame();
  steps(10);
  // Exact equality: once the body is gone, no step may write to the transform.
  EXPECT_EQ(crate.transform().position().y, y);
  EXPECT_EQ(firstHit({0, y, -5}, {0, 0, 1}), "crate") << "its collider is static again, where the body left it";
}

TEST_F(PhysicsTest, ReparentedColliderChangesBody) {
  GameObject& left = object("left", {-5, 0, 0});
  left.addComponent<Rigidbody>().setKinematic(true);
  GameObject& right = object("right", {5, 0, 0});
  right.addComponent<Rigidbody>().setKinematic(true);
  GameObject& handle = box("handle", {-5, 0, 3});
  // Parenting this way keeps the world position, so the handle stays at (-5, 0, 3) and the ray
  // from the left finds it.
  handle.transform().setParent(&left.transform());
  RaycastHit hit;
  ASSERT_TRUE(world().raycast(Ray{{-5, 0, 0}, {0, 0, 1}}, 10.f, hit));
  EXPECT_EQ(hit.rigidbody, left.getComponent<Rigidbody>());
  // Passing false keeps the local offset (0, 0, 3) instead, which puts the handle at (5, 0, 3).
  handle.transform().setParent(&right.transform(), false);
  ASSERT_TRUE(world().raycast(Ray{{5, 0, 0}, {0, 0, 1}}, 10.f, hit)) << "it kept its local offset under the new parent";
  EXPECT_EQ(hit.rigidbody, right.getComponent<Rigidbody>());
  EXPECT_EQ(hit.object, &handle);
  right.transform().setPosition({5, 4, 0});
  ASSERT_TRUE(world().raycast(Ray{{5, 4, 0}, {0, 0, 1}}, 10.f, hit)) << "and it moves with its new body";
  // The unit box is centred 3 ahead of the ray's start, so its face is at 2.5.
  EXPECT_NEAR(hit.distance, 2.5f, near);
}

TEST_F(PhysicsTest, PartFollowsAnObjectMovedBetweenItAndItsBody) {
  GameObject& cart = object("cart", {0, 0, 0});
  cart.addComponent<Rigidbody>().setKinematic(true);
  // The arm has neither body nor collider, so its movement must be noticed on behalf of the hand
  // below it.
  GameObject& arm = object("arm", {0, 0, 0}, &cart.transform());
  GameObject& hand = box("hand", {0, 0, 5});
  hand.transform().setParent(&arm.transform());
  steps(2);
  ASSERT_EQ(firstHit({0, 0, 0}, {0, 0, 1}), "hand");
  arm.transform().setLocalPosition({3, 0, 0});
  // No step has run since the arm moved, so the cast alone must pick up the new place.
  EXPECT_EQ(firstHit({0, 0, 0}, {0, 0, 1}), "");
  EXPECT_EQ(firstHit({3, 0, 0}, {0, 0, 1}), "hand");
  arm.transform().setLocalPosition({6, 0, 0});
  // This time a step comes between the move and the cast, and must carry the part along as well.
  steps(1);
  EXPECT_EQ(firstHit({6, 0, 0}, {0, 0, 1}), "hand");
}

TEST_F(PhysicsTest, SleepingBodyWakesWhenItsSupportGoes) {
  GameObject& ground = box("ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& crate = object("crate", {0, 0.5f, 0});
  crate.addComponent<BoxCollider>(Vec3(1.f));
  crate.addComponent<Rigidbody>();
  // Long enough for the crate to settle with its centre at 0.5, half its height above the ground's
  // top at 0.
  steps(250);
  const float resting = crate.transform().position().y;
  EXPECT_NEAR(resting, 0.5f, 0.02f);
  // The ground's top drops to -5, so the crate can fall no lower than about -4.5 while the ground
  // is there.
  ground.transform().setPosition({0, -5.5f, 0});
  steps(50);
  EXPECT_LT(crate.transform().position().y, -3.f) << "it fell when the ground dropped away";
  ground.setActive(false);
  steps(50);
  // Below -4.5, which it can reach only once the inactive ground no longer holds it.
  EXPECT_LT(crate.transform().position().y, -6.f);
}

TEST_F(PhysicsTest, BadMeshIsReportedAndLeftEmpty) {
  // Three positions allow indices 0 to 2, and the 3 is one too many. The ray at (0.2, 0.2) would
  // hit the triangle if the mesh were accepted.
  CollisionMesh broken{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 3}};
  GameObject& o = object("shelf", {0, 0, 5});
  MeshCollider& mesh = o.addComponent<MeshCollider>(broken);
  EXPECT_EQ(firstHit({0.2f, 0.2f, 0}, {0, 0, 1}), "");
  EXPECT_TRUE(log->contains("mesh collider on 'shelf' is empty: an index is past the last position", LogLevel::Error));
  CollisionMesh uvsShort{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}}, {0, 1, 2}};
  mesh.setMesh(uvsShort);
  EXPECT_EQ(firstHit({0.2f, 0.2f, 0}, {0, 0, 1}), "");
  EXPECT_TRUE(log->contains("mesh collider on 'shelf' is empty: the UV count differs from the position count",
                            LogLevel::Error));
  // No UVs at all is valid; only a partial set is refused. The same collider must recover once
  // given a good mesh.
  uvsShort.uvs.clear();
  mesh.setMesh(uvsShort);
  EXPECT_EQ(firstHit({0.2f, 0.2f, 0}, {0, 0, 1}), "shelf");
  steps(2);
}

TEST_F(PhysicsTest, MeshColliderFollowsItsBodyWithoutHoldingItUp) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& tray = object("tray", {0, 3, 0});
  tray.addComponent<BoxCollider>(Vec3(1.f));
  tray.addComponent<Rigidbody>();
  // A label through the middle of the tray, sticking out below and above it.
  GameObject& label = object("label", {0, 3, 0}, &tray.transform());
  label.addComponent<MeshCollider>(CollisionMesh{{{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {}, {0, 1, 2}});
  steps(100);
  // The label reaches 1 below the tray's centre. If it held the tray up, the centre would rest at
  // 1 instead of 0.5.
  EXPECT_NEAR(tray.transform().position().y, 0.5f, 0.02f) << "the tray rests on its box, not on the label";
  RaycastHit hit;
  // At y 1.2 the ray passes over the box, whose top is at 1, and meets the label, which reaches
  // 1.5.
  ASSERT_TRUE(world().raycast(Ray{{0, 1.2f, -5}, {0, 0, 1}}, 10.f, hit));
  EXPECT_EQ(hit.object, &label);
  EXPECT_EQ(hit.rigidbody, tray.getComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 5.f, near);
}

TEST_F(PhysicsTest, ShutdownEmptiesTheWorld) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  watchedBox("zone", {0, 0.5f, 0}, true, {3, 1, 3});
  GameObject& cart = object("cart", {0, 2, 0});
  cart.addComponent<Rigidbody>();
  box("wheel", {0, 1.5f, 0}).transform().setParent(&cart.transform());
  object("rail", {0, 0, 2}).addComponent<MeshCollider>(CollisionMesh{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 2}});
  steps(30);
  // The four are ground, zone, wheel and rail. The cart has a body but no collider, and colliders
  // without a Rigidbody add nothing to the body count.
  ASSERT_EQ(world().colliderCount(), 4u);
  ASSERT_EQ(world().bodyCount(), 1u);
  engine.shutdown();
  EXPECT_EQ(world().colliderCount(), 0u);
  EXPECT_EQ(world().bodyCount(), 0u);
}

}  // namespace
}  // namespace spruce::test
