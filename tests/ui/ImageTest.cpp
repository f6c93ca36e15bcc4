/*
 * Checks how an Image is filled: setFillAmount has to keep the stored amount between 0 and 1
 * whatever it is given, and filledRect has to cut a rectangle down to that share, measured from
 * the chosen origin. Both tests run a table of cases against a single Image, so each case sets the
 * state it depends on before reading a result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CoreFixture.h"
#include "platform/ui/Image.h"

namespace spruce::test {
namespace {

using ImageTest = EngineTest;

TEST_F(ImageTest, FillAmountIsClampedToZeroOne) {
  struct Case {
    float set;
    float expected;
  };
  const Case cases[] = {
      {0.3f, 0.3f}, {0.f, 0.f}, {1.f, 1.f}, {-0.5f, 0.f}, {1.7f, 1.f},
      {std::numeric_limits<float>::infinity(), 1.f}, {std::nanf(""), 0.f},
  };
  Image& image = GameObject::create("Bar").addComponent<Image>();
  for (const Case& c : cases) {
    // No case expects 0.5, so a setter that ignored an input such as NaN would show up here
    // instead of passing on the previous case's value.
    image.setFillAmount(0.5f);
    image.setFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.expected) << "set " << c.set;
  }
}

TEST_F(ImageTest, LinearFillsCoverTheirShareFromTheOrigin) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect expected;
  };
  const Rect full{{100.f, 50.f}, {200.f, 40.f}};
  // At 0.25 a width of 200 becomes 50: from the left it starts at 100, from the right at 100 + 200
  // - 50 = 250. None and Radial360 leave the rectangle whole.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {{100.f, 50.f}, {50.f, 40.f}}},
      {FillMethod::Horizontal, FillOrigin::Right, {{250.f, 50.f}, {50.f, 40.f}}},
      {FillMethod::Vertical, FillOrigin::Bottom, {{100.f, 50.f}, {200.f, 10.f}}},
      {FillMethod::Vertical, FillOrigin::Top, {{100.f, 80.f}, {200.f, 10.f}}},
      {FillMethod::None, FillOrigin::Left, full},
      {FillMethod::Radial360, FillOrigin::Top, full},
  };
  Image& image = GameObject::create("Bar").addComponent<Image>();
  image.setFillAmount(0.25f);
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    const Rect r = image.filledRect(full);
    EXPECT_EQ(r.min, c.expected.min) << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
    EXPECT_EQ(r.size, c.expected.size) << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
  }
}

}  // namespace
}  // namespace spruce::test
