/*
 * Checks evaluateEase against one table of expected values, shared by the tests here. One test
 * compares the inside of each curve, another its ends and what happens outside 0 to 1, and the
 * last makes sure the table has a row for each enumerator, which the other two rely on for their
 * coverage.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/tween/Ease.h"

namespace spruce::test {
namespace {

// One row of the table; the name only labels failures.
struct EaseCase {
  Ease ease;
  const char* name;
  std::array<float, 3> atQuarters;  // t = 0.25, 0.5, 0.75
};

// Worked out separately from each curve's closed form (not the in/out mirroring
// the library uses), to six decimals.
const EaseCase easeCases[] = {
    {Ease::Linear, "Linear", {0.250000f, 0.500000f, 0.750000f}},
    {Ease::InQuad, "InQuad", {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, "OutQuad", {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, "InOutQuad", {0.125000f, 0.500000f, 0.875000f}},
    {Ease::InCubic, "InCubic", {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, "OutCubic", {0.578125f, 0.875000f, 0.984375f}},
    {Ease::InOutCubic, "InOutCubic", {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InQuart, "InQuart", {0.003906f, 0.062500f, 0.316406f}},
    {Ease::OutQuart, "OutQuart", {0.683594f, 0.937500f, 0.996094f}},
    {Ease::InOutQuart, "InOutQuart", {0.031250f, 0.500000f, 0.968750f}},
    {Ease::InQuint, "InQuint", {0.000977f, 0.031250f, 0.237305f}},
    {Ease::OutQuint, "OutQuint", {0.762695f, 0.968750f, 0.999023f}},
    {Ease::InOutQuint, "InOutQuint", {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InSine, "InSine", {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, "OutSine", {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InOutSine, "InOutSine", {0.146447f, 0.500000f, 0.853553f}},
    {Ease::InExpo, "InExpo", {0.005524f, 0.031250f, 0.176777f}},
    {Ease::OutExpo, "OutExpo", {0.823223f, 0.968750f, 0.994476f}},
    {Ease::InOutExpo, "InOutExpo", {0.015625f, 0.500000f, 0.984375f}},
    {Ease::InCirc, "InCirc", {0.031754f, 0.133975f, 0.338562f}},
    {Ease::OutCirc, "OutCirc", {0.661438f, 0.866025f, 0.968246f}},
    {Ease::InOutCirc, "InOutCirc", {0.066987f, 0.500000f, 0.933013f}},
    {Ease::InBack, "InBack", {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, "OutBack", {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, "InOutBack", {-0.099682f, 0.500000f, 1.099682f}},
    {Ease::InElastic, "InElastic", {-0.005524f, -0.015625f, 0.088388f}},
    {Ease::OutElastic, "OutElastic", {0.911612f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, "InOutElastic", {0.011969f, 0.500000f, 0.988031f}},
    {Ease::InBounce, "InBounce", {0.027344f, 0.234375f, 0.527344f}},
    {Ease::OutBounce, "OutBounce", {0.472656f, 0.765625f, 0.972656f}},
    {Ease::InOutBounce, "InOutBounce", {0.117188f, 0.500000f, 0.882812f}},
};

TEST(EaseTest, EveryCurveMatchesItsClosedFormAtQuarters) {
  constexpr float t[] = {0.25f, 0.5f, 0.75f};
  for (const EaseCase& c : easeCases) {
    SCOPED_TRACE(c.name);
    // The table is rounded to six decimals, which accounts for up to 0.5e-6 of the tolerance; the
    // rest is room for float arithmetic.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(evaluateEase(c.ease, t[i]), c.atQuarters[i], 2e-6f) << "t=" << t[i];
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (const EaseCase& c : easeCases) {
    SCOPED_TRACE(c.name);
    // Exact comparison on purpose: the ends must be 0 and 1 themselves, not values close to them.
    EXPECT_EQ(evaluateEase(c.ease, 0.f), 0.f);
    EXPECT_EQ(evaluateEase(c.ease, 1.f), 1.f);
    // It is the time that is clamped, not the result: InQuad at -0.5 would otherwise give 0.25,
    // while Back and Elastic curves may leave the range 0 to 1 in between.
    EXPECT_EQ(evaluateEase(c.ease, -0.5f), 0.f) << "clamped below";
    EXPECT_EQ(evaluateEase(c.ease, 1.5f), 1.f) << "clamped above";
  }
}

TEST(EaseTest, TableCoversEveryCurve) {
  // Counts on InOutBounce being the last enumerator and on values running up from 0 without gaps.
  // A curve added after it needs this line changed too.
  EXPECT_EQ(std::size(easeCases), static_cast<std::size_t>(Ease::InOutBounce) + 1);
  // Row i must hold enumerator i, so a duplicated row cannot hide a missing one behind a correct
  // count.
  for (std::size_t i = 0; i < std::size(easeCases); ++i)
    EXPECT_EQ(static_cast<std::size_t>(easeCases[i].ease), i) << easeCases[i].name;
}

}  // namespace
}  // namespace spruce::test
