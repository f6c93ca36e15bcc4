// A sync between casts looks only at the colliders whose transforms told of a
// change: every way a collider's world pose or registration can change between
// two casts must reach the next one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace spruce::test {
namespace {

constexpr float near = 1e-4f;

// Along +z from (0, 0, -10): a crate two levels down (room at the origin, shelf
// at z 2, crate 3 further, so at z 5) and a wall behind it at z 20. A stand off
// the ray and a filler collider beside it; the crate is the last collider made.
struct Room {
  PhysicsTest& test;
  GameObject& room;
  GameObject& shelf;
  GameObject& stand;
  GameObject& filler;
  GameObject& crate;

  // Brings the physics world up to date in the middle of a change, as a cast would, so what
  // follows must be noticed anew.
  void sync() { test.world().syncTransforms(); }
  // Asks for the box by type, since some cases give the crate a sphere as well.
  Collider& crateBox() { return *crate.getComponent<BoxCollider>(); }
};

struct SyncCase {
  const char* label;
  // May make or destroy objects, but must leave something on the ray, as the test demands a hit
  // afterwards.
  std::function<void(Room&)> change;
  const char* hit;  // the first object the ray meets after the change
  float distance;
};

// The ray starts at z -10 and a unit box's face is 0.5 before its centre, so a crate at z reads z
// + 9.5: 14.5 to start with, and 29.5 for the wall. Moving the room to 4 puts the crate at 4 + 2 +
// 3 = 9, giving 18.5. Scaling the room by 2 puts it at 10 with its face at 9, giving 19.
const SyncCase syncCases[] = {
    {"GrandparentMoved", [](Room& r) { r.room.transform().setPosition({0, 0, 4}); }, "crate", 18.5f},
    {"GrandparentScaled", [](Room& r) { r.room.transform().setLocalScale(Vec3(2.f)); }, "crate", 19.f},
    {"GrandparentMovedTwiceWithTheParentReadBetween",
     [](Room& r) {
       // Reading the shelf between the moves brings its pose up to date, while nothing has asked
       // for the crate's. The second move must still reach the crate.
       r.room.transform().setPosition({0, 0, 1});
       (void)r.shelf.transform().position();
       r.room.transform().setPosition({0, 0, 4});
     },
     "crate", 18.5f},
    {"ParentMovedTwiceWithItsPoseReadBetween",
     [](Room& r) {
       r.shelf.transform().setPosition({0, 0, 3});
       (void)r.crate.transform().position();
       // The shelf ends at -2 and the crate 3 further at 1, giving 10.5.
       r.shelf.transform().setPosition({0, 0, -2});
     },
     "crate", 10.5f},
    {"ParentMovedAgainAfterASync",
     [](Room& r) {
       r.shelf.transform().setPosition({0, 0, 3});
       r.sync();
       // The sync has used up the first change; the second has to be reported again.
       r.shelf.transform().setPosition({0, 0, -2});
     },
     "crate", 10.5f},
    {"MovedTwice",
     [](Room& r) {
       r.crate.transform().setPosition({0, 0, 7});
       r.crate.transform().setPosition({0, 0, 3});
     },
     "crate", 12.5f},
    {"MovedAndBackAgain",
     [](Room& r) {
       r.crate.transform().setPosition({0, 0, 7});
       r.sync();
       // The sync saw the crate at 7. If the way back were missed, the ray would read 16.5 instead
       // of 14.5.
       r.crate.transform().setPosition({0, 0, 5});
     },
     "crate", 14.5f},
    {"NewParentMovedAfterTheReparentWasSynced",
     [](Room& r) {
       // The crate keeps its local z of 3, so it goes to 13 under the stand, and to 9 once the
       // stand is at 6.
       r.crate.transform().setParent(&r.stand.transform(), false);
       r.sync();
       r.stand.transform().setPosition({0, 0, 6});
     },
     "crate", 18.5f},
    {"OldParentMovedAfterTheReparentWasSynced",
     [](Room& r) {
       r.crate.transform().setParent(&r.stand.transform(), false);
       r.sync();
       // The shelf is no longer an ancestor, so the crate must stay at 13, giving 22.5.
       r.shelf.transform().setPosition({0, 0, -5});
     },
     "crate", 22.5f},
    {"ParentReparentedUnderTheStand",
     [](Room& r) {
       r.shelf.transform().setParent(&r.stand.transform(), false);
       r.sync();
       // The shelf keeps its local z of 2 and the crate its 3, so a stand at -2 puts the crate at
       // 3. The change comes from two levels above the collider, through a link made at runtime.
       r.stand.transform().setPosition({0, 0, -2});
     },
     "crate", 12.5f},
    {"MovedThenDisabled",
     [](Room& r) {
       r.crate.transform().setPosition({0, 0, 3});
       // The collider goes while its move is still waiting to be synced, and the waiting entry
       // must not bring it back.
       r.crateBox().setEnabled(false);
     },
     "wall", 29.5f},
    {"MovedThenDestroyed",
     [](Room& r) {
       r.crate.transform().setPosition({0, 0, 3});
       GameObject::destroy(r.crate);
       r.test.finishFrame();
     },
     "wall", 29.5f},
    {"MovedWhileDisabled",
     [](Room& r) {
       r.crateBox().setEnabled(false);
       r.sync();
       // Moved while it is out of the world, so enabling it must take the current pose, not the
       // last one synced.
       r.crate.transform().setPosition({0, 0, 3});
       r.crateBox().setEnabled(true);
     },
     "crate", 12.5f},
    {"ParentMovedWhileDeactivated",
     [](Room& r) {
       r.crate.setActive(false);
       r.sync();
       r.shelf.transform().setPosition({0, 0, -2});
       r.crate.setActive(true);
     },
     "crate", 10.5f},
    {"MovedThenTheFillerBeforeItRemoved",
     [](Room& r) {
       r.crate.transform().setPosition({0, 0, 3});
       // The filler was added before the crate. If removal fills the gap with the last collider,
       // the crate's place in the list changes while its move is pending.
       r.filler.getComponent<Collider>()->setEnabled(false);
     },
     "crate", 12.5f},
    {"MovedThenTheFillerRemovedAndAnotherAdded",
     [](Room& r) {
       r.crate.transform().setPosition({0, 0, 3});
       r.filler.getComponent<Collider>()->setEnabled(false);
       // The lid is off the ray at x 6. It may take the place just freed, and must not take over
       // the crate's pending move.
       r.test.box("lid", {6, 0, 0});
     },
     "crate", 12.5f},
    {"ResizedThenMoved",
     [](Room& r) {
       // The box is now 3 deep, so with its centre at 3 the face is at 1.5, giving 11.5. Both
       // kinds of change must survive together.
       r.crate.getComponent<BoxCollider>()->setSize(Vec3(3.f));
       r.crate.transform().setPosition({0, 0, 3});
     },
     "crate", 11.5f},
    {"CreatedAfterTheLastSync", [](Room& r) { r.test.box("lid", {0, 0, 1}); }, "lid", 10.5f},
    {"CreatedThenMoved",
     [](Room& r) { r.test.box("lid", {0, 0, 40}).transform().setPosition({0, 0, 1}); },
     "lid", 10.5f},
    {"CreatedThenItsParentMovedAfterASync",
     [](Room& r) {
       r.test.object("lid", {0, 0, -3}, &r.room.transform()).addComponent<BoxCollider>(Vec3(1.f));
       r.sync();
       // The lid is under the room and goes from -3 to -1, giving 8.5. The crate moves too, but
       // stays behind it.
       r.room.transform().setPosition({0, 0, 2});
     },
     "lid", 8.5f},
    {"SecondColliderOnTheObjectMovesWhenTheFirstGoes",
     [](Room& r) {
       r.crate.addComponent<SphereCollider>(1.f);
       r.sync();
       // With the box gone, the sphere of radius 1 must still follow the transform: centre 3,
       // surface at 2, giving 12.
       r.crateBox().setEnabled(false);
       r.crate.transform().setPosition({0, 0, 3});
     },
     "crate", 12.f},
    {"FirstColliderOnTheObjectMovesWhenTheSecondGoes",
     [](Room& r) {
       r.crate.addComponent<SphereCollider>(1.f);
       r.sync();
       // The reverse of the case before: the box is left, so its face is at 2.5, giving 12.5.
       r.crate.getComponent<SphereCollider>()->setEnabled(false);
       r.crate.transform().setPosition({0, 0, 3});
     },
     "crate", 12.5f},
};

class ColliderSyncTest : public PhysicsTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(ColliderSyncTest, NextCastSeesTheChange) {
  const SyncCase& c = GetParam();
  GameObject& room = object("room", {0, 0, 0});
  GameObject& shelf = object("shelf", {0, 0, 2}, &room.transform());
  GameObject& stand = object("stand", {0, 0, 10});
  box("wall", {0, 0, 20}, {10, 10, 1});
  GameObject& filler = box("filler", {5, 0, 0});
  GameObject& crate = box("crate", {0, 0, 5});
  // Keeps the world position, so the crate's local z becomes 3 under a shelf at 2.
  crate.transform().setParent(&shelf.transform());
  Room scene{*this, room, shelf, stand, filler, crate};
  const Ray ray{{0, 0, -10}, {0, 0, 1}};
  RaycastHit hit;
  // This cast also syncs the whole scene, so only the case's own change is pending afterwards.
  ASSERT_TRUE(world().raycast(ray, 100.f, hit));
  ASSERT_EQ(hit.object, &crate);
  ASSERT_NEAR(hit.distance, 14.5f, near);

