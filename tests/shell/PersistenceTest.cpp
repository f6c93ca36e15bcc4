// What the shell stores must be there when the game starts again: a restart
// is a fresh process, so class-wide state starts over and a new preference
// store reads the same file.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/SettingPopup.h"

namespace spruce::test {
namespace {

constexpr int kLevels = 3;

class PersistenceTest : public ShellTest {
 protected:
  PersistenceTest() {
    builders[1] = [this] {
      Transform& canvas = createCanvas("Canvas").transform();
      selection = &GameObject::create("LevelSelection").addComponent<LevelselectioHandlinf>();
      for (int i = 0; i < kLevels; ++i) {
        GameObject& button = createButton("Level" + std::to_string(i + 1), canvas).gameObject();
        createUiObject("Highlight", button.transform());
        selection->LevelButtons.emplace_back(&button);
        selection->lockBG.emplace_back(&createUiObject("Lock", button.transform()));
      }
    };
    builders[2] = [this] {
      if (!GameObject::find("BgSound")) makeBackgroundMusic();
      sounds = &makeSoundManager();
      gameplay = &GameObject::create("GamePlay").addComponent<GamePlayHandler>();
      for (int i = 0; i < kLevels; ++i) {
        GameObject& root = GameObject::create("Level" + std::to_string(i + 1));
        root.setActive(false);
        gameplay->Levels.emplace_back(&root);
      }
      popup = &GameObject::create("Settings").addComponent<SettingPopup>();
    };
  }

  // Picks `level` on the level-selection screen and plays it to its completion.
  void completeLevel(int level) {
    open(1);
    frames(1);
    selection->LevelButtonsSelection(level);
    framesUntil([&] { return sceneName() == "Gameplay"; });
    frames(1);
    gameplay->ShowLevelComplete();
    run(4.5);
  }

  void restartTheGame() {
    engine.scenes().loadScene(0);
    frames(1);
    store.reset();  // a quitting game writes its last saves before the next one starts
    store = std::make_unique<PreferenceStore>(dir.path() / PreferenceStore::fileName);
    setPreferences(store.get());
    *GameManager::Instance() = GameManager{};
    Loading::Iscounter = 0.f;
    LevelselectioHandlinf::Instance.reset();
    GamePlayHandler::Instance.reset();
  }

  LevelselectioHandlinf* selection = nullptr;
  GamePlayHandler* gameplay = nullptr;
  SettingPopup* popup = nullptr;
  SoundManager* sounds = nullptr;
};

TEST_F(PersistenceTest, ProgressUnlocksAndSettingsSurviveARestart) {
  frames(1);
  completeLevel(0);
  popup->MusicBtn();
  ASSERT_EQ(pref("Music"), 0);

  restartTheGame();
  EXPECT_EQ(pref("L"), 1);
  open(1);
  frames(1);
  EXPECT_FALSE(selection->lockBG[1]->activeSelf()) << "level 1 was unlocked before the restart";
  EXPECT_TRUE(selection->lockBG[2]->activeSelf());
  EXPECT_TRUE(selection->LevelButtons[1]->transform().child(0)->gameObject().activeSelf());

  completeLevel(1);
  EXPECT_EQ(sounds->effectSource->volume(), 0.f) << "the settings popup read the stored music setting";
  EXPECT_EQ(pref("IsFirstTime"), 1);
  EXPECT_EQ(pref("L"), 2);
  EXPECT_EQ(pref("lockBG2"), 1);
  EXPECT_EQ(reports(),
            (std::vector<std::string>{"Level Started 1", "Level Completed 2", "Level Started 2", "Level Completed 3"}));
}

}  // namespace
}  // namespace spruce::test
