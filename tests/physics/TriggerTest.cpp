/*
 * Runs small scenes of boxes and spheres through the physics step and checks which trigger events
 * the watched objects record, and on which frame. The fixture builds and steps a scene, the events
 * land in one shared list in the order they arrive, and eventsOf picks out those of one object.
 * Three table-driven suites cover how an overlap begins, how it ends and what an enter handler
 * does to the colliders; single tests cover bodies, child colliders and colliders at rest.
 * Expected frames are often counted back from the engine's frame count, and the list is cleared
 * where only later events matter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace spruce::test {
namespace {

// Slides its object along -x by a fixed amount every frame, as a tween would.
class Glide : public Behaviour {
 public:
  // From x = 5 this takes 20 frames to reach 0, where the clamp holds the object, so it ends
  // inside the zone and the stays run on to the last frame.
  void update() override {
    Vec3 p = transform().position();
    if (p.x > 0.f) transform().setPosition({std::max(0.f, p.x - 0.25f), p.y, p.z});
  }
};

// One fixed step per frame, so stays must come on consecutive frames.
void expectEnterThenStays(const std::vector<TriggerEvent>& events, const std::string& other) {
  // An ASSERT in a helper leaves only the helper, so the calling test goes on. It guards the
  // indexing below, and three events mean one enter and at least two stays.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0].kind, "enter");
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, "stay") << events[i];
    EXPECT_EQ(events[i].frame, events[i - 1].frame + 1) << events[i];
  }
  for (const auto& e : events) EXPECT_EQ(e.other, other) << e;
}

struct ArrivalCase {
  const char* label;
  // Puts a watched object named "visitor" somewhere that comes to overlap the
  // watched trigger "zone" at the origin.
  std::function<void(PhysicsTest&, GameObject& visitor)> arrange;
  // True when the visitor has passed out of the zone by the end of the 60 steps, which decides how
  // the last stay is checked.
  bool leavesAgain;
};

const ArrivalCase arrivalCases[] = {
    {"MovedByCode",
     [](PhysicsTest& t, GameObject& v) {
       // The world steps with the pair apart first, so the jump from x = 5 to 0.5 is a change
       // between steps and not the starting position.
       t.steps(3);
       v.transform().setPosition({0.5f, 0, 0});
     },
     false},
    {"MovedEveryFrame", [](PhysicsTest&, GameObject& v) { v.addComponent<Glide>(); }, false},
    {"Falling",
     [](PhysicsTest&, GameObject& v) {
       // Dropped from above, the body falls through the zone, since a trigger gives it no support,
       // and is out below it before the steps run out.
       v.transform().setPosition({0, 3, 0});
       v.addComponent<Rigidbody>();
     },
     true},
};

class TriggerArrivalTest : public PhysicsTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(TriggerArrivalTest, EnterOnceThenStayEveryStep) {
  const ArrivalCase& c = GetParam();
  watchedBox("zone", {0, 0, 0}, true, {2, 1, 2});
  GameObject& visitor = watchedBox("visitor", {5, 0, 0}, false);
  c.arrange(*this, visitor);
  steps(60);
  const auto zone = eventsOf("zone"), seen = eventsOf("visitor");
  expectEnterThenStays(zone, "visitor");
  expectEnterThenStays(seen, "zone");
  // The overlap is reported to the trigger and to the plain collider alike, so both must have the
  // same number of events.
  EXPECT_EQ(zone.size(), seen.size());
  if (c.leavesAgain) {
    EXPECT_LT(visitor.transform().position().y, -3.f) << "a trigger does not hold up a body";
    EXPECT_LT(zone.back().frame, engine.time().frameCount) << "the stays end when the body has left";
  } else {
    // A visitor that is still inside must have had its stay in the very last step.
    EXPECT_EQ(zone.back().frame, engine.time().frameCount);
  }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, TriggerArrivalTest, ::testing::ValuesIn(arrivalCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, TwoTriggersMeetOncePerStep) {
  watchedBox("a", {0, 0, 0}, true);
  watchedBox("b", {0.5f, 0, 0}, true);
  steps(2);
  // Both are triggers, yet each hears of the pair once per step, with a, created first, ahead of
  // b. Comparing the whole list also rules out extra events.
  EXPECT_EQ(events, (std::vector<TriggerEvent>{
                        {"a", "enter", "b", 1}, {"b", "enter", "a", 1}, {"a", "stay", "b", 2}, {"b", "stay", "a", 2}}));
}

TEST_F(PhysicsTest, TouchingFacesOverlapAndAGapDoesNot) {
  watchedBox("zone", {0, 0, 0}, true);
  // The two boxes meet when their centres are 1 apart, so 1.01 leaves a gap of 0.01 and the later
  // 0.99 overlaps by as much.
  GameObject& crate = watchedBox("crate", {1.01f, 0, 0}, false);
  steps(2);
  EXPECT_TRUE(events.empty());
  crate.transform().setPosition({0.99f, 0, 0});
  steps(1);
  EXPECT_EQ(eventsOf("zone").size(), 1u);
}

// A test between two colliders that stand still is answered from the last step; whatever changes one of
// them in place (not by moving it) must still be seen at the next step.
TEST_F(PhysicsTest, OverlapsOfStillCollidersFollowChangesMadeInPlace) {
  struct Case {
    const char* label;
    std::function<void(GameObject& crate)> change;
  };
  const Case cases[] = {
      {"Resized", [](GameObject& crate) { crate.getComponent<BoxCollider>()->setSize(Vec3(3.f)); }},
      {"ScaledUp", [](GameObject& crate) { crate.transform().setLocalScale(Vec3(3.f)); }},
      {"ReplacedByABiggerOne",
       [](GameObject& crate) {
         GameObject::destroy(*crate.getComponent<BoxCollider>());
         crate.addComponent<BoxCollider>(Vec3(3.f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    events.clear();
    GameObject& zone = watchedBox("zone", {0, 0, 0}, true);
    // Turned on its edge off the zone's corner: the bounds meet, so the pair is tested every step, but the
    // shapes stay well apart.
    GameObject& crate = watchedBox("crate", {1.1f, 1.1f, 0}, false);
    // Turned by 45 degrees, the crate reaches 0.707 along x and y, so its bounds start at 0.393,
    // inside the zone's 0.5. Along the diagonal its centre is 1.556 out and its near face 1.056,
    // while the zone's corner is at 0.707. Grown to 3, that face comes in to 0.056 and the shapes
    // overlap.
    crate.transform().setEulerAngles({0, 0, 45});
    steps(3);
    EXPECT_TRUE(eventsOf("zone").empty()) << "apart";
    c.change(crate);
    steps(2);
    // The enter must come on the first step after the change; going on with the old answer,
    // "apart", would delay or lose it.
    EXPECT_EQ(eventsOf("zone"), (std::vector<TriggerEvent>{{"zone", "enter", "crate", engine.time().frameCount - 1},
                                                          {"zone", "stay", "crate", engine.time().frameCount}}));
    // The next case reuses the names and the place, so both objects have to be gone before it
    // starts. Finishing the frame lets the destruction take effect.
    GameObject::destroy(zone);
    GameObject::destroy(crate);
    finishFrame();
  }
}

TEST_F(PhysicsTest, APartMovedWithinAStillBodyIsSeenByATrigger) {
  watchedBox("zone", {0, 0, 0}, true);
  GameObject& holder = object("holder", {1.02f, 0, 0});
  // Kinematic, so gravity leaves the holder where it is and the part's own move is the only one.
  holder.addComponent<Rigidbody>().setKinematic(true);
  GameObject& part = object("part", {1.02f, 0, 0}, &holder.transform());
  part.addComponent<BoxCollider>(Vec3(1.f));
  steps(3);
  EXPECT_TRUE(eventsOf("zone").empty()) << "a gap between the faces";
  // The part goes to 1.02 - 0.1 = 0.92 while the body's own transform is unchanged. Watching only
  // the body for movement would miss this.
  part.transform().setLocalPosition({-0.1f, 0, 0});
  steps(1);
  EXPECT_EQ(eventsOf("zone"), (std::vector<TriggerEvent>{{"zone", "enter", "part", engine.time().frameCount}}));
}

TEST_F(PhysicsTest, TriggerOnABodysChildFollowsTheBody) {
  watchedBox("floor", {0, -2, 0}, false, {10, 1, 10});
  GameObject& ball = object("ball", {0, 3, 0});
  ball.addComponent<Rigidbody>();
  // The floor's top is at -1.5, so this ball comes to rest with its centre at -1. The aura, with
  // radius 1.5, reaches the floor earlier, when the centre is at 0.
  ball.addComponent<SphereCollider>(0.5f);
  GameObject& aura = object("aura", {0, 3, 0}, &ball.transform());
  aura.addComponent<SphereCollider>(1.5f).setTrigger(true);
  aura.addComponent<TriggerJournal>(events);
  steps(100);
  const auto seen = eventsOf("aura");
  ASSERT_FALSE(seen.empty()) << "the aura came down with the ball";
  // Each event must name the floor, so this also shows that the aura gets nothing from the ball's
  // own collider, which it encloses from the start.
  expectEnterThenStays(seen, "floor");
  EXPECT_EQ(eventsOf("floor").size(), seen.size());
  EXPECT_NEAR(ball.transform().position().y, -1.f, 0.05f) << "the ball rests on the floor, not on its own aura";
}

struct EndingCase {
  const char* label;
  // Ends the overlap while the crate sits in the zone. Some cases act on the crate's parent, so
  // the test has to attach it to a holder first.
  std::function<void(PhysicsTest&, GameObject& crate)> end;
  std::function<void(GameObject& crate)> restore;  // null when the crate is gone for good
};

const EndingCase endingCases[] = {
    {"ColliderDisabled", [](PhysicsTest&, GameObject& o) { o.getComponent<Collider>()->setEnabled(false); },
     [](GameObject& o) { o.getComponent<Collider>()->setEnabled(true); }},
    {"ObjectDeactivated", [](PhysicsTest&, GameObject& o) { o.setActive(false); },
     [](GameObject& o) { o.setActive(true); }},
    {"ParentDeactivated", [](PhysicsTest&, GameObject& o) { o.transform().parent()->gameObject().setActive(false); },
     [](GameObject& o) { o.transform().parent()->gameObject().setActive(true); }},
    {"ColliderDestroyed", [](PhysicsTest&, GameObject& o) { GameObject::destroy(*o.getComponent<Collider>()); },
     nullptr},
    {"ObjectDestroyed", [](PhysicsTest&, GameObject& o) { GameObject::destroy(o); }, nullptr},
    {"BodyObjectDestroyed",
     [](PhysicsTest&, GameObject& o) { GameObject::destroy(o.transform().parent()->gameObject()); }, nullptr},
};

class OverlapEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(OverlapEndTest, EndsWithoutEventsAndStartsAfreshWhenBack) {
  const EndingCase& c = GetParam();
  watchedBox("zone", {0, 0, 0}, true, {2, 2, 2});
  GameObject& holder = object("holder", {0, 0, 0});
  Rigidbody& body = holder.addComponent<Rigidbody>();
  // Without gravity the body stays put, so the overlap can end only through what the case does.
  body.setUseGravity(false);
  GameObject& crate = watchedBox("crate", {0.5f, 0, 0}, false);
  crate.transform().setParent(&holder.transform());
  steps(2);
  // One enter and one stay: the overlap is under way before the case ends it.
  ASSERT_EQ(eventsOf("crate").size(), 2u);

  c.end(*this, crate);
  // Taken before the frame is finished, while the crate still exists; afterwards the Ref tells
  // whether it survived. In the cases that destroy the object, the plain reference must not be
  // used past finishFrame.
  Ref<GameObject> alive(&crate);
  finishFrame();
  events.clear();
  steps(3);
  EXPECT_EQ(events, std::vector<TriggerEvent>{});
  if (!c.restore) {
    // Destroying the collider leaves an object without one, while the other two cases leave no
    // object. The && accepts both and keeps a destroyed object from being touched.
    EXPECT_FALSE(alive && alive->getComponent<Collider>());
    return;
  }
  c.restore(crate);
  steps(2);
  // A fresh enter and not a further stay: nothing of the old overlap is carried over.
  EXPECT_EQ(eventsOf("crate"), (std::vector<TriggerEvent>{{"crate", "enter", "zone", engine.time().frameCount - 1},
                                                          {"crate", "stay", "zone", engine.time().frameCount}}));
}

INSTANTIATE_TEST_SUITE_P(Endings, OverlapEndTest, ::testing::ValuesIn(endingCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, ColliderSwitchedOffAndOnBetweenStepsEntersAgain) {
  watchedBox("zone", {0, 0, 0}, true);
  GameObject& crate = watchedBox("crate", {0.5f, 0, 0}, false);
  steps(2);
  // No step runs between the two calls, so the next step finds the collider just as it was. The
  // switch itself has to end the old overlap for a new enter to come.
  crate.getComponent<Collider>()->setEnabled(false);
  crate.getComponent<Collider>()->setEnabled(true);
  events.clear();
  steps(1);
  EXPECT_EQ(eventsOf("crate"), (std::vector<TriggerEvent>{{"crate", "enter", "zone", engine.time().frameCount}}));
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsColliderOverlappingInPlace) {
  watchedBox("zone", {0, 0, 0}, true, {2, 2, 2});
  GameObject& crate = watchedBox("crate", {0.5f, 0, 0}, false);
  Rigidbody& body = crate.addComponent<Rigidbody>();
  body.setUseGravity(false);
  steps(2);
  // Unlike switching a collider off, dropping the body must carry the pair over, so the next
  // events are stays with no second enter.
  GameObject::destroy(body);
  finishFrame();
  EXPECT_EQ(world().bodyCount(), 0u);
  events.clear();
  steps(2);
  EXPECT_EQ(eventsOf("crate"), (std::vector<TriggerEvent>{{"crate", "stay", "zone", engine.time().frameCount - 1},
                                                          {"crate", "stay", "zone", engine.time().frameCount}}))
      << "the collider went on as a static one: the overlap never ended";
}

// Does something to a collider from inside its own object's enter event.
class EnterReaction : public Behaviour {
 public:
  // The reaction is handed the component itself, so the functions in the table need no captures to
  // reach the object they act on.
  explicit EnterReaction(std::function<void(EnterReaction&, Collider& other)> react) : react_(std::move(react)) {}
  void onTriggerEnter(Collider& other) override { react_(*this, other); }

 private:
  std::function<void(EnterReaction&, Collider&)> react_;
};

struct ReactionCase {
  const char* label;
  // Runs on the zone: the first argument is the zone's component, and other is the crate's
  // collider.
  std::function<void(EnterReaction&, Collider& other)> react;
  std::vector<std::string> expected;  // events of both objects, in order
};

// Disabling or deactivating counts at once, so the crate, second in line, no longer hears its
// enter. Destroying waits, so the crate's enter still arrives. In either group no stay may follow.
const ReactionCase reactionCases[] = {
    {"DisablesItsOwnCollider",
     [](EnterReaction& self, Collider&) { self.gameObject().getComponent<Collider>()->setEnabled(false); },
     {"zone:enter:crate"}},
    {"DisablesTheOtherCollider",
     [](EnterReaction&, Collider& other) { other.setEnabled(false); },
     {"zone:enter:crate"}},
    {"DeactivatesItsObject",
     [](EnterReaction& self, Collider&) { self.gameObject().setActive(false); },
     {"zone:enter:crate"}},
    {"DestroysItsOwnCollider",
     [](EnterReaction& self, Collider&) { GameObject::destroy(*self.gameObject().getComponent<Collider>()); },
     {"zone:enter:crate", "crate:enter:zone"}},
    {"DestroysItsObject",
     [](EnterReaction& self, Collider&) { GameObject::destroy(self.gameObject()); },
     {"zone:enter:crate", "crate:enter:zone"}},
};

class EnterReactionTest : public PhysicsTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(EnterReactionTest, IsSafeAndEndsTheOverlap) {
  // The zone is registered first, so it hears of the pair first.
  GameObject& zone = watchedBox("zone", {0, 0, 0}, true);
  zone.addComponent<EnterReaction>(GetParam().react);
  watchedBox("crate", {0.5f, 0, 0}, false);
  // The steps after the first give a leftover overlap the chance to show up as a stay.
  steps(4);
  std::vector<std::string> seen;
  for (const auto& e : events) seen.push_back(e.self + ":" + e.kind + ":" + e.other);
  EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Reactions, EnterReactionTest, ::testing::ValuesIn(reactionCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace spruce::test
