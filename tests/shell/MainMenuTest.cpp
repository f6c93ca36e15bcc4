/*
 * Exercises the main menu: its first-frame setup, popups, back key, Play route, exit button pulse
 * and first-run timer. The fixture registers the menu as builder 0, and openMenu() loads it and
 * runs the one frame in which the menu applies its settings. Tests then click through the buttons'
 * own events, or queue key events for the input system, and read the results from the scene
 * objects, the preference store and the recorded device calls, sounds and reports. State that the
 * first frame overwrites, such as the time scale, has to be set after openMenu() if a test wants
 * to keep it.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/MainMenu.h"
#include "platform/input/Input.h"

namespace spruce::test {
namespace {

class MainMenuTest : public ShellTest {
 protected:
  MainMenuTest() {
    ads->PackageName = "com.spruce.game";
    builders[0] = [this] {
      makeSoundManager();
      Transform& canvas = createCanvas("Canvas").transform();
      GameObject& privacy = createUiObject("PrivacyPopup", canvas);
      GameObject& exit = createUiObject("ExitPopup", canvas);
      // Both popups start closed. The back key tests take the exit popup's state as their
      // baseline, and an open popup would itself block the key.
      privacy.setActive(false);
      exit.setActive(false);
      menu = &GameObject::create("MainMenu").addComponent<_1MainMenu>();
      menu->PlayBtn = &createButton("PlayBtn", canvas);
      menu->PolicyBtn = &createButton("PolicyBtn", canvas);
      menu->PolicyOkBtn = &createButton("PolicyOkBtn", privacy.transform());
      menu->RateNow = &createButton("RateNow", canvas);
      menu->YesBtn = &createButton("YesBtn", exit.transform());
      menu->NoBtn = &createButton("NoBtn", exit.transform());
      menu->PrivacyPopup = &privacy;
      menu->ExitPopup = &exit;
      menu->SelmarPackage = "com.spruce.game";
    };
  }

  _1MainMenu* menu = nullptr;

 public:
  // Public, like the helpers after it, because the lambdas in the back key cases use the fixture
  // from outside the class.
  void openMenu() {
    open(0);
    frames(1);
  }
  void click(const Ref<Button>& button) { button->onClick().invoke(); }
  // The back key pressed and released within one frame.
  void releaseBackKey() {
    for (KeyState state : {KeyState::Down, KeyState::Up}) {
      InputEvent e;
      e.t = engine.time().unscaledTime;
      e.type = InputEventType::Key;
      e.key = Key::Escape;
      e.state = state;
      engine.system<Input>().queue(e);
    }
    frames(1);
  }
  long clicksPlayed() {
    // Kept in a local so that begin and end belong to the same list.
    const auto played = effects();
    return std::count(played.begin(), played.end(), "buttonClick");
  }
};

TEST_F(MainMenuTest, FirstFrameSetsUpWhatLaterScenesRelyOn) {
  // The time scale and the input block are set to the opposite of what the menu should leave, so
  // the checks show that its first frame reset them.
  engine.time().timeScale = 0.5;
  forUI() = true;
  openMenu();

  EXPECT_EQ(engine.time().timeScale, 1.0);
  EXPECT_FALSE(forUI());
  EXPECT_EQ(_1MainMenu::SelmarPackageLoc, "com.spruce.game");
  EXPECT_FALSE(engine.system<Input>().multiTouch());
  EXPECT_TRUE(device.screenNeverSleeps());
  EXPECT_FALSE(device.multiTouchEnabled());
  EXPECT_EQ(ads->statusOfCustomBanner, BannerStatus::Hide);
  EXPECT_EQ(ads->statusOfBannerRight, BannerStatus::Show);
}

TEST_F(MainMenuTest, ScreenSettingsOutliveTheMenu) {
  openMenu();
  engine.scenes().loadScene(1);
  // The menu's scene has been replaced by now, so the settings read below no longer depend on a
  // living menu.
  frames(2);
  EXPECT_FALSE(engine.system<Input>().multiTouch());
  EXPECT_TRUE(device.screenNeverSleeps());
}

struct BackKeyCase {
  const char* name;
  // Brings the open menu into the state under test before the back key is released.
  std::function<void(MainMenuTest&, _1MainMenu&)> before;
  bool opensExitPopup;
};

void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

class MainMenuBackKeyTest : public MainMenuTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(MainMenuBackKeyTest, OpensTheExitPopupOnlyWhenNothingOwnsTheScreen) {
  openMenu();
  GetParam().before(*this, *menu);
  // The preparation may play clicks of its own, as opening the privacy popup does, so only the
  // difference is compared.
  const long clicksBefore = clicksPlayed();
  const bool exitWasOpen = menu->ExitPopup->activeSelf();

  releaseBackKey();

  // In the ExitPopupOpen case the popup is open before the key is released. It must then stay open
  // and play no further click, which is why the earlier state is part of the expected value.
  EXPECT_EQ(menu->ExitPopup->activeSelf(), GetParam().opensExitPopup || exitWasOpen);
  EXPECT_EQ(clicksPlayed() - clicksBefore, GetParam().opensExitPopup ? 1 : 0);
  if (GetParam().opensExitPopup) {
    EXPECT_TRUE(forUI());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Guards, MainMenuBackKeyTest,
    ::testing::Values(BackKeyCase{"NothingOpen", [](MainMenuTest&, _1MainMenu&) {}, true},
                      BackKeyCase{"PrivacyPopupOpen", [](MainMenuTest&, _1MainMenu& m) { m.PolicyBtnPress(); }, false},
                      BackKeyCase{"ExitPopupOpen", [](MainMenuTest& t, _1MainMenu&) { t.releaseBackKey(); }, false},
                      BackKeyCase{"DuringThePlayWait", [](MainMenuTest&, _1MainMenu& m) { m.PlayBtnPress(); }, false},
                      BackKeyCase{"PolicyNoticeUp", [](MainMenuTest&, _1MainMenu&) { _1MainMenu::isPolicy = true; },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, PopupsCloseAndHandTheScreenBack) {
  openMenu();
  click(menu->PolicyBtn);
  EXPECT_TRUE(menu->PrivacyPopup->activeSelf());
  EXPECT_TRUE(forUI());
  click(menu->PolicyOkBtn);
  EXPECT_FALSE(menu->PrivacyPopup->activeSelf());
  EXPECT_FALSE(forUI());

  releaseBackKey();
  click(menu->NoBtn);
  EXPECT_FALSE(menu->ExitPopup->activeSelf());
  EXPECT_FALSE(forUI());
  releaseBackKey();
  EXPECT_TRUE(menu->ExitPopup->activeSelf()) << "the back key works again once the popup is closed";
  // One click each for the policy button, its OK button, the first back key, the No button and the
  // second back key.
  EXPECT_EQ(clicksPlayed(), 5);
}

TEST_F(MainMenuTest, YesQuitsAndRateOpensTheStorePage) {
  openMenu();
  click(menu->RateNow);
  click(menu->YesBtn);
  // Quitting is recorded as a device call, so the test carries on and can look at the rest.
  EXPECT_EQ(deviceCalls("quit"), 1);
  ASSERT_EQ(deviceCalls("openUrl"), 1);
  // The assertion on the number of openUrl calls makes sure that this search finds one, so the
  // result can be dereferenced.
  const auto url = std::find_if(device.calls().begin(), device.calls().end(),
                                [](const ServiceCall& c) { return c.name == "openUrl"; });
  EXPECT_EQ(url->args, std::vector<std::string>{"market://details?id=com.spruce.game"});
  EXPECT_EQ(reports(), std::vector<std::string>{"Rateus_Pressed"});
}

TEST_F(MainMenuTest, WebsiteButtonsOpenTheBrowser) {
  openMenu();
  menu->VisitWebsite();
  menu->VisitWebsitePolicy();
  EXPECT_EQ(deviceCalls("openUrl"), 2);
  EXPECT_EQ(clicksPlayed(), 2);
}

TEST_F(MainMenuTest, PlayGoesToLevelSelectionThroughTheLoadingScreenAfterSixTenths) {
  // Both statics start at values that Play has to change. Otherwise the checks for 0 and false
  // would pass without it doing anything.
  Loading::Iscounter = 1.f;
  Loading::Icheckbool = true;
  openMenu();
  click(menu->PlayBtn);

  EXPECT_EQ(Loading::Iscounter, 0.f) << "the pass after Play is a plain one";
  EXPECT_FALSE(Loading::Icheckbool);
  EXPECT_TRUE(forUI());
  EXPECT_EQ(effects().back(), "PlayBtn");
  EXPECT_EQ(reports(), std::vector<std::string>{"Play_Pressed"});

  // 0.55 s is just short of the wait and 0.65 s just past it. The input block holds during the
  // wait and is lifted by the time the loading screen is up.
  run(0.55);
  EXPECT_EQ(sceneName(), "MainMenu");
  run(0.1);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(Loading::SceneToLoad, 1);
  EXPECT_EQ(Loading::Loc, "MainMenu");
  EXPECT_FALSE(forUI());
}

TEST_F(MainMenuTest, ExitButtonPulsesForever) {
  openMenu();
  run(0.5);
  EXPECT_NEAR(menu->NoBtn->transform().localScale().x, 0.85f, 0.01f);
  run(0.5);
  EXPECT_NEAR(menu->NoBtn->transform().localScale().x, 1.f, 0.01f);
  // One pulse takes a second: smallest at 0.5 s, full size again at 1 s. After 6.5 s in all the
  // button is halfway through its seventh pulse, so the scale is back near 0.85.
  run(5.5);
  EXPECT_NEAR(menu->NoBtn->transform().localScale().x, 0.85f, 0.01f);
}

struct FirstRunCase {
  const char* name;
  int storedSplash;
  double timeScale;
  double leaveAfter;  // real seconds; 0 stays on the menu
  int splashAfterEightSeconds;
};

void PrintTo(const FirstRunCase& c, std::ostream* out) { *out << c.name; }

class FirstRunTimerTest : public MainMenuTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTimerTest, MarksTheFirstRunAfterSevenRealSecondsOnTheMenu) {
  const FirstRunCase& c = GetParam();
  // Stored before the menu opens, so the menu finds it as the result of earlier runs.
  store->setInt("Splash", c.storedSplash);
  openMenu();
  // Has to follow openMenu(), because the menu's first frame sets the time scale back to 1.
  engine.time().timeScale = c.timeScale;
  if (c.leaveAfter > 0) {
    run(c.leaveAfter);
    engine.scenes().loadScene(1);
  } else {
    run(6.9);
    EXPECT_EQ(pref("Splash"), c.storedSplash) << "not before 7 s";
  }
  // Runs up to 8 s on the engine clock however long the branch above took, so each case is judged
  // at the same moment.
  run(8.0 - engine.time().unscaledTime);
  EXPECT_EQ(pref("Splash"), c.splashAfterEightSeconds);
}

// Leaving after 5 s ends the timer with its scene, so the key stays 0. The paused case still
// reaches 1 because the wait counts real time. The marked case stores 2 rather than 1, so that a
// needless rewrite would show.
INSTANTIATE_TEST_SUITE_P(Splash, FirstRunTimerTest,
                         ::testing::Values(FirstRunCase{"FirstRun", 0, 1.0, 0, 1},
                                           FirstRunCase{"FirstRunWhilePaused", 0, 0.0, 0, 1},
                                           FirstRunCase{"LeftWithinSevenSeconds", 0, 1.0, 5.0, 0},
                                           FirstRunCase{"AlreadyMarked", 2, 1.0, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spruce::test
