/*
 * Checks the in-game settings popup: what it applies at start, what opening and closing it does to
 * time, input and sound, and how its toggles and exits behave. The fixture registers the scene as
 * builder 2, and openScene() loads it and runs one frame, so stored settings must be written
 * before that call. A first start and a later start behave differently, and storeSettings()
 * selects the later one. The "Music" key drives the sound manager's channels and the extra
 * sources, while the "Volume" key drives the background music source, so expected values follow
 * that crossing.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "game/shell/SettingPopup.h"
#include "platform/tween/TweenSystem.h"

namespace spruce::test {
namespace {

class SettingPopupTest : public ShellTest {
 protected:
  SettingPopupTest() {
    builders[2] = [this] {
      // Made on the first build and then reused, so loading scene 2 again does not add a second
      // music source. The other pointers are renewed on every build.
      if (!music) music = &makeBackgroundMusic();
      sounds = &makeSoundManager();
      Transform& canvas = createCanvas("Canvas").transform();
      GameObject& holder = GameObject::create("Settings");
      SettingPopup& p = holder.addComponent<SettingPopup>();
      GameObject& panel = createUiObject("SettingPanelPopup", canvas);
      // Only the panel is hidden. The popup component sits on a separate holder that stays active,
      // so it can run its start code and react to the open button.
      panel.setActive(false);
      p.SettingPanelPopup = &panel;
      p.SettingOpenButton = &createButton("Settingbtn", canvas);
      p.SettingCloseButton = &createButton("Close", canvas);
      p.HomeButton = &createButton("Home", panel.transform());
      p.MusicButton = &createButton("Music", panel.transform());
      p.VolumeButton = &createButton("Volume", panel.transform());
      p.VibrationButton = &createButton("Vibration", panel.transform());
      // Six separate sprites that look the same. The tests compare pointers, so each picture can
      // still be told apart.
      for (auto* sprite : {&p.MusicOn, &p.MusicOff, &p.VolumeOn, &p.VolumeOff, &p.VibrationOn, &p.VibrationOff})
        *sprite = Sprite::plain(Vec4(1.f));
      for (const char* name : {"Radio", "Fountain"}) {
        GameObject& extra = GameObject::create(name);
        extra.addComponent<AudioSource>().setPlayOnAwake(false);
        p.ExtraSounds.emplace_back(&extra);
      }
      popup = &p;
    };
  }

  void openScene() {
    open(2);
    frames(1);
  }
  void storeSettings(int musicOn, int volumeOn, int vibrationOn) {
    // Marks the game as started before. Without it the popup takes its first-start path, which
    // leaves the extra sources silent and the button pictures untouched.
    store->setInt("IsFirstTime", 1);
    store->setInt("Music", musicOn);
    store->setInt("Volume", volumeOn);
    store->setInt("Vibration", vibrationOn);
  }
  // The one-shot effect channel comes first and the three loop channels follow. Expected lists
  // such as 1, 0, 0, 0 depend on this order.
  std::vector<float> channelVolumes() {
    return {sounds->effectSource->volume(), sounds->loopSourc->volume(), sounds->loopSource1->volume(),
            sounds->loopSource2->volume()};
  }
  std::vector<float> extraVolumes() {
    std::vector<float> out;
    for (const Ref<GameObject>& extra : popup->ExtraSounds) out.push_back(extra->getComponent<AudioSource>()->volume());
    return out;
  }
  // Returns a reference to the pointer held by the button's image, so use it while that button
  // still exists. It is null until the popup has chosen a picture.
  const std::shared_ptr<Sprite>& picture(const Ref<Button>& button) {
    return button->gameObject().getComponent<Image>()->sprite;
  }

  AudioSource* music = nullptr;
  SoundManager* sounds = nullptr;
  SettingPopup* popup = nullptr;
};

TEST_F(SettingPopupTest, FirstStartGivesEverySettingItsFirstValue) {
  openScene();
  for (const char* key : {"IsFirstTime", "Music", "Volume", "Vibration"}) EXPECT_EQ(pref(key), 1) << key;
  EXPECT_EQ(channelVolumes(), (std::vector<float>{1.f, 1.f, 1.f, 1.f}));
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_EQ(extraVolumes(), (std::vector<float>{0.f, 0.f})) << "silent until the next start";
  EXPECT_EQ(picture(popup->MusicButton), nullptr) << "pictures stay as the scene has them";
  EXPECT_FALSE(popup->SettingCloseButton->gameObject().activeSelf());

  // The first load stored IsFirstTime as 1, so this one takes the later-start path, turning the
  // extra sources up and choosing the pictures.
  engine.scenes().loadScene(2);
  frames(2);
  EXPECT_EQ(extraVolumes(), (std::vector<float>{1.f, 1.f}));
  EXPECT_EQ(picture(popup->MusicButton), popup->MusicOn);
}

struct StoredCase {
  const char* name;
  int music, volume, vibration;
};

void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class StoredSettingsTest : public SettingPopupTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingsTest, LaterStartsFollowTheStoredSettings) {
  const StoredCase& c = GetParam();
  storeSettings(c.music, c.volume, c.vibration);
  openScene();
  // The "Music" setting decides the four channels and the extra sources. The background music
  // below depends on "Volume" instead.
  const float effects = c.music == 1 ? 1.f : 0.f;
  EXPECT_EQ(channelVolumes(), std::vector<float>(4, effects));
  EXPECT_EQ(extraVolumes(), std::vector<float>(2, effects));
  EXPECT_FLOAT_EQ(music->volume(), c.volume == 1 ? 0.8f : 0.f);
  EXPECT_EQ(picture(popup->MusicButton), c.music == 1 ? popup->MusicOn : popup->MusicOff);
  EXPECT_EQ(picture(popup->VolumeButton), c.volume == 1 ? popup->VolumeOn : popup->VolumeOff);
  EXPECT_EQ(picture(popup->VibrationButton), c.vibration == 1 ? popup->VibrationOn : popup->VibrationOff);
}

// The two mixed cases set Music and Volume to opposite values, so mixing up the two keys would
// fail there even though the all-on and all-off cases would pass.
INSTANTIATE_TEST_SUITE_P(Settings, StoredSettingsTest,
                         ::testing::Values(StoredCase{"AllOn", 1, 1, 1}, StoredCase{"AllOff", 0, 0, 0},
                                           StoredCase{"EffectsOnly", 1, 0, 0}, StoredCase{"MusicOnly", 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingPopupTest, OpeningPausesBlocksInputAndMutesOnlyTheLoops) {
  storeSettings(1, 1, 1);
  openScene();
  popup->SettingOpenButton->onClick().invoke();
  EXPECT_EQ(engine.time().timeScale, 0.0);
  EXPECT_TRUE(forUI());
  // Opening silences the three loops. The effect channel keeps its volume, and so does the
  // background music.
  EXPECT_EQ(channelVolumes(), (std::vector<float>{1.f, 0.f, 0.f, 0.f}));
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_TRUE(popup->SettingPanelPopup->activeSelf());
  EXPECT_TRUE(popup->SettingCloseButton->gameObject().activeSelf());
  EXPECT_TRUE(GameManager::Instance()->isCheckFor);
  EXPECT_TRUE(GameManager::Instance()->IsTucHDisable);
  EXPECT_EQ(effects(), std::vector<std::string>{"NormalClick"});
}

TEST_F(SettingPopupTest, WhileOpenScaledTimeStandsStill) {
  openScene();
  GameObject& tool = GameObject::create("Tool");
  // The tween lasts 1 s and the popup stays open for 2 s, so it would have finished if scaled time
  // had moved at all.
  tweens().moveTo(tool.transform(), Vec3(10.f, 0.f, 0.f), 1.f);
  popup->settingPanelOpen();
  run(2.0);
  EXPECT_EQ(tool.transform().position(), Vec3(0.f));
}

class ClosePopupTest : public SettingPopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClosePopupTest, ClosingRestoresTheLoopsAndLiftsTheBlockAfterTwoTenthsOfRealTime) {
  storeSettings(GetParam(), 1, 1);
  openScene();
  popup->settingPanelOpen();
  run(1.0);
  popup->SettingCloseButton->onClick().invoke();

  // Closing returns the loops to what the stored setting allows, not simply to full volume. With
  // Music at 0 all four channels stay at 0.
  const float loops = GetParam() == 1 ? 1.f : 0.f;
  EXPECT_EQ(channelVolumes(), (std::vector<float>{loops, loops, loops, loops}));
  EXPECT_EQ(engine.time().timeScale, 1.0);
  EXPECT_FALSE(popup->SettingPanelPopup->activeSelf());
  EXPECT_FALSE(popup->SettingCloseButton->gameObject().activeSelf());
  EXPECT_FALSE(GameManager::Instance()->isCheckFor);
  EXPECT_FALSE(GameManager::Instance()->IsTucHDisable);
  EXPECT_TRUE(forUI()) << "the closing tap must not reach the level";
  run(0.15);
  EXPECT_TRUE(forUI());
  // Time is stopped halfway through the wait. The block is still there at 0.15 s and gone at 0.25
  // s, which a wait in scaled time could not manage.
  engine.time().timeScale = 0.0;
  run(0.1);
  EXPECT_FALSE(forUI()) << "the unblock waits real seconds";
}

INSTANTIATE_TEST_SUITE_P(Music, ClosePopupTest, ::testing::Values(0, 1));

struct ToggleCase {
  const char* name;
  const char* key;
  int before;
  // The cases are written before any popup exists, so they name members of the class. The test
  // binds them to the current popup with the ->* operator.
  Ref<Button> SettingPopup::*button;
  std::shared_ptr<Sprite> SettingPopup::*pictureAfter;
  float effectsAfter;  // the four channels and the extra sources
  float musicAfter;    // the "BgSound" source
  // Expected number of vibrate calls caused by the click. Of the six cases, only switching
  // vibration on gives one.
  long vibrations;
};

void PrintTo(const ToggleCase& c, std::ostream* out) { *out << c.name; }

class ToggleTest : public SettingPopupTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, EachToggleFlipsItsKeyAndWhatItControls) {
  const ToggleCase& c = GetParam();
  storeSettings(1, 1, 1);
  // Overrides one of the three settings that were just stored as on, so each case differs from
  // all-on in its own key at most.
  store->setInt(c.key, c.before);
  openScene();
  // Drops what the scene's start may have recorded, so that the counts below belong to the click
  // alone.
  device.clearCalls();
  mixer().clearCalls();
  (popup->*c.button)->onClick().invoke();
  EXPECT_EQ(pref(c.key), c.before == 1 ? 0 : 1);
  EXPECT_EQ(picture(popup->*c.button), popup->*c.pictureAfter);
  EXPECT_EQ(channelVolumes(), std::vector<float>(4, c.effectsAfter));
  EXPECT_EQ(extraVolumes(), std::vector<float>(2, c.effectsAfter));
  EXPECT_FLOAT_EQ(music->volume(), c.musicAfter);
  EXPECT_EQ(deviceCalls("vibrate"), c.vibrations);
  EXPECT_EQ(effects(), std::vector<std::string>{"NormalClick"});
}

// Every case starts from the other two settings on.
INSTANTIATE_TEST_SUITE_P(
    Toggles, ToggleTest,
    ::testing::Values(
        ToggleCase{"MusicOff", "Music", 1, &SettingPopup::MusicButton, &SettingPopup::MusicOff, 0.f, 0.8f, 0},
        ToggleCase{"MusicOn", "Music", 0, &SettingPopup::MusicButton, &SettingPopup::MusicOn, 1.f, 0.8f, 0},
        ToggleCase{"VolumeOff", "Volume", 1, &SettingPopup::VolumeButton, &SettingPopup::VolumeOff, 1.f, 0.f, 0},
        ToggleCase{"VolumeOn", "Volume", 0, &SettingPopup::VolumeButton, &SettingPopup::VolumeOn, 1.f, 0.8f, 0},
        ToggleCase{"VibrationOff", "Vibration", 1, &SettingPopup::VibrationButton, &SettingPopup::VibrationOff, 1.f,
                   0.8f, 0},
        ToggleCase{"VibrationOn", "Vibration", 0, &SettingPopup::VibrationButton, &SettingPopup::VibrationOn, 1.f, 0.8f,
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingPopupTest, SwitchingMusicBackOnAlwaysGivesEightTenths) {
  storeSettings(1, 0, 1);
  openScene();
  // A different level is planted here to show that it is not restored: switching on writes 0.8 to
  // both the source and MusicValue.
  GameManager::Instance()->MusicValue = 0.3f;
  popup->VolumeBtn();
  EXPECT_FLOAT_EQ(music->volume(), 0.8f);
  EXPECT_FLOAT_EQ(GameManager::Instance()->MusicValue, 0.8f);
  EXPECT_TRUE(log->contains("0.8  music", LogLevel::Info));
}

TEST_F(SettingPopupTest, HomeFromTheOpenPopupRunsItsDelayAndGoesThroughTheLoadingScreen) {
  openScene();
  GameObject& kept = GameObject::create("Kept");
  engine.markPersistent(kept);
  popup->settingPanelOpen();
  popup->HomeButton->onClick().invoke();
  EXPECT_EQ(engine.time().timeScale, 1.0);
  EXPECT_FALSE(forUI());
  // Started after Home was pressed, on an object that survives the scene change. At one unit a
  // second for 10 s it is still far from its end when the home step kills it.
  tweens().moveTo(kept.transform(), Vec3(10.f, 0.f, 0.f), 10.f).ease(Ease::Linear);
  // The two runs bracket the delay: the scene is unchanged at 0.2 s and replaced at 0.3 s. Home
  // has already set the time scale from 0 back to 1.
  run(0.2);
  EXPECT_EQ(sceneName(), "Gameplay");
  run(0.1);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(Loading::SceneToLoad, 0);
  EXPECT_TRUE(Loading::Icheckbool);
  const Vec3 stopped = kept.transform().position();
  // A living tween would move the object another half unit in this time.
  run(0.5);
  EXPECT_EQ(kept.transform().position(), stopped) << "the home step killed every tween";
}

TEST_F(SettingPopupTest, EnablingThePopupLiftsTheBlockAndRestoresTime) {
  openScene();
  forUI() = true;
  engine.time().timeScale = 0.0;
  // Switching the object off and on again triggers the popup's enable step, which has to undo the
  // block and the stopped time set just before.
  popup->gameObject().setActive(false);
  popup->gameObject().setActive(true);
  EXPECT_FALSE(forUI());
  EXPECT_EQ(engine.time().timeScale, 1.0);
}

TEST_F(SettingPopupTest, BackGoesStraightToLevelSelection) {
  openScene();
  forUI() = true;
  // An unchanged counter at the end shows that this route did not make a pass through the loading
  // screen.
  const float passes = Loading::Iscounter;
  popup->BackBtnPress();
  frames(1);
  EXPECT_EQ(sceneName(), "LevelSelection");
  EXPECT_FALSE(forUI());
  EXPECT_EQ(Loading::Iscounter, passes);
}

TEST_F(SettingPopupTest, WithoutASoundManagerOrMusicItLogsAndGoesOn) {
  // Replaces the full scene before it is loaded. The popup gets no buttons, panel, pictures or
  // sound objects, and each call below has to return normally with those references unset. The
  // fixture's sounds and music pointers stay null here, so the volume helpers cannot be used.
  builders[2] = [this] {
    GameObject& holder = GameObject::create("Settings");
    popup = &holder.addComponent<SettingPopup>();
  };
  openScene();
  popup->settingPanelOpen();
  popup->MusicBtn();
  popup->VolumeBtn();
  popup->settingPanelClose();
  EXPECT_TRUE(log->contains("no sound manager is running: the call to it is skipped", LogLevel::Warning));
  EXPECT_TRUE(log->contains("no \"BgSound\" audio source: the music volume is not set", LogLevel::Warning));
}

}  // namespace
}  // namespace spruce::test
