/*
 * Checks how the loading screen is entered, how long it stays and where it leads.
 * Loading::LoadingScene() records a target and requests the loading scene, which appears at the
 * end of the frame. pass() wraps that call and samples the bar, label, notice and ad request each
 * frame until the scene changes. The static Iscounter carries over from pass to pass and decides
 * which of them ask for an interstitial, so tests that need a certain kind set it before routing.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/Loading.h"
#include "platform/tween/TweenSystem.h"

namespace spruce::test {
namespace {

class LoadingTest : public ShellTest {
 protected:
  LoadingTest() {
    builders[3] = [this] {
      loading = &makeLoadingScreen();
      // Copied when the scene is built, so a test has to change the fixture's counterDuration
      // before it routes to the loading screen.
      loading->counterDuration = counterDuration;
    };
  }

  struct Pass {
    double seconds = 0;  // real seconds spent on the loading screen
    float lastFill = 0;  // the bar in the last frame before leaving
    std::string lastLabel;
    bool noticeShown = false;
    bool interstitialAsked = false;
    BannerStatus customBannerAtExit = BannerStatus::Show;
  };

  // Routes to `target` and runs frames until the loading screen has gone.
  Pass pass(int target) {
    // Cleared so that a "Loading" entry left by an earlier pass is not taken for a request made by
    // this one.
    ads->AdLocationInterstitial.clear();
    Loading::LoadingScene(target);
    frames(1);
    EXPECT_EQ(sceneName(), "Loading");
    Pass p;
    const double entered = engine.time().unscaledTime;
    // Measured in unscaled time because some cases run with a time scale of 0. The 20 s limit ends
    // the loop if the screen never leaves. Sampling comes before the frame is run, so the last
    // values kept are those of the final frame on the loading screen.
    while (sceneName() == "Loading" && engine.time().unscaledTime - entered < 20.0) {
      p.lastFill = loading->Bar->fillAmount();
      p.lastLabel = loading->counterText->text;
      p.noticeShown |= loading->Adiscoming->activeSelf();
      p.interstitialAsked |= ads->AdLocationInterstitial == "Loading";
      p.seconds = engine.time().unscaledTime - entered;
      frames(1, frameSeconds);
    }
    // Read after the scene has changed, so it includes what leaving did to the banner.
    p.customBannerAtExit = ads->statusOfCustomBanner;
    return p;
  }

  Ref<Loading> loading;
  float counterDuration = 3.f;
  double frameSeconds = kFrame;
};

TEST_F(LoadingTest, RouterRecordsTheTargetAndLoadsTheLoadingSceneAtTheEndOfTheFrame) {
  open(1);
  Loading::LoadingScene(2);
  EXPECT_EQ(Loading::SceneToLoad, 2);
  EXPECT_TRUE(Loading::LoadingAd);
  EXPECT_EQ(sceneName(), "LevelSelection") << "the load waits for the end of the frame";
  frames(1);
  EXPECT_EQ(sceneName(), "Loading");
}

TEST_F(LoadingTest, EverySecondPassAfterPlayAnnouncesAndAsksForAnInterstitial) {
  open(1);
  std::vector<bool> adPasses;
  for (int i = 0; i < 4; ++i) {
    const Pass p = pass(1);
    EXPECT_EQ(p.noticeShown, p.interstitialAsked) << "pass " << i;
    adPasses.push_back(p.interstitialAsked);
  }
  // The counter is not reset between the four passes, so plain and ad passes alternate, starting
  // with a plain one.
  EXPECT_EQ(adPasses, (std::vector<bool>{false, true, false, true}));
}

TEST_F(LoadingTest, WithoutNetworkTheNoticeStaysHiddenButTheInterstitialIsStillAsked) {
  device.answers.reachability = NetworkReachability::NotReachable;
  // A counter of 1 makes the next pass an ad pass.
  Loading::Iscounter = 1.f;
  open(1);
  const Pass p = pass(1);
  EXPECT_FALSE(p.noticeShown);
  EXPECT_TRUE(p.interstitialAsked);
  EXPECT_NEAR(p.seconds, 6.2, 0.02);
}

struct WayOutCase {
  const char* name;
  double timeScale;
  bool adPass;
  double leavesAfter;
  float barAtExit;
  BannerStatus customBanner;
};

void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.name; }

class LoadingWayOutTest : public LoadingTest, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(LoadingWayOutTest, LeavesByTheBarOrByItsSequenceWhicheverComesFirst) {
  const WayOutCase& c = GetParam();
  Loading::Iscounter = c.adPass ? 1.f : 0.f;
  engine.time().timeScale = c.timeScale;
  open(1);
  const Pass p = pass(2);
  EXPECT_EQ(sceneName(), "Gameplay");
  EXPECT_NEAR(p.seconds, c.leavesAfter, 0.02);
  EXPECT_NEAR(p.lastFill, c.barAtExit, 0.01);
  EXPECT_EQ(p.customBannerAtExit, c.customBanner);
  if (c.timeScale == 0.0) {
    EXPECT_EQ(p.lastLabel, "0 %") << "the label counts scaled time";
  }
}

// The bar follows scaled time and the sequence follows real time. The plain pass leaves by the bar
// at 6.65 s, before its sequence would end at about 6.98 s, and is the one case that exits with
// the banner hidden. An ad pass ends at 6.18 s with the bar at 0.93. With time stopped the bar
// stays at 0 and the sequence alone ends the pass.
INSTANTIATE_TEST_SUITE_P(BothWays, LoadingWayOutTest,
                         ::testing::Values(WayOutCase{"PlainPassByTheBar", 1.0, false, 6.65, 0.9975f,
                                                      BannerStatus::Hide},
                                           WayOutCase{"AdPassBySequence", 1.0, true, 6.18, 0.93f, BannerStatus::Show},
                                           WayOutCase{"PlainPassPaused", 0.0, false, 6.98, 0.f, BannerStatus::Show},
                                           WayOutCase{"AdPassPaused", 0.0, true, 6.18, 0.f, BannerStatus::Show}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, LabelCountsToOneHundredRoundingHalvesToEven) {
  counterDuration = 5.f;
  open(1);
  Loading::LoadingScene(1);
  frames(1);
  std::vector<std::string> labels;
  // Frames of 1/8 s keep the elapsed time exact, so 2.5 % and 7.5 % come out as halves.
  for (int i = 0; i < 41; ++i) {
    frames(1, 0.125);
    labels.push_back(loading->counterText->text);
  }
  // Entry i shows i * 0.125 s out of 5 s, or i * 2.5 %. So 2.5 becomes 2, 7.5 becomes 8 and 12.5
  // becomes 12, each half going to the even neighbour.
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 6),
            (std::vector<std::string>{"0 %", "2 %", "5 %", "8 %", "10 %", "12 %"}));
  EXPECT_EQ(labels[39], "98 %");
  // The closing label is written without the space that the counted ones have.
  EXPECT_EQ(labels[40], "100%");
}

TEST_F(LoadingTest, LeavingClearsTheInputBlockAndStopsEveryTween) {
  open(1);
  GameObject& kept = GameObject::create("Kept");
  engine.markPersistent(kept);
  bool completed = false;
  // Moves one unit a second for 100 s on an object that survives scene changes. It can neither
  // finish nor lose its target during the pass, so if it stops, the tween was killed.
  tweens().moveTo(kept.transform(), Vec3(100.f, 0.f, 0.f), 100.f).ease(Ease::Linear).onComplete([&] {
    completed = true;
  });
  forUI() = true;
  pass(2);
  const float x = kept.transform().position().x;
  EXPECT_GT(x, 0.f);
  EXPECT_FALSE(forUI());
  run(1.0);
  EXPECT_EQ(kept.transform().position().x, x) << "the tween was killed where it stood";
  EXPECT_FALSE(completed);
}

TEST_F(LoadingTest, ATargetThatNamesNoSceneFallsBackToTheMainMenu) {
  open(1);
  pass(7);
  EXPECT_EQ(sceneName(), "MainMenu");
  EXPECT_TRUE(log->contains("the loading screen has no scene 7 to go to: going to the main menu", LogLevel::Error));
}

}  // namespace
}  // namespace spruce::test
