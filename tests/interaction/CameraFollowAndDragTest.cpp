// The follow camera, and the pick-up toy dragged on a plane facing the
// screen inside its box, then dropped.
#include <gtest/gtest.h>

#include "InteractionFixture.h"
#include "game/interaction/CameraFollow.h"
#include "game/interaction/DragAndClamp3D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/ColliderPointerEvents.h"

namespace spruce::test {
namespace {

using CameraFollowTest = InteractionTest;

TEST_F(CameraFollowTest, KeepsItsStartingOffsetWithSmoothing) {
  GameObject& robot = GameObject::create("Robot");
  robot.transform().setPosition({1.f, 0.f, 5.f});
  GameObject& rig = GameObject::create("Rig");
  rig.transform().setPosition({1.f, 3.f, 2.f});
  CameraFollow& follow = rig.addComponent<CameraFollow>();
  follow.player = &robot;
  frames(1);
  // The offset is taken from the starting positions: (1, 3, 2) - (1, 0, 5) = (0, 3, -3).
  EXPECT_EQ(follow.offset, Vec3(0.f, 3.f, -3.f));
  robot.transform().setPosition({3.f, 0.f, 5.f});
  frames(1);
  // The share of the remaining distance covered in a frame of 1/60 s, about 0.042. The target is 2
  // away in x, so the camera gets to about 1.083.
  const float step = 2.5f / 60.f;
  EXPECT_NEAR(rig.transform().position().x, 1.f + 2.f * step, 1e-4f) << "a share of the way each frame";
  run(5.0);
  // The robot's (3, 0, 5) plus the offset is (3, 3, 2). Covering a share of the rest gets ever
  // closer without landing exactly, hence the tolerance.
  EXPECT_NEAR(glm::distance(rig.transform().position(), Vec3(3.f, 3.f, 2.f)), 0.f, 1e-3f);
}

TEST_F(CameraFollowTest, WithoutATargetStaysPut) {
  GameObject& rig = GameObject::create("Rig");
  rig.transform().setPosition({1.f, 3.f, 2.f});
  // The player field is left unset, so the component has to run for a second with nothing to
  // follow.
  rig.addComponent<CameraFollow>();
  run(1.0);
  EXPECT_EQ(rig.transform().position(), Vec3(1.f, 3.f, 2.f));
}

class DragAndClampTest : public InteractionTest {
 protected:
  DragAndClampTest() {
    engine.system<ColliderPointerEvents>();
    Engine::BuildScope scope;
    GameObject& room = GameObject::create("Room");
    // Moves the parent away from the origin, so that a mix-up of local and world positions would
    // show. The bounds below are compared with the toy's local position: local y from 0 to 2 is
    // world y from -1 to 1.
    room.transform().setPosition({0.f, -1.f, 6.f});
    toy = &GameObject::create("Ball", &room.transform());
    toy->addComponent<SphereCollider>(0.3f);
    body = &toy->addComponent<Rigidbody>();
    drag = &toy->addComponent<DragAndClamp3D>();
    drag->minBounds = {-1.f, 0.f, -1.f};
    drag->maxBounds = {1.f, 2.f, 1.f};
  }
  // Presses on the toy and drags the pointer by `by` pixels, then holds it there.
  void dragBy(Vec2 by, double seconds) {
    // Read once before the press. The toy moves during the drag, and measuring from its new place
    // would add to the distance.
    const Vec2 from = screenOf(*toy);
    down(from);
    // Gives the press a frame of its own, on the toy, before the pointer leaves.
    frames(1);
    move(from + by);
    run(seconds);
  }

  GameObject* toy = nullptr;
  Rigidbody* body = nullptr;
  DragAndClamp3D* drag = nullptr;
};

TEST_F(DragAndClampTest, FloatsUntilLetGoThenFalls) {
  run(0.5);
  EXPECT_FALSE(body->useGravity());
  // Half a second without gravity must leave the toy at its starting height.
  EXPECT_NEAR(toy->transform().localPosition().y, 0.f, 1e-4f);
  dragBy({0.f, 40.f}, 0.5);
  EXPECT_GT(toy->transform().localPosition().y, 0.1f);
  up(screenOf(*toy));
  frames(1);
  EXPECT_TRUE(body->useGravity());
  run(1.0);
  // Zero is the floor of the box, so going below it shows that the clamp no longer applies after
  // the drop.
  EXPECT_LT(toy->transform().localPosition().y, 0.f) << "nothing holds it up";
}

struct ClampCase {
  const char* label;
  Vec2 by;
  // Both the setting given to the toy and the choice of which z to expect.
  bool useZ;
};

class DragClampCases : public DragAndClampTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(DragClampCases, StaysInsideItsBoxAndKeepsZWhenTold) {
  drag->useZ = GetParam().useZ;
  // With useZ the toy starts at z = 3, outside the box, and has to be pulled back to the limit of
  // 1. Without it, 0.5 has to survive the drag unchanged.
  toy->transform().setLocalPosition({0.f, 0.f, GetParam().useZ ? 3.f : 0.5f});
  frames(1);
  dragBy(GetParam().by, 2.0);
  const Vec3 p = toy->transform().localPosition();
  // The small slack allows for float rounding at the edge of the box.
  EXPECT_GE(p.x, -1.f - 1e-4f);
  EXPECT_LE(p.x, 1.f + 1e-4f);
  EXPECT_GE(p.y, -1e-4f);
  EXPECT_LE(p.y, 2.f + 1e-4f);
  if (GetParam().useZ)
    EXPECT_NEAR(p.z, 1.f, 1e-3f) << "z is clamped to the box";
  else
    EXPECT_NEAR(p.z, 0.5f, 1e-4f) << "z never changes";
}

// The drags are hundreds of pixels long, meant to push the toy against a side of the box. The last
// one aims below y = 0, the lower bound.
INSTANTIATE_TEST_SUITE_P(Drags, DragClampCases,
                         ::testing::Values(ClampCase{"far right and up", {900.f, 900.f}, true},
                                           ClampCase{"far left, z kept", {-900.f, 0.f}, false},
                                           ClampCase{"down past the floor", {0.f, -600.f}, true}),
                         CaseName());

}  // namespace
}  // namespace spruce::test
