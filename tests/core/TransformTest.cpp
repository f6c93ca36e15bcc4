/*
 * These tests check the transform hierarchy: the Euler angle convention, world poses through
 * parents, reparenting, and the two change signals that other code can rely on. The first signal
 * is a transform's own version, reported to watchers on each bump. The second is the tree version,
 * which rises through every ancestor when the shape of the tree below changes. Cached world poses
 * make the order of steps matter, so several tests read a pose first and then change something
 * above it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/CoreFixture.h"
#include "core/LabelledCases.h"

namespace spruce::test {
namespace {

// The default tolerance absorbs the float rounding of chained rotations. The angle round trip
// below passes a wider one.
void expectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(EulerTest, ConventionAndRoundTrips) {
  // Yaw 90 turns forward to the right; pitch 90 turns forward down; roll 90 turns right to up.
  expectNear(quatFromEuler({0, 90, 0}) * axis::forward, axis::right);
  expectNear(quatFromEuler({90, 0, 0}) * axis::forward, -axis::up);
  expectNear(quatFromEuler({0, 0, 90}) * axis::right, axis::up);
  const Vec3 cases[] = {{10, 20, 30}, {350, 10, 200}, {0, 270, 0}, {45, 0, 315}, {90, 30, 0}};
  for (const Vec3& e : cases) {
    const Quat q = quatFromEuler(e);
    // Rotations are compared, not angles. At pitch 90, as in the last case, yaw and roll are not
    // unique, so other angles may come back for the same turn.
    const Quat back = quatFromEuler(eulerFromQuat(q));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  expectNear(eulerFromQuat(quatFromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(EulerTest, ShortestAngles) {
  EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
  // A half turn is equally short both ways, and the positive one is expected.
  EXPECT_FLOAT_EQ(deltaAngle(0, 180), 180);
  // From 350 the short way to 10 is +20, so halfway is 350 + 10 = 360. The result is not wrapped
  // back to 0.
  expectNear(lerpEulerShortest({0, 350, 0}, {0, 10, 0}, 0.5f), {0, 360, 0});
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPoseThroughARotatedScaledParent) {
  auto& parent = GameObject::create("p");
  parent.transform().setLocalPosition({1, 2, 3});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale(Vec3(2.f));
  auto& child = GameObject::create("c", &parent.transform());
  child.transform().setLocalPosition({0, 0, 1});
  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by yaw 90 to (2, 0, 0), then moved by (1,
  // 2, 3) to (3, 2, 3).
  expectNear(child.transform().position(), {3, 2, 3});
  expectNear(child.transform().forward(), axis::right);
  expectNear(parent.transform().inverseTransformPoint({3, 2, 3}), {0, 0, 1});
  // Directions take the rotation but not the scale, so the result has length 1 despite the
  // parent's scale of 2.
  expectNear(parent.transform().transformDirection(axis::forward), axis::right);

  // Moving the parent moves the child's cached world pose.
  parent.transform().setLocalPosition({0, 0, 0});
  expectNear(child.transform().position(), {2, 0, 0});
  child.transform().setPosition({5, 5, 5});
  expectNear(child.transform().position(), {5, 5, 5});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  auto& a = GameObject::create("a");
  a.transform().setLocalPosition({10, 0, 0});
  a.transform().setLocalEulerAngles({0, 0, 90});
  auto& b = GameObject::create("b");
  b.transform().setLocalPosition({10, 5, 0});

  b.transform().setParent(&a.transform(), true);
  expectNear(b.transform().position(), {10, 5, 0});
  // The world offset from a is (0, 5, 0). Undoing a's roll of 90 turns up back into right, which
  // gives (5, 0, 0).
  expectNear(b.transform().localPosition(), {5, 0, 0});

  auto& c = GameObject::create("c");
  c.transform().setLocalPosition({1, 0, 0});
  c.transform().setParent(&a.transform(), false);
  expectNear(c.transform().localPosition(), {1, 0, 0});
  // With false the local pose is kept instead, so (1, 0, 0) is rolled to (0, 1, 0) and added to
  // a's (10, 0, 0).
  expectNear(c.transform().position(), {10, 1, 0});

  EXPECT_EQ(a.transform().child(0), &b.transform());
  EXPECT_EQ(a.transform().child(1), &c.transform());
  // An index past the last child gives null rather than an error.
  EXPECT_EQ(a.transform().child(2), nullptr);
  c.transform().setSiblingIndex(0);
  EXPECT_EQ(a.transform().child(0), &c.transform());

  // The second argument is left out, and the unchanged world position shows that keeping the world
  // pose is the default.
  c.transform().setParent(nullptr);
  expectNear(c.transform().position(), {10, 1, 0});
  EXPECT_EQ(a.transform().childCount(), 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesInHierarchy) {
  auto& parent = GameObject::create("p");
  parent.setActive(false);
  auto& child = GameObject::create("c");
  child.addComponent<Recorder>(journal);
  child.transform().setParent(&parent.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  // The child woke active, so moving it under an inactive parent must disable it on the spot, with
  // no frame in between.
  EXPECT_EQ(journal.back(), "c:disable");
}

// Counts what its transform tells it.
struct CountingWatcher : TransformWatcher {
  void transformChanged(const Transform&) override { ++told; }
  unsigned long told = 0;
};

TEST_F(TransformTest, WatchersAreToldOfEveryVersionBumpUntilTheyStop) {
  // Each change gets all four transforms and uses the ones it needs. The watched one is always
  // self, so the parent and grandparent cases test that changes travel down.
  struct Case {
    const char* label;
    std::function<void(Transform& grandparent, Transform& parent, Transform& self, Transform& other)> change;
  };
  const Case cases[] = {
      {"OwnPosition", [](Transform&, Transform&, Transform& t, Transform&) { t.setPosition({1, 2, 3}); }},
      {"OwnRotation", [](Transform&, Transform&, Transform& t, Transform&) { t.setEulerAngles({0, 30, 0}); }},
      {"OwnScale", [](Transform&, Transform&, Transform& t, Transform&) { t.setLocalScale(Vec3(2.f)); }},
      {"ParentMoved", [](Transform&, Transform& p, Transform&, Transform&) { p.setLocalPosition({0, 1, 0}); }},
      {"GrandparentScaled", [](Transform& g, Transform&, Transform&, Transform&) { g.setLocalScale(Vec3(3.f)); }},
      {"Reparented", [](Transform&, Transform&, Transform& t, Transform& o) { t.setParent(&o); }},
      {"ParentReparented", [](Transform&, Transform& p, Transform&, Transform& o) { p.setParent(&o, false); }},
  };
  // Every case builds a fresh hierarchy, so no cached pose or version carries over from the one
  // before.
  for (const Case& c : cases) {
    Transform& grandparent = GameObject::create("g").transform();
    Transform& parent = GameObject::create("p", &grandparent).transform();
    Transform& self = GameObject::create("s", &parent).transform();
    Transform& other = GameObject::create("o").transform();
    other.setPosition({5, 0, 0});
    (void)self.position();  // cached: changes above it reach it
    // Three watchers are used so that the one removed later sits in the middle, and its neighbours
    // must go on being told.
    CountingWatcher first, middle, last;
    self.addWatcher(first);
    self.addWatcher(middle);
    self.addWatcher(last);
    const unsigned long before = self.version();
    c.change(grandparent, parent, self, other);
    EXPECT_GT(self.version(), before) << c.label;
    // A change may bump the version more than once. What must hold is one call for each bump.
    for (const CountingWatcher* w : {&first, &middle, &last}) EXPECT_EQ(w->told, self.version() - before) << c.label;

    self.removeWatcher(middle);
    const unsigned long toldBeforeItStopped = middle.told;
    self.setLocalPosition({0, 0, 1});
    (void)self.position();
    // The pose was read again just before this, so the move has a fresh cache to invalidate and
    // the remaining watchers must hear of it.
    grandparent.setLocalPosition({0, 0, 2});
    EXPECT_EQ(middle.told, toldBeforeItStopped) << c.label;
    EXPECT_EQ(first.told, self.version() - before) << c.label;
    EXPECT_EQ(last.told, first.told) << c.label;
    // The watchers are locals, while the transforms live on in the scene, so they are taken off
    // before this pass of the loop ends.
    self.removeWatcher(first);
    self.removeWatcher(last);
  }
}

// Two trees side by side: what changes in one leaves the other's version be.
struct Trees {
  // Members are initialised in declaration order, not in the order written here. The recorder must
  // stay declared after leaf, which it is added to.
  explicit Trees(std::vector<std::string>& journal) : recorder(leaf.addComponent<Recorder>(journal)) {}
  GameObject& ui = GameObject::create("Ui");
  GameObject& panel = GameObject::create("Panel", &ui.transform());
  GameObject& leaf = GameObject::create("Leaf", &panel.transform());
  GameObject& other = GameObject::create("Other", &panel.transform());
  GameObject& world = GameObject::create("World");
  GameObject& prop = GameObject::create("Prop", &world.transform());
  Recorder& recorder;
};

struct TreeChange {
  const char* label;
  std::function<void(Trees&, Engine&)> change;
  // These say whether the tree version at each of the two roots is expected to differ after the
  // change.
  bool uiChanged, worldChanged;
};

// EngineTest is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class TreeVersionTest : public EngineTest, public ::testing::WithParamInterface<TreeChange> {};

TEST_P(TreeVersionTest, ChangesOfShapeReachEveryAncestorAndNoOtherTree) {
  Trees trees(journal);
  const unsigned long ui = trees.ui.transform().treeVersion(), world = trees.world.transform().treeVersion();
  GetParam().change(trees, engine);
  // Only a difference is checked, so a change may raise the version by any amount.
  EXPECT_EQ(trees.ui.transform().treeVersion() != ui, GetParam().uiChanged);
  EXPECT_EQ(trees.world.transform().treeVersion() != world, GetParam().worldChanged);
}

// Most changes are made on leaf, two levels below its root, so the signal has to climb through
// panel. Position, rotation and name do not count as shape, and neither does setting the scale it
// already has. Moving an object between trees counts for both.
const TreeChange kTreeChanges[] = {
    {"child made", [](Trees& t, Engine&) { GameObject::create("New", &t.leaf.transform()); }, true, false},
    {"deactivated", [](Trees& t, Engine&) { t.leaf.setActive(false); }, true, false},
    {"component added", [](Trees& t, Engine&) { t.leaf.addComponent<Behaviour>(); }, true, false},
    {"component disabled", [](Trees& t, Engine&) { t.recorder.setEnabled(false); }, true, false},
    {"component destroyed",
     [](Trees& t, Engine& e) {
       GameObject::destroy(t.recorder);
       // Destruction waits for the end of a frame, so one is run here. The last case shows that a
       // frame by itself changes neither version.
       e.frame(1.0 / 60.0);
     },
     true, false},
    {"object destroyed",
     [](Trees& t, Engine& e) {
       GameObject::destroy(t.leaf);
       e.frame(1.0 / 60.0);
     },
     true, false},
    {"reordered", [](Trees& t, Engine&) { t.other.transform().setSiblingIndex(0); }, true, false},
    {"scaled", [](Trees& t, Engine&) { t.leaf.transform().setLocalScale(Vec3(2.f)); }, true, false},
    {"moved in", [](Trees& t, Engine&) { t.prop.transform().setParent(&t.panel.transform()); }, true, true},
    {"moved out", [](Trees& t, Engine&) { t.leaf.transform().setParent(&t.world.transform()); }, true, true},
    {"scaled to the same", [](Trees& t, Engine&) { t.leaf.transform().setLocalScale(Vec3(1.f)); }, false, false},
    {"moved and turned",
     [](Trees& t, Engine&) {
       t.leaf.transform().setLocalPosition(Vec3(3.f));
       t.leaf.transform().setLocalEulerAngles(Vec3(0.f, 90.f, 0.f));
     },
     false, false},
    {"renamed", [](Trees& t, Engine&) { t.leaf.setName("Renamed"); }, false, false},
    {"other tree scaled", [](Trees& t, Engine&) { t.prop.transform().setLocalScale(Vec3(2.f)); }, false, true},
    {"a frame passes", [](Trees&, Engine& e) { e.frame(1.0 / 60.0); }, false, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, TreeVersionTest, ::testing::ValuesIn(kTreeChanges));

}  // namespace
}  // namespace spruce::test
