// What the bot's eyes make of a screen: a button is tappable only where a tap
// would reach it, the joystick is pressable only where nothing covers it, the
// gameplay label names the level, overlays are seen, and
// the things a level's tools are brought to are seen while they wait.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/autoplay/Eyes.h"
#include "content/screens/ScreenKit.h"
#include "game/interaction/CollDetector.h"
#include "core/CoreFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/sdk/ads/AdsRuntime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

// Asks Eyes about small screens built on a 1280 x 720 display and compares its answers with points
// worked out by hand. The fixture's constructor puts up a canvas with one centred button; a test
// then covers, hides or adds objects and asks the same Eyes again, so a changed answer comes from
// the changed screen. The label cases reuse the fixture through a parameterised subclass that
// loads a scene named Gameplay first. The test with the level's root also needs a camera and runs
// one frame before it asks.
class EyesTest : public EngineTest {
 protected:
  EyesTest() {
    // Comes before the canvas: the points expected below are pixels of this screen, whose centre
    // is 640, 360.
    Screen::setSize(1280, 720);
    engine.system<EventSystem>();
    // Lives until the constructor returns, so it spans the making of both the canvas and the
    // button.
    Engine::BuildScope scope;
    canvas = &createScreenCanvas().transform();
    play = &createLabelledButton("PlayBtn", *canvas, "Play", {0.5f, 0.5f}, {400.f, 150.f});
  }
  Eyes eyes;
  Transform* canvas = nullptr;
  Button* play = nullptr;
};

TEST_F(EyesTest, AButtonIsTappableAtItsCentreUntilSomethingCoversIt) {
  const std::optional<Vec2> point = eyes.tapPoint("Canvas/PlayBtn");
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->x, 640.f, 1.f);
  EXPECT_NEAR(point->y, 360.f, 1.f);

  // Shares the button's centre and is larger both ways, 900 x 500 against 400 x 150, so no part of
  // the button is left uncovered.
  Image& cover = createPanel("Popup", *canvas, {0.5f, 0.5f}, {900.f, 500.f}, Vec4(1.f));
  EXPECT_FALSE(eyes.tapPoint("Canvas/PlayBtn")) << "a popup over the button takes the tap";
  cover.gameObject().setActive(false);
  EXPECT_TRUE(eyes.tapPoint("Canvas/PlayBtn"));

  play->gameObject().setActive(false);
  EXPECT_FALSE(eyes.tapPoint("Canvas/PlayBtn"));
  EXPECT_FALSE(eyes.shown("Canvas/PlayBtn"));
}

TEST_F(EyesTest, TheJoystickIsSeenWhileShownAndReachableUntilACoverLiesOverIt) {
  play->gameObject().setActive(false);
  EXPECT_FALSE(eyes.joystick());
  Joystick& stick = createJoystick("Joystick", *canvas, 300.f);
  const std::optional<StickSight> seen = eyes.joystick();
  ASSERT_TRUE(seen);
  EXPECT_NEAR(seen->centre.x, 640.f, 1.f);
  // The 1280-wide screen shows reference pixels at two thirds of their size: 300 / 2 = 150, and
  // 150 * 2 / 3 = 100.
  EXPECT_NEAR(seen->radius, 100.f, 1.f) << "half of 300 reference pixels on a 1280-wide screen";
  EXPECT_TRUE(seen->reachable);

  Image& cover = createImage("BlackScreen", *canvas, Vec4(0.f, 0.f, 0.f, 1.f));
  cover.gameObject().getComponent<RectTransform>()->stretchToParent();
  // Being covered does not make the stick unseen: the sight is still returned and only its
  // reachable flag drops. The assert also guards the dereference that follows.
  ASSERT_TRUE(eyes.joystick());
  EXPECT_FALSE(eyes.joystick()->reachable) << "a press there goes to the cover";
  cover.gameObject().setActive(false);
  EXPECT_TRUE(eyes.joystick()->reachable);

  stick.gameObject().setActive(false);
  EXPECT_FALSE(eyes.joystick());
}

TEST_F(EyesTest, ABannerOverAButtonTakesItsTap) {
  ads::AdsRuntime& ads = engine.system<ads::AdsRuntime>();
  ads.setScreen({1280.f, 720.f, 1.f});
  // Centred, so it lies over the middle of the screen, where the button's tap point is.
  ads::BannerCreative& banner = ads.overlay().addBanner("unit", ads::AdSize::banner(), ads::AdPosition::Center);
  banner.loaded = true;
  EXPECT_FALSE(eyes.tapPoint("Canvas/PlayBtn"));
  banner.hidden = true;
  EXPECT_TRUE(eyes.tapPoint("Canvas/PlayBtn"));
}

