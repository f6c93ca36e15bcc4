/*
 * Drives a lifter with a simulated pointer and checks what it does to a resting prop's body, pose
 * and particle effect. The fixture builds the scene and runs one frame, so a test starts with the
 * lifter already running. The tests then press, move and release, with frames between the steps so
 * that the lifter can act on them. A derived fixture alters the prop first and expects the same
 * gestures to leave it alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "InteractionFixture.h"
#include "game/interaction/SmoothDrag3D.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"

namespace spruce::test {
namespace {

// A resting prop 10 m ahead under the middle of the screen, a lifter that
// may pick things on the default layer, and its particle effect.
class PropLiftTest : public InteractionTest {
 protected:
  PropLiftTest() {
    prop.transform().setPosition(Vec3(0.f, 0.f, 10.f));
    prop.transform().setEulerAngles(Vec3(0.f, 30.f, 0.f));
    prop.addComponent<BoxCollider>(Vec3(1.f));
    body = &prop.addComponent<Rigidbody>();
    body->setKinematic(true);
    body->setUseGravity(false);
    GameObject& sparkle = GameObject::create("Sparkle");
    ParticleSettings settings = ParticleSettings::preset(ParticleStyle::Sparkle);
    // With this off, emission seen later must come from the lifter and not from the effect's own
    // start.
    settings.playOnAwake = false;
    effect = &sparkle.addComponent<ParticleEffect>(settings);
    lifter.particle = effect;
    lifter.draggableLayer = Layers::mask(Layers::defaultLayer);
    frames(1);
  }

  // Members are initialised in declaration order before the constructor body, so the prop and the
  // lifter exist when the body wires them up.
  GameObject& prop = GameObject::create("Bottle");
  Rigidbody* body = nullptr;
  ParticleEffect* effect = nullptr;
  SmoothDrag3D& lifter = GameObject::create("Lifter").addComponent<SmoothDrag3D>();
  const Vec2 centre{640.f, 360.f};
};

TEST_F(PropLiftTest, PublishesItselfBeforeItsFirstFrame) { EXPECT_EQ(SmoothDrag3D::instance.get(), &lifter); }

TEST_F(PropLiftTest, HeldPropFollowsThePointerAtItsPickUpDepth) {
  const Vec3 start = prop.transform().position();
  down(centre);
  frames(1);
  ASSERT_TRUE(lifter.isDragging);
  EXPECT_EQ(lifter.selectedObject.get(), body);
  EXPECT_TRUE(effect->isEmitting());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());

  // Far to the side the ray at the grab distance comes much nearer the camera.
  move(Vec2(1100.f, 360.f));
  run(1.5);
  const Vec3 held = prop.transform().position();
  EXPECT_GT(held.x, start.x + 3.f);
  EXPECT_NEAR(held.z, start.z, 0.05f) << "the held prop keeps its pick-up depth";
}

TEST_F(PropLiftTest, ReleaseFliesItBackAndFreezesIt) {
  const Vec3 start = prop.transform().position();
  const Quat turn = prop.transform().rotation();
  down(centre);
  frames(1);
  move(Vec2(900.f, 500.f));
  run(0.5);
  // Turned by hand while held, so the flight back has a rotation to restore as well as a position.
  prop.transform().setRotation(quatFromEuler(Vec3(20.f, 0.f, 10.f)));
  up(Vec2(900.f, 500.f));
  frames(1);
  EXPECT_FALSE(lifter.isDragging);
  EXPECT_FALSE(effect->isEmitting());
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(lifter.selectedObject.get(), nullptr);
  run(0.7);
  EXPECT_LT(glm::distance(prop.transform().position(), start), 1e-4f);
  // q and -q are the same turn, so the dot product's sign is dropped; 1 means equal rotations.
  EXPECT_NEAR(std::abs(glm::dot(prop.transform().rotation(), turn)), 1.f, 1e-5f);
  run(1.0);
  EXPECT_LT(glm::distance(prop.transform().position(), start), 1e-4f) << "it stays where it was picked up";
}

struct MissCase {
  const char* label;
  bool rigidBody;
  int layer;
};

class PropMissTest : public PropLiftTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(PropMissTest, PicksNothing) {
  const MissCase& c = GetParam();
  // Takes away the component and leaves the collider, so the press still has something to hit.
  // body is not read after this.
  if (!c.rigidBody) GameObject::destroy(*body);
  prop.setLayer(c.layer);
  frames(1);
  const Vec3 start = prop.transform().position();
  down(centre);
  frames(1);
  move(Vec2(900.f, 360.f));
  frames(30);
  up(Vec2(900.f, 360.f));
  frames(30);
  EXPECT_FALSE(lifter.isDragging);
  EXPECT_FALSE(effect->isPlaying());
  // Compared exactly: even a tiny nudge counts as a pick-up here.
  EXPECT_EQ(prop.transform().position(), start);
}

INSTANTIATE_TEST_SUITE_P(Misses, PropMissTest,
                         ::testing::Values(MissCase{"a collider without a rigid body", false, Layers::defaultLayer},
                                           MissCase{"a body outside the draggable layers", true, 9}),
                         CaseName());

}  // namespace
}  // namespace spruce::test
