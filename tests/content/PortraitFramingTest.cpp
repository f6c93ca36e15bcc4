// Portrait framing: a level's shot narrows its lens until the level's object
// fills the width of a portrait screen, and what waits beside the object
// changes place with the screen's orientation. On a landscape screen neither
// touches anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/vector_relational.hpp>

#include "content/levels/PortraitFraming.h"
#include "core/CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/VirtualCamera.h"

namespace spruce::test {
namespace {

// Field of view the main camera starts with. The tests read a smaller value as the portrait fit at
// work and this same value as a lens left alone.
constexpr float kLandscapeLens = 60.f;

// Gives each test a portrait screen, a main camera and one shot with a portrait lens on it. The
// lens has no subject until a test calls subject(), and tests that need a landscape screen change
// the size themselves before running frames.
class PortraitFramingTest : public EngineTest {
 protected:
  PortraitFramingTest() {
    Screen::setSize(720, 1280);
    GameObject& main = GameObject::create("Main Camera");
    main.setTag("MainCamera");
    camera = &main.addComponent<Camera>();
    camera->setFieldOfView(kLandscapeLens);
    // Without a blend between shots, what the tests read from the main camera changes only through
    // the lens's own easing.
    engine.system<CameraRig>().setBlendTime(0.f);
    GameObject& o = GameObject::create("Shot");
    shot = &o.addComponent<VirtualCamera>();
    lens = &o.addComponent<PortraitLens>();
  }
  // The screen size is static and outlives the test's engine, so it is put back for the tests that
  // run after this one in the same process.
  ~PortraitFramingTest() override { Screen::setSize(1280, 720); }

  // A box of `size` centred on `centre`, as the level's object.
  GameObject& subject(const Vec3& centre, const Vec3& size) {
    GameObject& o = GameObject::create("Subject");
    o.transform().setPosition(centre);
    o.addComponent<MeshRenderer>(meshes::box(size), Material::make("subject"));
    // Only now does the lens have something to fit, so a test calls this before the frames whose
    // framing it checks.
    lens->subject = &o;
    return o;
  }

  // Starts inside out, with min at the largest float and max at the lowest, so the first corner
  // merged in sets both.
  struct ScreenBox {
    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};
  };
  // Where the subject's corners are on screen through the main camera.
  ScreenBox onScreen(const Vec3& centre, const Vec3& size) const {
    // Projects through the lens the camera has at the moment of the call, so the same box measured
    // before and after a few frames shows what the framing did.
    ScreenBox box;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 half = size * 0.5f;
      // The three low bits of the corner number pick the side on each axis: corner 5 is binary 101
      // and gives +x, -y, +z.
      const Vec3 p = centre + Vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                   (corner & 4) ? half.z : -half.z);
      const Vec3 s = camera->worldToScreenPoint(p);
      box.min = glm::min(box.min, Vec2(s));
      box.max = glm::max(box.max, Vec2(s));
    }
    return box;
  }

  Camera* camera = nullptr;
  VirtualCamera* shot = nullptr;
  PortraitLens* lens = nullptr;
};

struct FramingCase {
  const char* label;
  Vec3 centre;
  Vec3 size;
};

// GoogleTest finds this overload by the argument's type and prints the label in failure messages
// instead of the struct's raw bytes.
void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.label; }

class PortraitLensFitTest : public PortraitFramingTest, public ::testing::WithParamInterface<FramingCase> {};