  c.change(scene);
  ASSERT_TRUE(world().raycast(ray, 100.f, hit));
  // Compared by name, because some cases create the object that is hit.
  EXPECT_EQ(hit.object->name(), c.hit);
  EXPECT_NEAR(hit.distance, c.distance, near);
  // Stepping must neither lose the change nor apply it a second time.
  steps(1);
  ASSERT_TRUE(world().raycast(ray, 100.f, hit));
  EXPECT_EQ(hit.object->name(), c.hit) << "and a step agrees";
  EXPECT_NEAR(hit.distance, c.distance, near);
}

INSTANTIATE_TEST_SUITE_P(Changes, ColliderSyncTest, ::testing::ValuesIn(syncCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A cup on a tray on a cart, bodies coming and going above it: the cup's hit
// reports the nearest body, as soon as the next cast.
struct BodyCase {
  const char* label;
  bool cartBody, trayBody;  // which bodies there are to start with
  // Runs after a first cast has already tied the cup to its starting body.
  std::function<void(PhysicsWorld&, GameObject& cart, GameObject& tray)> change;
  const char* carrier;  // the object whose body the hit reports, "" for none
};

// Kinematic, so no body falls and the expected distances stay exact.
void addBody(GameObject& o) { o.addComponent<Rigidbody>().setKinematic(true); }
void enableBody(GameObject& o, bool on) { o.getComponent<Rigidbody>()->setEnabled(on); }

const BodyCase bodyCases[] = {
    {"BodyAddedAboveThePlacedCup", false, false, [](PhysicsWorld&, GameObject& cart, GameObject&) { addBody(cart); },
     "cart"},
    {"BodyAddedBetweenTheCupAndItsBody", true, false,
     [](PhysicsWorld&, GameObject&, GameObject& tray) { addBody(tray); }, "tray"},
    {"InnerBodyDisabled", true, true, [](PhysicsWorld&, GameObject&, GameObject& tray) { enableBody(tray, false); },
     "cart"},
    {"OuterBodyDisabled", true, true, [](PhysicsWorld&, GameObject& cart, GameObject&) { enableBody(cart, false); },
     "tray"},
    {"OnlyBodyDisabled", true, false, [](PhysicsWorld&, GameObject& cart, GameObject&) { enableBody(cart, false); },
     ""},
    {"OnlyBodyDisabledAndEnabledAgain", true, false,
     [](PhysicsWorld& world, GameObject& cart, GameObject&) {
       enableBody(cart, false);
       // Makes the world take in the loss of the body before it returns; without it, the two
       // changes might cancel out unseen.
       world.syncTransforms();
       enableBody(cart, true);
     },
     "cart"},
};

class BodyAttachmentTest : public PhysicsTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyAttachmentTest, CupReportsTheNearestBody) {
  const BodyCase& c = GetParam();
  GameObject& cart = object("cart", {0, 0, 0});
  GameObject& tray = object("tray", {0, 1, 0}, &cart.transform());
  GameObject& cup = object("cup", {0, 1, 5}, &tray.transform());
  cup.addComponent<BoxCollider>(Vec3(1.f));
  if (c.cartBody) addBody(cart);
  if (c.trayBody) addBody(tray);
  const Ray ray{{0, 1, 0}, {0, 0, 1}};
  RaycastHit hit;
  // Places the cup's collider under whichever body it has now, so the change has to move it to
  // another.
  ASSERT_TRUE(world().raycast(ray, 10.f, hit));

  c.change(world(), cart, tray);
  ASSERT_TRUE(world().raycast(ray, 10.f, hit));
  EXPECT_EQ(hit.object, &cup);
  EXPECT_NEAR(hit.distance, 4.5f, near);
  const std::string carrier = hit.rigidbody ? hit.rigidbody->gameObject().name() : "";
  EXPECT_EQ(carrier, c.carrier);
  // The cart is above the cup in every case, with or without a body, so moving it by 2 must always
  // take 4.5 to 6.5.
  cart.transform().setPosition({0, 0, 2});
  ASSERT_TRUE(world().raycast(ray, 10.f, hit));
  EXPECT_NEAR(hit.distance, 6.5f, near) << "the cup moves with the cart";
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyAttachmentTest, ::testing::ValuesIn(bodyCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Bodies written back by the step move the colliders under them, whether parts
// of the body's shape or standalone shapes that follow it.
TEST_F(PhysicsTest, CollidersFollowTheirFallingBodyBetweenCasts) {
  GameObject& crate = object("crate", {0, 10, 0});
  crate.addComponent<BoxCollider>(Vec3(1.f));
  crate.addComponent<Rigidbody>();
  GameObject& tag = object("tag", {0, 10, 1}, &crate.transform());
  // A trigger under the body, yet the casts below expect to hit it.
  tag.addComponent<SphereCollider>(0.25f).setTrigger(true);
  for (int i = 0; i < 40; ++i) {
    steps(1);
    const float y = crate.transform().position().y;
    EXPECT_EQ(firstHit({0, y, -5}, {0, 0, 1}), "crate") << "step " << i;
    // From behind, the tag's surface at z 1.25 comes before the crate's back face at 0.5.
    EXPECT_EQ(firstHit({0, y, 5}, {0, 0, -1}), "tag") << "step " << i;
    // 0.6 above the centre clears both the crate's top at 0.5 and the tag's at 0.25. A collider
    // that lagged more than 0.1 behind the falling body would be hit here.
    EXPECT_EQ(firstHit({0, y + 0.6f, 5}, {0, 0, -1}), "") << "step " << i;
  }
  EXPECT_LT(crate.transform().position().y, 9.5f) << "it fell";
}

}  // namespace
}  // namespace spruce::test
