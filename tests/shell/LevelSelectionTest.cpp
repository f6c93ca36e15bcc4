/*
 * Builds a small level-selection scene and checks how unlock keys, highlights and picks behave in
 * it. The fixture registers the scene as builder 1, and openSelection() loads it and runs one
 * frame, so a test that needs stored progress must write its keys before that call. hiddenLocks()
 * and highlighted() reduce the active flags of the scene objects to lists of level indices, so one
 * comparison covers all the levels. The picking tests then run timed frames and follow the choice
 * through Loading::SceneToLoad and the static Instance, which can still be read after its scene
 * has ended.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/LevelSelection.h"

namespace spruce::test {
namespace {

constexpr int kLevels = 8;

class LevelSelectionTest : public ShellTest {
 protected:
  LevelSelectionTest() {
    // The lambda runs when scene 1 is loaded, not here. Every load builds fresh objects and points
    // selection at the newest controller, which the test that loads the scene twice relies on.
    builders[1] = [this] {
      makeSoundManager();
      Transform& canvas = createCanvas("Canvas").transform();
      LevelselectioHandlinf& h = GameObject::create("LevelSelection").addComponent<LevelselectioHandlinf>();
      for (int i = 0; i < kLevels; ++i) {
        GameObject& button = createButton("Level" + std::to_string(i + 1), canvas).gameObject();
        // The highlight has to be created before the lock, because highlighted() looks it up as
        // child 0 of the button.
        createUiObject("Highlight", button.transform());
        h.LevelButtons.emplace_back(&button);
        h.lockBG.emplace_back(&createUiObject("Lock", button.transform()));
      }
      h.UnlockBtn = &createUiObject("UnlockBtn", canvas);
      h.NextBtn = &createUiObject("NextBtn", canvas);
      // Starts inactive so that the unlock test can tell that UnlockLevel() switched it on.
      h.NextBtn->setActive(false);
      h.AvatarPanel = &createUiObject("AvatarPanel", canvas);
      h.AvatarPanel->setActive(false);
      selection = &h;
    };
  }

  void openSelection() {
    open(1);
    frames(1);
  }
  // Indices of the levels shown as unlocked, in ascending order. A lock picture that is inactive
  // means the level is open.
  std::vector<int> hiddenLocks() const {
    std::vector<int> out;
    for (int i = 0; i < kLevels; ++i)
      if (!selection->lockBG[i]->activeSelf()) out.push_back(i);
    return out;
  }
  std::vector<int> highlighted() const {
    std::vector<int> out;
    for (int i = 0; i < kLevels; ++i)
      if (selection->LevelButtons[i]->transform().child(0)->gameObject().activeSelf()) out.push_back(i);
    return out;
  }

  // Belongs to the scene that builder 1 made last. Once a test has left that scene it reads the
  // record through Instance instead.
  LevelselectioHandlinf* selection = nullptr;
};

TEST_F(LevelSelectionTest, FreshInstallUnlocksLevelZeroAndHighlightsIt) {
  openSelection();
  // Nothing was stored beforehand, so this 1 was written by opening the screen.
  EXPECT_EQ(pref("lockBG0"), 1);
  EXPECT_EQ(hiddenLocks(), std::vector<int>{0});
  EXPECT_EQ(highlighted(), std::vector<int>{0});
  EXPECT_EQ(LevelselectioHandlinf::Instance.get(), selection);
  EXPECT_EQ(ads->statusOfCustomBanner, BannerStatus::Hide);
}

TEST_F(LevelSelectionTest, HighlightGoesToTheHighestUnlockedLevelEvenWithGapsBelow) {
  store->setInt("lockBG1", 1);
  store->setInt("lockBG5", 1);
  // A stored 2 does not count as unlocked. With keys 1 and 5 set to 1 and level 0 opened by the
  // screen itself, the open levels are 0, 1 and 5, and the highlight lands on 5.
  store->setInt("lockBG3", 2);
  openSelection();
  EXPECT_EQ(hiddenLocks(), (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(highlighted(), std::vector<int>{5});
  EXPECT_EQ(selection->value, 5);
}

TEST_F(LevelSelectionTest, UnlockingWritesTheKeyAndMovesTheHighlight) {
  openSelection();
  selection->UnlockLevel(3);
  EXPECT_EQ(pref("lockBG3"), 1);
  EXPECT_EQ(hiddenLocks(), (std::vector<int>{0, 3}));
  EXPECT_EQ(highlighted(), std::vector<int>{3});
  EXPECT_FALSE(selection->UnlockBtn->activeSelf());
  EXPECT_TRUE(selection->NextBtn->activeSelf());
  EXPECT_EQ(effects(), std::vector<std::string>{"buttonClick"});
}

TEST_F(LevelSelectionTest, UnlockingBeyondTheListWritesTheKeyButHighlightsInsideIt) {
  store->setInt("lockBG2", 1);
  openSelection();
  // Index 20 lies outside the eight levels 0 to 7. The key is written all the same, but the
  // highlight falls back to the highest unlocked level in the list, which is 2.
  selection->UnlockLevel(20);
  EXPECT_EQ(pref("lockBG20"), 1);
  EXPECT_EQ(highlighted(), std::vector<int>{2});
  EXPECT_EQ(selection->value, 2);
}

TEST_F(LevelSelectionTest, RewardedUnlockHidesItsPanelAndRewritesTheHighlightedLevel) {
  openSelection();
  // The builder leaves this panel unset, so the test supplies one before the call that hides it.
  selection->Rewardedpanel = &GameObject::create("Rewardedpanel");
  // _UnlockLevel() takes no argument and works on value, so 4 here leads to the key lockBG4.
  selection->value = 4;
  selection->_UnlockLevel();
  EXPECT_FALSE(selection->Rewardedpanel->activeSelf());
  EXPECT_EQ(pref("lockBG4"), 1);
  EXPECT_EQ(highlighted(), std::vector<int>{4});
}

struct PickCase {
  const char* name;
  int vibration;  // -1: never written
  long vibrations;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes.
void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class LevelPickTest : public LevelSelectionTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(LevelPickTest, PickRecordsTheLevelAndRoutesToGameplayAfterSixTenths) {
  // A case with -1 leaves the key absent, which tests the default rather than a stored 0.
  if (GetParam().vibration >= 0) store->setInt("Vibration", GetParam().vibration);
  openSelection();
  selection->LevelButtonsSelection(4);
  EXPECT_EQ(deviceCalls("vibrate"), GetParam().vibrations);
  EXPECT_EQ(effects(), std::vector<std::string>{"levelselect"});
  EXPECT_EQ(selection->Indexx, 4);
  EXPECT_EQ(selection->Levelselectvalue, 0) << "recorded only when the delayed call runs";

  // The two runs bracket the delay: at 0.55 s the scene is still there, at 0.65 s it has been
  // replaced.
  run(0.55);
  EXPECT_EQ(sceneName(), "LevelSelection");
  run(0.1);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(Loading::SceneToLoad, 2);
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, 4);
}

INSTANTIATE_TEST_SUITE_P(Vibration, LevelPickTest,
                         ::testing::Values(PickCase{"On", 1, 1}, PickCase{"Off", 0, 0}, PickCase{"OtherValue", 2, 0},
                                           PickCase{"NeverSet", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectionTest, TwoQuickPicksPlayTheSecondOnce) {
  openSelection();
  selection->LevelButtonsSelection(2);
  run(0.3);
  // The first pick is due at 0.6 s and this one at 0.9 s. At 0.65 s the first delayed call has
  // already run, yet it records 6, because it uses the latest pick and not the one that started
  // it.
  selection->LevelButtonsSelection(6);
  run(0.35);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, 6);
  run(1.0);
  EXPECT_EQ(sceneName(), "Loading") << "the second delayed call ended with its scene";
}

TEST_F(LevelSelectionTest, TheRecordOutlivesItsSceneUntilANewControllerWakes) {
  openSelection();
  selection->LevelButtonsSelection(3);
  run(0.7);
  ASSERT_EQ(sceneName(), "Loading");
  LevelselectioHandlinf* record = LevelselectioHandlinf::Instance.get();
  EXPECT_TRUE(record->isDestroyed());
  // Writing through the old pointer and reading through Instance shows that the destroyed
  // controller is still the shared record: 3 + 1 gives 4.
  record->Levelselectvalue += 1;
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, 4);

  engine.scenes().loadScene(1);
  frames(1);
  EXPECT_EQ(LevelselectioHandlinf::Instance.get(), selection);
  EXPECT_EQ(selection->Levelselectvalue, 0);
}

TEST_F(LevelSelectionTest, BackButtonsGoHomeThroughTheRouterOrDirectly) {
  openSelection();
  selection->BackBtn();
  frames(1);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(Loading::SceneToLoad, 0);

  engine.scenes().loadScene(1);
  frames(2);
  forUI() = true;
  // The counter is compared again at the end. An unchanged value shows that this way home did not
  // make a pass through the loading screen.
  const float passes = Loading::Iscounter;
  selection->BackBtnfun();
  run(0.45);
  EXPECT_EQ(sceneName(), "LevelSelection");
  run(0.1);
  EXPECT_EQ(sceneName(), "MainMenu");
  EXPECT_TRUE(forUI()) << "a direct load leaves the input block as it was";
  EXPECT_EQ(Loading::Iscounter, passes);
  EXPECT_EQ(effects(), (std::vector<std::string>{"NormalClick", "NormalClick"}));
}

TEST_F(LevelSelectionTest, AvatarPanelOpensAndCloses) {
  openSelection();
  selection->PanelOpen();
  EXPECT_TRUE(selection->AvatarPanel->activeSelf());
  selection->PanelClose();
  EXPECT_FALSE(selection->AvatarPanel->activeSelf());
}

}  // namespace
}  // namespace spruce::test