// Whatever the object's place, it reaches `fill` of the way from the middle to the edge, across or up the screen
// (whichever it reaches first), and nothing of it leaves the screen; an object the landscape lens already cuts is
// left as wide as it was.
TEST_P(PortraitLensFitTest, TheObjectFillsTheNarrowerSideWithoutLeavingTheScreen) {
  const FramingCase& c = GetParam();
  subject(c.centre, c.size);
  // Half of the 720 by 1280 screen the fixture sets: both the middle point and the distance from
  // it to the edges.
  const Vec2 half(360.f, 640.f);
  const auto within = [&](const ScreenBox& b) {
    return glm::all(glm::greaterThanEqual(b.min, Vec2(0.f))) && glm::all(glm::lessThanEqual(b.max, 2.f * half));
  };
  // Measured before any frame runs, while the camera still has the landscape lens; after the
  // frames below this could no longer be told.
  const bool fittedBefore = within(onScreen(c.centre, c.size));
  frames(2);
  const ScreenBox box = onScreen(c.centre, c.size);
  ASSERT_TRUE(shot->fieldOfView());
  // The case wider than the view lands here: the box reaches 4 units to each side with its near
  // face 2.75 units away, far outside a 60 degree lens. Narrowing would cut even more of it, so
  // the lens has to stay as it was.
  if (!fittedBefore) {
    EXPECT_FLOAT_EQ(*shot->fieldOfView(), kLandscapeLens);
    return;
  }
  EXPECT_TRUE(within(box)) << box.min.x << "," << box.min.y << " - " << box.max.x << "," << box.max.y;
  // Distance from the middle to the box's farther edge on each axis, as a share of half the
  // screen. A box from x 36 to x 540 gives max(324, 180) / 360 = 0.9.
  const Vec2 reach = glm::max(half - box.min, box.max - half) / half;
  EXPECT_LT(*shot->fieldOfView(), kLandscapeLens);
  // Only the axis that gets there first reaches the fill value, hence the larger of the two; the
  // other one stays below it.
  EXPECT_NEAR(std::max(reach.x, reach.y), lens->fill, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Objects, PortraitLensFitTest,
                         ::testing::Values(FramingCase{"small in the middle", {0.f, 0.f, 6.f}, {1.f, 0.5f, 0.5f}},
                                           FramingCase{"off to the right", {0.8f, 0.f, 6.f}, {1.f, 0.5f, 0.5f}},
                                           FramingCase{"below the middle", {0.f, -1.5f, 6.f}, {1.f, 0.5f, 0.5f}},
                                           FramingCase{"wider than the view", {0.f, 0.f, 3.f}, {8.f, 0.5f, 0.5f}}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a case
                           // name, so "off to the right" becomes "off_to_the_right".
                           std::string name = info.param.label;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(PortraitFramingTest, ALandscapeScreenKeepsTheShotsLensAndTurningBackRestoresIt) {
  // The screen turns before the first frame, so the lens has not yet acted in portrait and the
  // shot must still have no field of view of its own.
  Screen::setSize(1280, 720);
  subject({0.f, 0.f, 6.f}, {1.f, 0.5f, 0.5f});
  frames(3);
  EXPECT_FALSE(shot->fieldOfView()) << "landscape leaves the shot without a lens of its own";
  EXPECT_FLOAT_EQ(camera->fieldOfView(), kLandscapeLens);

  Screen::setSize(720, 1280);
  frames(2);
  ASSERT_TRUE(shot->fieldOfView());
  EXPECT_LT(camera->fieldOfView(), kLandscapeLens);

  Screen::setSize(1280, 720);
  frames(2);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), kLandscapeLens);
}

TEST_F(PortraitFramingTest, AnObjectFramedInSomeStagesOnlyIsEasedIntoFrameWhenItsStageComes) {
  bool staged = false;
  // Captured by reference, so setting the flag further down changes what the lens is told on the
  // next frame.
  lens->framing = [&staged] { return staged; };
  subject({0.f, 0.f, 6.f}, {1.f, 0.5f, 0.5f});
  frames(3);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), kLandscapeLens);

  staged = true;
  frames(1);
  const float firstStep = camera->fieldOfView();
  EXPECT_LT(firstStep, kLandscapeLens);
  // The lens being eased towards, asked for directly. After one frame the camera must still be
  // more than one degree away from it.
  const float fitted = *lens->fittingLens();
  EXPECT_GT(firstStep, fitted + 1.f) << "the lens eases in rather than jumping";
  frames(300);  // five seconds: many times the ease's time
  EXPECT_NEAR(camera->fieldOfView(), fitted, 0.01f);
}

TEST_F(PortraitFramingTest, AnObjectBehindTheShotIsNotFramed) {
  subject({0.f, 0.f, -3.f}, {1.f, 0.5f, 0.5f});
  // An empty result means there is no lens that fits; the frames that follow check that the camera
  // then keeps its landscape lens.
  EXPECT_FALSE(lens->fittingLens());
  frames(2);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), kLandscapeLens);
}

TEST_F(PortraitFramingTest, AWaitingThingTakesTheSpotOfTheOrientationUntilItIsMoved) {
  const Vec3 beside{2.f, 1.f, 0.f}, below{0.5f, -1.f, 0.f};
  GameObject& tool = GameObject::create("Tool");
  // The landscape spot is the local position the object has when restsInPortraitAt is called, so
  // it has to be placed before that call.
  tool.transform().setLocalPosition(beside);
  restsInPortraitAt(tool, below);
  frames(1);
  EXPECT_EQ(tool.transform().localPosition(), below) << "built on a portrait screen";

  Screen::setSize(1280, 720);
  frames(1);
  EXPECT_EQ(tool.transform().localPosition(), beside);
  Screen::setSize(720, 1280);
  frames(1);
  EXPECT_EQ(tool.transform().localPosition(), below);

  // Differs from both resting spots. Turning the screen afterwards would bring the tool back to
  // the landscape spot if it still counted as waiting.
  const Vec3 picked{0.1f, 0.2f, 0.3f};
  tool.transform().setLocalPosition(picked);
  Screen::setSize(1280, 720);
  frames(1);
  EXPECT_EQ(tool.transform().localPosition(), picked) << "once moved it stays where it is";
}

TEST_F(PortraitFramingTest, OnALandscapeScreenAWaitingThingStaysWhereItWasBuilt) {
  Screen::setSize(1280, 720);
  const Vec3 beside{2.f, 1.f, 0.f};
  GameObject& tool = GameObject::create("Tool");
  tool.transform().setLocalPosition(beside);
  restsInPortraitAt(tool, {0.5f, -1.f, 0.f});
  // Several frames, to show that the portrait spot is not applied late either.
  frames(3);
  EXPECT_EQ(tool.transform().localPosition(), beside);
}

}  // namespace
}  // namespace spruce::test
