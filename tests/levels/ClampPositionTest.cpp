/*
 * Checks that ClampPosition limits an object's world x and y and leaves its z alone. The
 * parameterised cases place an object under a moved, scaled parent, step one frame and compare
 * world positions. The last test puts a moving behaviour ahead of the clamp and steps three
 * frames, so it also depends on the order of the two components.
 */
#include "game/interaction/ClampPosition.h"

#include "TwoToolFixture.h"

namespace spruce::test {
namespace {

struct ClampCase {
  const char* label;
  Vec3 from;
  Vec3 expected;
};

class ClampPositionCases : public TwoToolTest, public ::testing::WithParamInterface<ClampCase> {};

// The rectangle is in world units, so a scaled, shifted parent changes nothing.
TEST_P(ClampPositionCases, KeepsWorldXAndYInsideTheRectangleAndLeavesZ) {
  GameObject& parent = GameObject::create("Windshield");
  // With this parent, world x 5 is local (5 - 0.5) / 2 = 2.25, which a clamp on local coordinates
  // would let past the limit of 3.
  parent.transform().setPosition({0.5f, -0.25f, 2.f});
  parent.transform().setLocalScale(Vec3(2.f));
  GameObject& wiper = GameObject::create("Viper", &parent.transform());
  ClampPosition& clamp = wiper.addComponent<ClampPosition>();
  clamp.minX = -2.f;
  clamp.maxX = 3.f;
  clamp.minY = -1.f;
  clamp.maxY = 1.5f;
  wiper.transform().setPosition(GetParam().from);
  frames(1);
  const Vec3 p = wiper.transform().position();
  EXPECT_NEAR(p.x, GetParam().expected.x, 1e-5f);
  EXPECT_NEAR(p.y, GetParam().expected.y, 1e-5f);
  EXPECT_NEAR(p.z, GetParam().expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ClampPositionCases,
    ::testing::Values(ClampCase{"inside", {1.f, 0.5f, 7.f}, {1.f, 0.5f, 7.f}},
                      ClampCase{"left and below", {-9.f, -4.f, -3.f}, {-2.f, -1.f, -3.f}},
                      ClampCase{"right and above", {5.f, 8.f, 1.f}, {3.f, 1.5f, 1.f}},
                      ClampCase{"on the corner", {3.f, -1.f, 0.f}, {3.f, -1.f, 0.f}},
                      ClampCase{"only x out", {3.5f, 0.f, 4.f}, {3.f, 0.f, 4.f}}));

// Pushes its object far to the right every frame.
class Pusher : public Behaviour {
 public:
  void update() override { transform().setPosition(transform().position() + Vec3(10.f, 0.f, 0.f)); }
};

using ClampPositionTest = TwoToolTest;

TEST_F(ClampPositionTest, ClampsWhatAnEarlierBehaviourMovedInTheSameFrame) {
  GameObject& wiper = GameObject::create("Viper");
  wiper.addComponent<Pusher>();
  // No limits are set, so 5 is the component's own default: x goes 0, 10, 5 in the first frame and
  // 5, 15, 5 in the next ones.
  wiper.addComponent<ClampPosition>();
  for (int i = 0; i < 3; ++i) {
    frames(1);
    EXPECT_FLOAT_EQ(wiper.transform().position().x, 5.f);
  }
}

}  // namespace
}  // namespace spruce::test
