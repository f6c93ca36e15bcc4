/*
 * Checks that the splash screen moves on to level selection about nine seconds after it opens,
 * whatever the time scale.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/Splash.h"

namespace spruce::test {
namespace {

class SplashTest : public ShellTest, public ::testing::WithParamInterface<double> {
 protected:
  SplashTest() {
    builders[0] = [] { GameObject::create("Splash").addComponent<Splash>(); };
  }
};

TEST_P(SplashTest, LoadsLevelSelectionDirectlyAfterNineRealSeconds) {
  open(0);
  engine.time().timeScale = GetParam();
  // 8.95 s is 537 frames and 0.1 s is 6 more, so the change must fall between 8.95 and 9.05 s.
  run(8.95);
  EXPECT_EQ(sceneName(), "MainMenu");
  run(0.1);
  EXPECT_EQ(sceneName(), "LevelSelection");
  EXPECT_EQ(engine.time().timeScale, 1.0);
  EXPECT_EQ(Loading::Iscounter, 0.f) << "a direct load is no loading-screen pass";
}

INSTANTIATE_TEST_SUITE_P(TimeScale, SplashTest, ::testing::Values(1.0, 0.0, 2.0));

}  // namespace
}  // namespace spruce::test