TEST_F(EyesTest, TheConsentFormsAcceptButtonIsSeenWhileTheFormIsUp) {
  // Has to be asked before the system call below brings the ad runtime in; the same question
  // afterwards covers a runtime that shows no form.
  EXPECT_FALSE(eyes.consentAccept()) << "no ad runtime, no form";
  ads::AdsRuntime& ads = engine.system<ads::AdsRuntime>();
  ads.setScreen({1280.f, 720.f, 1.f});
  EXPECT_FALSE(eyes.consentAccept());
  ads.overlay().showConsentForm();
  const std::optional<Vec2> accept = eyes.consentAccept();
  ASSERT_TRUE(accept);
  // Feeds the point back into the overlay's own hit test, so the form's layout can change without
  // changing this test.
  EXPECT_EQ(ads.overlay().hitTest(*accept, ads.now()).target, ads::PressTarget::ConsentAccept);
  ads.overlay().closeConsentForm();
  EXPECT_FALSE(eyes.consentAccept());
}

// A level's root in view of the main camera, with lumps to blast and a port waiting for its pin.
TEST_F(EyesTest, LumpsAndContactSpotsAreSeenUntilTheyAreDone) {
  GameObject& cameraObject = GameObject::create("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<Camera>();
  GameObject& root = GameObject::create("Level9");
  // Puts a named child under the level's root at a depth of 10, so that objects differ only in x.
  const auto place = [&](const std::string& name, float x) -> GameObject& {
    GameObject& o = GameObject::create(name, &root.transform());
    o.transform().setPosition({x, 0.f, 10.f});
    return o;
  };
  // Only the first row has both the exact name and an enabled collider. "10" catches a match on
  // the first character alone, and the second "1" catches a lump counted after its collider went
  // off.
  const struct {
    const char* name;
    bool colliderOn;
    bool seen;
  } lumps[] = {{"1", true, true}, {"1", false, false}, {"10", true, false}, {"Lump", true, false}};
  std::vector<std::uint64_t> expected;
  for (std::size_t i = 0; i < std::size(lumps); ++i) {
    // The four lumps land at x = -2, -1, 0 and 1, clear of the port at 3.
    GameObject& o = place(lumps[i].name, static_cast<float>(i) - 2.f);
    o.addComponent<BoxCollider>(Vec3(0.2f)).setEnabled(lumps[i].colliderOn);
    if (lumps[i].seen) expected.push_back(o.serial());
  }
  CollDetector& port = place("Port", 3.f).addComponent<CollDetector>();
  frames(1);

  std::vector<std::uint64_t> seen;
  // Eyes takes the zero-based level index, so 8 means the root named Level9.
  for (const ThingSight& lump : eyes.lumps(8)) seen.push_back(lump.id);
  EXPECT_EQ(seen, expected) << "only whole lumps named \"1\"";
  ASSERT_EQ(eyes.contactSpots(8).size(), 1u);
  // Projects the port's own world position through the main camera and drops the depth, so the
  // expected x follows the camera's settings.
  EXPECT_NEAR(eyes.contactSpots(8).front().point.x, Vec2(Camera::main()->worldToScreenPoint({3.f, 0.f, 10.f})).x,
              0.5f);
  // Set by hand in place of a real contact; no frame is run before the spot has to be gone.
  port.Detect = true;
  EXPECT_TRUE(eyes.contactSpots(8).empty()) << "a port that has its pin waits no more";
  EXPECT_TRUE(eyes.lumps(2).empty()) << "another level's root is not looked at";
}

struct LabelCase {
  const char* text;
  std::optional<int> level;
};

class LevelLabelTest : public EyesTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LevelLabelTest, TheGameplayLabelNamesTheLevelIndex) {
  // The only scene in the list has an empty builder, so the label added below is the one thing on
  // screen that names a level.
  engine.scenes().setBuildList({{"Gameplay", [](Scene&) {}}});
  engine.loadFirstScene(0);
  Transform& ui = createScreenCanvas().transform();
  createLabel("Levelno", ui, GetParam().text, {0.5f, 0.85f}, {600.f, 80.f});
  EXPECT_EQ(eyes.levelShown(), GetParam().level) << GetParam().text;
}

// The label counts from 1 and the index from 0, so "Level : 15" gives 14. A label with no number
// gives nothing, and so does 0, which would otherwise become index -1.
INSTANTIATE_TEST_SUITE_P(Labels, LevelLabelTest,
                         ::testing::Values(LabelCase{"Level : 1", 0}, LabelCase{"Level : 15", 14},
                                           LabelCase{"Level : ", std::nullopt}, LabelCase{"", std::nullopt},
                                           LabelCase{"Level : 0", std::nullopt}));

}  // namespace
}  // namespace spruce::test
