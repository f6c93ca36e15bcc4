/*
 * Plays three small ad components frame by frame and checks what they show, store and log. The
 * countdown tests count frames, sixty to a second, to pin down when a timer's panel opens and
 * closes. The reward tests go through the preference store, before or after the component starts.
 * The banner tests switch a holder object on and off and read the outcome from the ad manager,
 * which must exist first.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/CountdownTimer.h"
#include "game/ads/CustomBannern.h"
#include "game/ads/GiveReward.h"
#include "game_ads/GameAdsFixture.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

constexpr const char* kDebugId = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";

class CountdownTimerTest : public GameAdsTest {
 protected:
  // Builds everything in one scope, so the timer's fields are in place before it wakes. The panel
  // starts closed, so an open panel proves that the timer acted.
  CountdownTimer& makeCountdown(float interval = 60.f, int value = 3) {
    Engine::BuildScope scope;
    auto& object = GameObject::create("Countdown");
    panel = &GameObject::create("AdPanel", &object.transform());
    panel->setActive(false);
    label = &GameObject::create("Label", &object.transform()).addComponent<Text>();
    auto& timer = object.addComponent<CountdownTimer>();
    timer.ShowingAdPanel = panel;
    timer.countdownText = label;
    timer.intervalTime = interval;
    timer.countdownValue = value;
    return timer;
  }
  void SetUp() override { device.answers.uuids = {kDebugId}; }

  GameObject* panel = nullptr;
  Text* label = nullptr;
};

TEST_F(CountdownTimerTest, CountsDownFromThreeAFull57SecondsInThenLogsADebugId) {
  makeCountdown();
  // The wait is the interval less three seconds: 60 - 3 = 57 s, or 3420 frames after the first.
  // This stops one frame short of the opening.
  frames(1 + 57 * 60 - 1);
  EXPECT_FALSE(panel->activeSelf());
  frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(label->text, "Showing AD: 3");
  // Each number stays for 60 frames and zero counts too, so a start value of 3 keeps the panel
  // open for four seconds.
  for (const char* shown : {"Showing AD: 2", "Showing AD: 1", "Showing AD: 0"}) {
    frames(60);
    EXPECT_EQ(label->text, shown);
  }
  EXPECT_FALSE(log->contains("-1"));
  frames(60);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(log->contains("-1", LogLevel::Info));
  EXPECT_TRUE(log->contains(std::string("Debug ID: ") + kDebugId, LogLevel::Info));
  // The next cycle begins 57 s after this one ended: 61 s in all.
  frames(57 * 60 - 1);
  EXPECT_FALSE(panel->activeSelf());
  frames(1);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(CountdownTimerTest, AZeroCountdownShowsZeroForASecond) {
  // Three seconds come off the interval whatever the start value, so 3 - 3 leaves no wait and the
  // panel opens in the second frame.
  makeCountdown(3.f, 0);
  frames(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(label->text, "Showing AD: 0");
  frames(59);
  EXPECT_TRUE(panel->activeSelf());
  frames(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(log->contains("-1", LogLevel::Info));
}

TEST_F(CountdownTimerTest, AThreeSecondIntervalStartsTheNextCountdownRightAfterTheLast) {
  makeCountdown(3.f, 1);
  // The panel opens in frame 2, then shows 1 and 0 for 60 frames each and closes in frame 122.
  frames(2 + 120);
  EXPECT_FALSE(panel->activeSelf()) << "the first cycle has just ended";
  frames(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(label->text, "Showing AD: 1");
}

TEST_F(CountdownTimerTest, ANegativeCountdownShowsNoNumberAndClosesAtOnce) {
  makeCountdown(3.f, -2);
  label->text = "unchanged";
  bool opened = false;
  frames(1);
  // With no wait left, a cycle could open the panel in any frame, so it is sampled after each one.
  for (int i = 0; i < 3; ++i) {
    frames(1);
    opened = opened || panel->activeSelf();
  }
  EXPECT_FALSE(opened) << "opened and closed within the same frame";
  EXPECT_EQ(label->text, "unchanged");
  EXPECT_TRUE(log->contains("-2", LogLevel::Info));
  EXPECT_TRUE(log->contains(std::string("Debug ID: ") + kDebugId, LogLevel::Info));
}

TEST_F(CountdownTimerTest, OneCountdownForTheWholeRun) {
  engine.scenes().setBuildList({{"Menu", nullptr}, {"Levels", nullptr}});
  CountdownTimer& first = makeCountdown(4.f, 0);
  frames(1);
  const Ref<CountdownTimer> second(&makeCountdown(4.f, 0));
  frames(1);
  EXPECT_FALSE(second) << "destroyed";
  engine.scenes().loadScene(1);
  // The first cycle ends 2 s after the first frame; the next one 2 s later.
  frames(148);
  EXPECT_FALSE(first.isDestroyed());
  // The wait is 4 - 3 = 1 s and zero shows for another. After 150 frames the first cycle has ended
  // (frame 121) and the next (frame 241) has not, so a single line also rules out a second running
  // timer.
  EXPECT_EQ(countLines(std::string("Debug ID: ") + kDebugId), 1);
}

class GiveRewardTest : public GameAdsTest {
 protected:
  GiveReward& makeReward() {
    Engine::BuildScope scope;
    Canvas& canvas = createCanvas("Canvas");
    offer = &createUiObject("Offer", canvas.transform());
    button = &createButton("Skin", canvas.transform());
    auto& reward = GameObject::create("RewardSwitch").addComponent<GiveReward>();
    reward.objname = "GoldenBrush";
    reward.btns = offer;
    reward.btn2 = &button->gameObject();
    return reward;
  }

  GameObject* offer = nullptr;
  Button* button = nullptr;
};

TEST_F(GiveRewardTest, ARewardFromAnEarlierRunIsThereFromTheFirstFrame) {
  prefs.setInt("GoldenBrushunlock", 1);
  makeReward();
  frames(1);
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_TRUE(button->interactable());
}

TEST_F(GiveRewardTest, GrantingStoresTheRewardAndUnlocksTheButton) {
  GiveReward& reward = makeReward();
  frames(1);
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_FALSE(button->interactable());
  reward.GiveRewardFun();
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_TRUE(button->interactable());
  prefs.flush();
  // Reads through a second store opened on the same file, so the value must have reached the disk
  // and not just the first store's memory.
  EXPECT_EQ(PreferenceStore(prefs.file()).getInt("GoldenBrushunlock"), 1);
}

TEST_F(GiveRewardTest, OnlyTheValueOneCountsAsGranted) {
  prefs.setInt("GoldenBrushunlock", 2);
  makeReward();
  frames(1);
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_FALSE(button->interactable());
}

class CustomBannernTest : public GameAdsTest {
 protected:
  MobAdsNetwork& manager() {
    // Replaces the acceptance set by the fixture's constructor, before the manager is built and
    // runs its first frame.
    config().consent.answer = ads::ConsentAnswer::Decline;
    MobAdsNetwork& m = makeManager();
    frames(1);
    return m;
  }
};

TEST_F(CustomBannernTest, ShowsTheCustomBannerWhileEnabledAndHidesItWhenDisabled) {
  MobAdsNetwork& m = manager();
  GameObject& holder = GameObject::create("ShopPanel");
  holder.addComponent<CustomBannern>();
  ASSERT_TRUE(m.customBannerView);
  EXPECT_EQ(m.statusOfCustomBanner, BannerStatus::Show);
  frames(60);
  EXPECT_TRUE(m.customBannerView->creative()->visible());
  holder.setActive(false);
  EXPECT_EQ(m.statusOfCustomBanner, BannerStatus::Hide);
  EXPECT_FALSE(m.customBannerView->creative()->visible());
}

TEST_F(CustomBannernTest, DisablingHidesEvenWithTheSwitchOff) {
  MobAdsNetwork& m = manager();
  GameObject& holder = GameObject::create("ShopPanel");
  holder.addComponent<CustomBannern>();
  frames(60);
  // The switch goes off while the banner is up. Hiding ignores it, but the show request on
  // re-enabling is refused.
  switches->CustomBannerHandler = "false";
  holder.setActive(false);
  EXPECT_EQ(m.statusOfCustomBanner, BannerStatus::Hide);
  EXPECT_FALSE(m.customBannerView->creative()->visible());
  holder.setActive(true);
  EXPECT_EQ(m.statusOfCustomBanner, BannerStatus::Hide) << "the switch keeps it off";
}

}  // namespace
}  // namespace spruce::test
