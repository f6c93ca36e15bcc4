/*
 * Checks how bodies move when the engine steps: falling, resting, forces, constraints, kinematic
 * moves, teleports and repeatability. A test builds a small scene, runs a number of fixed steps
 * and compares the transforms or velocities with values from simple mechanics. Tolerances allow
 * for the integrator, while exact comparisons are kept for things that must not move or must
 * repeat. Settings made on a body or transform are read back after steps(), since that is when
 * they take effect on the motion.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace spruce::test {
namespace {

// These must agree with the engine's default gravity and fixed step: steps(50) is read as 50 *
// 0.02 = 1 second throughout.
constexpr float g = 9.81f;
constexpr float dt = 0.02f;

// Distance fallen from rest after t seconds, give or take what one step of
// the integrator adds (g dt per step of velocity, applied before moving).
void expectFallen(float fallen, float t) { EXPECT_NEAR(fallen, 0.5f * g * t * t, g * dt * t) << "after " << t << " s"; }

// A free function, so it takes the fixture to create objects through; the body has gravity on and
// is dynamic unless the caller changes it.
GameObject& ball(PhysicsTest& test, const std::string& name, const Vec3& position) {
  GameObject& o = test.object(name, position);
  o.addComponent<SphereCollider>(0.5f);
  o.addComponent<Rigidbody>();
  return o;
}

TEST_F(PhysicsTest, BodyFallsUnderGravity) {
  GameObject& o = ball(*this, "ball", {0, 20, 0});
  steps(50);
  // About 4.9 is expected, with 9.81 * 0.02 * 1 = 0.196 allowed. Moving with the already updated
  // velocity falls 9.81 * 0.0004 * 1275 = 5.003 in 50 steps, which is within that.
  expectFallen(20.f - o.transform().position().y, 1.f);
  EXPECT_NEAR(o.getComponent<Rigidbody>()->velocity().y, -g, 0.01f);
  steps(25);
  expectFallen(20.f - o.transform().position().y, 1.5f);
  EXPECT_FLOAT_EQ(o.transform().position().x, 0.f);
}

TEST_F(PhysicsTest, BodyWithoutGravityStaysPut) {
  GameObject& o = ball(*this, "ball", {0, 20, 0});
  o.getComponent<Rigidbody>()->setUseGravity(false);
  steps(20);
  EXPECT_EQ(o.transform().position(), Vec3(0, 20, 0));
  o.getComponent<Rigidbody>()->setUseGravity(true);
  // The fall is timed from here: the 20 steps without gravity must have left neither speed nor
  // displacement behind.
  steps(25);
  expectFallen(20.f - o.transform().position().y, 0.5f);
}

TEST_F(PhysicsTest, WorldGravityReachesEveryBody) {
  GameObject& o = ball(*this, "ball", {0, 0, 0});
  // Set after the body exists, so the change must reach bodies already in the world. Gravity now
  // pulls along x, which is why the fall is read from x.
  world().setGravity({g, 0, 0});
  steps(50);
  expectFallen(o.transform().position().x, 1.f);
  EXPECT_NEAR(o.transform().position().y, 0.f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyHoldsStillUntilMadeDynamic) {
  GameObject& o = ball(*this, "ball", {0, 20, 0});
  Rigidbody& body = *o.getComponent<Rigidbody>();
  body.setKinematic(true);
  steps(25);
  EXPECT_EQ(o.transform().position(), Vec3(0, 20, 0));
  body.setKinematic(false);
  steps(25);
  expectFallen(20.f - o.transform().position().y, 0.5f);
  body.setKinematic(true);
  const Vec3 held = o.transform().position();
  steps(10);
  EXPECT_EQ(o.transform().position(), held);
  // Before being held, the body had fallen for half a second and reached about 4.9. One step from
  // rest gives 9.81 * 0.02 = 0.196, so any speed kept from then would show.
  body.setKinematic(false);
  steps(1);
  EXPECT_NEAR(body.velocity().y, -g * dt, 1e-4f) << "a body made dynamic starts from rest";
}

TEST_F(PhysicsTest, BodyComesToRestOnTheGround) {
  // The top of the ground is at y = 0, so a crate of height 1 rests with its centre at 0.5.
  // Falling the 2.5 to get there takes about 0.7 s, and the 150 steps leave more than 2 s for
  // settling.
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = object("crate", {0, 3, 0});
  crate.addComponent<Rigidbody>();
  crate.addComponent<BoxCollider>(Vec3(1.f));
  steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate.getComponent<Rigidbody>()->velocity().y, 0.f, 0.05f);
}

TEST_F(PhysicsTest, ChildCollidersShapeTheirParentsBody) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  // The stool has a body but no collider, and the leg a collider but no body; the stool can only
  // be held up if the leg counts as part of it.
  GameObject& stool = object("stool", {0, 3, 0});
  stool.addComponent<Rigidbody>();
  GameObject& leg = object("leg", {0, 2, 0}, &stool.transform());
  leg.addComponent<BoxCollider>(Vec3(0.5f, 2.f, 0.5f));
  steps(150);
  EXPECT_NEAR(stool.transform().position().y, 2.f, 0.03f)
      << "the leg, 1 below the seat and 2 tall, stands on the ground";
  EXPECT_NEAR(leg.transform().position().y, 1.f, 0.03f);
}

TEST_F(PhysicsTest, ForceActsForOneStep) {
  GameObject& o = ball(*this, "ball", {0, 0, 0});
  Rigidbody& body = *o.getComponent<Rigidbody>();
  body.setUseGravity(false);
  body.setMass(2.f);
  // Forces given before a step add up: 20 / 2 * 0.02 = 0.2. The three further steps must not
  // change that, as the forces are spent after the first.
  body.addForce({10, 0, 0});
  body.addForce({10, 0, 0});
  steps(1);
  EXPECT_NEAR(body.velocity().x, 20.f / 2.f * dt, 1e-5f);
  steps(3);
  EXPECT_NEAR(body.velocity().x, 20.f / 2.f * dt, 1e-5f);
}

struct ConstraintCase {
  const char* label;
  std::uint32_t freeze;
  Vec3 velocity;
  Vec3 spin;
  // Called once the steps are done; the object started at the origin without rotation, so the
  // transform is the displacement itself.
  std::function<void(const Transform&)> check;
};

// The run lasts one second, so a free axis travels as far as its velocity: 2 along x, 4 along z,
// and about -4.9 along y from gravity. Frozen positions are compared exactly, since nothing may
// move them. In the last case a turn of about 2 radians around y brings forward.z well under 0.9.
const ConstraintCase constraintCases[] = {
    {"FrozenHeightIgnoresGravity",
     Freeze::positionY,
     {2, 0, 0},
     {0, 0, 0},
     [](const Transform& t) {
       EXPECT_EQ(t.position().y, 0.f);
       EXPECT_NEAR(t.position().x, 2.f, 1e-3f);
     }},
    {"FrozenXIgnoresVelocity",
     Freeze::positionX,
     {3, 0, 4},
     {0, 0, 0},
     [](const Transform& t) {
       EXPECT_EQ(t.position().x, 0.f);
       EXPECT_NEAR(t.position().z, 4.f, 1e-3f);
       EXPECT_LT(t.position().y, -4.f);
     }},
    {"FrozenRotationIgnoresSpin",
     Freeze::rotation,
     {0, 0, 0},
     {1, 2, 3},
     [](const Transform& t) { EXPECT_EQ(t.rotation(), Quat(1, 0, 0, 0)); }},
    {"FrozenTiltKeepsUpright",
     Freeze::rotationX | Freeze::rotationZ,
     {0, 0, 0},
     {4, 2, 4},
     [](const Transform& t) {
       EXPECT_NEAR(t.up().y, 1.f, 1e-5f);
       EXPECT_LT(t.forward().z, 0.9f) << "turning about y is still free";
     }},
};

class ConstraintTest : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesStay) {
  const ConstraintCase& c = GetParam();
  GameObject& o = object("box", {0, 0, 0});
  // Three different side lengths give the box a different inertia about each axis, so spin is not
  // a trivial case.
  o.addComponent<BoxCollider>(Vec3(1, 2, 3));
  Rigidbody& body = o.addComponent<Rigidbody>();
  body.setConstraints(c.freeze);
  body.setVelocity(c.velocity);
  body.setAngularVelocity(c.spin);
  steps(50);
  c.check(o.transform());
}

INSTANTIATE_TEST_SUITE_P(Constraints, ConstraintTest, ::testing::ValuesIn(constraintCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, MoveIsAppliedAtTheNextStep) {
  GameObject& o = object("lift", {0, 0, 0});
  o.addComponent<BoxCollider>(Vec3(1.f));
  Rigidbody& body = o.addComponent<Rigidbody>();
  body.setKinematic(true);
  // A quarter turn maps the cube onto itself, so the ray cast at the end depends on the new
  // position alone.
  const Quat turned = quatFromEuler({0, 90, 0});
  body.movePosition({0, 3, 0});
  body.moveRotation(turned);
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(firstHit({0, 3, -5}, {0, 0, 1}), "") << "ray casts before the step still see the old pose";
  // No time passes in this frame, so no fixed step runs and the requested move must stay pending.
  finishFrame();
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0)) << "a frame without a fixed step does not move it";
  steps(1);
  EXPECT_EQ(o.transform().position(), Vec3(0, 3, 0));
  EXPECT_NEAR(glm::dot(o.transform().rotation(), turned), 1.f, 1e-6f);
  EXPECT_EQ(firstHit({0, 3, -5}, {0, 0, 1}), "lift");
}

TEST_F(PhysicsTest, MovingKinematicBodyPushesDynamicOnes) {
  GameObject& pusher = object("pusher", {0, 0, 0});
  pusher.addComponent<BoxCollider>(Vec3(1.f));
  Rigidbody& drive = pusher.addComponent<Rigidbody>();
  drive.setKinematic(true);
  // The gap is 0.6: the pusher's face is at 0.5 and the ball's near side at 1.6 - 0.5 = 1.1.
  GameObject& crate = ball(*this, "crate", {1.6f, 0, 0});
  crate.getComponent<Rigidbody>()->setUseGravity(false);
  for (int i = 1; i <= 30; ++i) {
    // Targets are absolute and advance 0.05 per step, so contact comes after about 12 steps. At
    // the end the face is at 1.5 + 0.5 = 2, which puts a ball of radius 0.5 at 2.5 or beyond.
    drive.movePosition({0.05f * static_cast<float>(i), 0, 0});
    steps(1);
  }
  EXPECT_GT(crate.transform().position().x, 2.1f) << "the crate was pushed ahead of the pusher";
  EXPECT_GT(crate.getComponent<Rigidbody>()->velocity().x, 0.f);
}

TEST_F(PhysicsTest, TeleportingADynamicBodyByCodeMovesIt) {
  GameObject& o = ball(*this, "ball", {0, 0, 0});
  o.getComponent<Rigidbody>()->setUseGravity(false);
  o.getComponent<Rigidbody>()->setVelocity({1, 0, 0});
  steps(5);
  // By now the ball has drifted to x = 0.1. Starting over at x = 0, one step at speed 1 gives
  // 0.02; a simulation that kept its old place would give 0.12.
  o.transform().setPosition({0, 10, 0});
  steps(1);
  EXPECT_NEAR(o.transform().position().y, 10.f, 1e-5f);
  EXPECT_NEAR(o.transform().position().x, 0.02f, 1e-5f) << "its velocity carried on from the new place";
}

struct Pose {
  Vec3 position;
  Quat rotation;
  bool operator==(const Pose&) const = default;
};

// Builds a small pile of tumbling boxes, a sweeper and a trigger in a fresh
// engine, runs it, and returns every pose and the trigger's event count.
std::vector<Pose> runPile(int& triggerEvents) {
  // Must come before the objects, which are created without naming an engine and so go into the
  // current one.
  Engine engine;
  std::vector<TriggerEvent> events;
  std::vector<GameObject*> bodies;
  GameObject::create("ground").addComponent<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0));
  GameObject& zone = GameObject::create("zone");
  zone.addComponent<BoxCollider>(Vec3(3, 1, 3), Vec3(0, 0.5f, 0)).setTrigger(true);
  zone.addComponent<TriggerJournal>(events);
  // Values depend on i alone, never on chance, so two runs start out identical. Odd crates are
  // boxes and even ones capsules, stacked 1.2 apart in height, with masses cycling through 1, 1.5,
  // 2 and 2.5.
  for (int i = 0; i < 12; ++i) {
    GameObject& o = GameObject::create("crate");
    o.transform().setPosition(
        {0.3f * static_cast<float>(i % 3), 1.f + 1.2f * static_cast<float>(i), 0.1f * static_cast<float>(i)});
    o.transform().setEulerAngles({10.f * static_cast<float>(i), 25.f * static_cast<float>(i), 5.f});
    if (i % 2) {
      o.addComponent<BoxCollider>(Vec3(1.f, 0.6f, 0.8f));
    } else {
      o.addComponent<CapsuleCollider>(0.3f, 1.2f, CapsuleCollider::Axis::z);
    }
    o.addComponent<Rigidbody>().setMass(1.f + 0.5f * static_cast<float>(i % 4));
    // The crates share one name, so pointers in order of creation are what keeps poses of two runs
    // comparable by index.
    bodies.push_back(&o);
  }
  GameObject& sweeper = GameObject::create("sweeper");
  sweeper.transform().setPosition({-6, 0.5f, 0});
  sweeper.addComponent<BoxCollider>(Vec3(1, 1, 6));
  Rigidbody& drive = sweeper.addComponent<Rigidbody>();
  drive.setKinematic(true);
  // 240 frames of 1/60 s make 4 s. A frame is shorter than a 0.02 s step, so some frames run no
  // step, and repeatability covers that pacing too. The sweeper ends near -6 + 0.04 * 239 = 3.56,
  // having crossed the pile.
  for (int frame = 0; frame < 240; ++frame) {
    drive.movePosition({-6.f + 0.04f * static_cast<float>(frame), 0.5f, 0});
    engine.frame(1.0 / 60.0);
  }
  std::vector<Pose> poses;
  for (GameObject* o : bodies) poses.push_back({o->transform().position(), o->transform().rotation()});
  triggerEvents = static_cast<int>(events.size());
  return poses;
}

// A plain TEST, as runPile brings its own engine for each run.
TEST(PhysicsDeterminism, SameSceneGivesSamePoses) {
  int firstEvents = 0, secondEvents = 0;
  const auto first = runPile(firstEvents);
  const auto second = runPile(secondEvents);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Compared exactly: a tolerance would hide small differences in the order of the calculations.
    EXPECT_EQ(first[i].position, second[i].position) << "body " << i;
    EXPECT_EQ(first[i].rotation, second[i].rotation) << "body " << i;
  }
  EXPECT_EQ(firstEvents, secondEvents);
  // This and the next check keep the comparison from passing on a scene where nothing happened.
  // Crate 11 is the topmost, starting at 1 + 1.2 * 11 = 14.2.
  EXPECT_GT(firstEvents, 0) << "the pile reached the zone";
  EXPECT_NE(first[11].position.y, 1.f + 1.2f * 11.f) << "the pile moved";
}

}  // namespace
}  // namespace spruce::test
