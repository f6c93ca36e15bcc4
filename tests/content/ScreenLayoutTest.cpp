// Every screen, in landscape and in portrait, with each of its popups open:
// nothing a player reads or taps leaves the screen, buttons side by side
// never touch, and the level map keeps every tile in view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace spruce::test {
namespace {

// One screen state to check. The scene is an index into the build list, and a null open leaves the
// scene as it loads.
struct ScreenCase {
  const char* label;
  int scene;
  // Opens what the case looks at (a popup, the completion panel); may be empty.
  std::function<void()> open;
};

struct Orientation {
  const char* name;
  int width, height;
};

// The parameter is a tuple, and GoogleTest prints its parts one by one through these two
// overloads, so a failure names the screen and the orientation.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.label; }
void PrintTo(const Orientation& o, std::ostream* out) { *out << o.name; }

constexpr Orientation kOrientations[] = {{"Landscape", 1280, 720}, {"Portrait", 720, 1280}};

// Shows the hidden object of the active scene called `name`.
void showObject(const char* name) {
  // Walks the scene's own list because GameObject::find does not return hidden objects, as the
  // locked note test below relies on. Only the first object of that name is switched on, and a
  // name that is not found fails the test without stopping it.
  for (const auto& o : Engine::current().scenes().activeScene().objects())
    if (!o->isDestroyed() && o->name() == name) {
      o->setActive(true);
      return;
    }
  ADD_FAILURE() << "no object called " << name;
}

// Every active button and label under the screen's canvases, with where it is drawn.
struct Placed {
  // Points into the active scene without owning anything, so a list of these is good only until
  // that scene is unloaded.
  GameObject* object;
  Rect rect;
};
// With buttons true it returns the buttons, otherwise the labels that have text. An object that is
// both turns up in both lists.
std::vector<Placed> placed(Engine& engine, bool buttons) {
  std::vector<Placed> out;
  for (const auto& o : engine.scenes().activeScene().objects()) {
    // Asks for activity in the hierarchy, so the contents of a closed popup are left out even
    // where the child itself is switched on.
    if (o->isDestroyed() || !o->activeInHierarchy() || !o->getComponentInParent<Canvas>()) continue;
    if (o->name() == "Cover") continue;  // the fade-in's screen-filling cover
    const bool isButton = o->getComponent<Button>() != nullptr;
    const Text* text = o->getComponent<Text>();
    if (buttons ? !isButton : !(text && !text->text.empty())) continue;
    out.push_back({o.get(), o->getComponent<RectTransform>()->screenRect()});
  }
  return out;
}

// The comparisons are strict, so buttons that share an edge do not overlap: one ending at x 100
// and one starting at x 100 pass.
bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

class ScreenLayoutTest : public ContentTest,
                         public ::testing::WithParamInterface<std::tuple<ScreenCase, Orientation>> {};

TEST_P(ScreenLayoutTest, KeepsEverythingOnScreenAndButtonsApart) {
  const auto& [c, orientation] = GetParam();
  // Set before the launch, so the first layout is already made for this orientation.
  Screen::setSize(orientation.width, orientation.height);
  launch();
  frames(1);
  // The launch has already opened scene 0, so the menu cases need no load.
  if (c.scene != 0) {
    engine.scenes().loadScene(c.scene);
    frames(2);
  }
  if (c.open) c.open();
  // Gives a popup that was just opened a frame to be laid out before its rectangles are read.
  frames(1);
  const Rect screen{Vec2(0.f), Vec2(static_cast<float>(orientation.width), static_cast<float>(orientation.height))};
  // Half a pixel of tolerance for rounding: on a 1280 wide screen an edge may lie anywhere from
  // -0.5 to 1280.5.
  const float slack = 0.5f;
  for (bool buttons : {true, false}) {
    for (const Placed& p : placed(engine, buttons)) {
      // Stretched elements such as a popup's shade fill the screen exactly.
      EXPECT_GE(p.rect.min.x, -slack) << p.object->name();
      EXPECT_GE(p.rect.min.y, -slack) << p.object->name();
      EXPECT_LE(p.rect.max().x, screen.size.x + slack) << p.object->name();
      EXPECT_LE(p.rect.max().y, screen.size.y + slack) << p.object->name();
    }
  }
  // Buttons that share a parent are laid out together; none may touch another.
  const std::vector<Placed> buttons = placed(engine, true);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      // A popup's buttons may lie over the buttons of the screen it covers. Those have other
      // parents, so such pairs are skipped.
      if (buttons[i].object->transform().parent() != buttons[j].object->transform().parent()) continue;
      EXPECT_FALSE(overlap(buttons[i].rect, buttons[j].rect))
          << buttons[i].object->name() << " and " << buttons[j].object->name();
    }
}

const ScreenCase kScreens[] = {
    {"MainMenu", 0, nullptr},
    {"PrivacyPopup", 0, [] { showObject("PrivacyPopup"); }},
    {"ExitPopup", 0, [] { showObject("ExitPopup"); }},
    {"SettingsPopup", 0, [] { showObject("SettingPanelPopup"); }},
    {"LevelMap", 1, nullptr},
    {"UnlockOffer", 1, [] { showObject("Rewardedpanel"); }},
    {"AvatarPanel", 1, [] { showObject("AvatarPanel"); }},
    {"Gameplay", 2, nullptr},
    {"CompletionPanel", 2, [] {
       // Both objects are opened together, so their buttons and labels are measured in the same
       // frame.
       showObject("LevelCompletePanel");
       showObject("LoadingAdv");
     }},
    {"Loading", 3, [] { showObject("Adiscoming"); }},
};

// Ten screen states in two orientations make twenty tests.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kOrientations)),
                         [](const auto& info) {
                           // Joins the two names, as in "LevelMapPortrait"; the labels must differ
                           // from each other because GoogleTest refuses duplicate test names.
                           return std::string(std::get<0>(info.param).label) + std::get<1>(info.param).name;
                         });

TEST_F(ContentTest, TheLevelMapRearrangesItsTilesWhenTheScreenTurns) {
  launch();
  engine.scenes().loadScene(1);
  frames(2);
  // Looks the tile up and reads its rectangle anew on each call, so the same lambda serves before
  // and after the turn.
  const auto tileRect = [](int level) {
    return GameObject::find("Level" + std::to_string(level))->getComponent<RectTransform>()->screenRect();
  };
  // Landscape: levels 1 to 5 share the top row.
  EXPECT_NEAR(tileRect(1).center().y, tileRect(5).center().y, 0.5f);
  Screen::setSize(720, 1280);
  frames(1);
  // Portrait: three to a row, all of them on screen.
  EXPECT_NEAR(tileRect(1).center().y, tileRect(3).center().y, 0.5f);
  // Screen y grows upwards, so a smaller value means the fourth tile has started a second row.
  EXPECT_LT(tileRect(4).center().y, tileRect(1).center().y);
  // Three to a row, fifteen tiles need five rows, so the left, right and bottom edges are where a
  // tile could slip out.
  for (int level = 1; level <= 15; ++level) {
    const Rect r = tileRect(level);
    EXPECT_GE(r.min.x, 0.f) << level;
    EXPECT_LE(r.max().x, 720.f) << level;
    EXPECT_GE(r.min.y, 0.f) << level;
  }
}

TEST_F(ContentTest, ALockedTileSaysWhyAndTheNoteNamesTheLevelBeforeIt) {
  launch();
  engine.scenes().loadScene(1);
  frames(2);
  GameObject* note = GameObject::find("LockedNote");
  EXPECT_EQ(note, nullptr) << "hidden until a locked tile is tapped";
  // Input is stamped in unscaled time. The tap comes 0.05 s from now, and running on to 0.3 s
  // leaves time for it to be handled.
  tapAt("Canvas/Levels/Level4/Lock", engine.time().unscaledTime + 0.05);
  runUntil(engine.time().unscaledTime + 0.3);
  // Has to be looked up again, since the first search returned null while the note was hidden.
  note = GameObject::find("LockedNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->getComponent<Text>()->text, "Level 4 is locked. Finish level 3 or watch an ad.");
  EXPECT_EQ(sceneName(), "LevelSelection");
  // The lock lies over the level button and has to take the tap itself; otherwise the selected
  // index would have changed from 0.
  EXPECT_EQ(LevelselectioHandlinf::Instance->Indexx, 0) << "the tap never reached the level button";
}

TEST_F(ContentTest, TheLevelMapsBackButtonGoesStraightHomeAndTheBackKeyThroughTheLoadingScreen) {
  launch();
  engine.scenes().loadScene(1);
  frames(2);
  tapAt("Canvas/BackBtn", engine.time().unscaledTime + 0.05);
  // The tap lands at 0.05 s, so this stops about 0.35 s after it, with the load still waiting. The
  // next run ends about 0.65 s after the tap, past the half second.
  runUntil(engine.time().unscaledTime + 0.4);
  EXPECT_EQ(sceneName(), "LevelSelection") << "half a second to let the click sound";
  runUntil(engine.time().unscaledTime + 0.3);
  EXPECT_EQ(sceneName(), "MainMenu");

  engine.scenes().loadScene(1);
  frames(2);
  // Queues a whole key press, down at 0.05 s and up at 0.1 s, in time order.
  for (KeyState state : {KeyState::Down, KeyState::Up}) {
    InputEvent key;
    key.t = engine.time().unscaledTime + (state == KeyState::Up ? 0.1 : 0.05);
    key.type = InputEventType::Key;
    key.key = Key::Escape;
    key.state = state;
    engine.system<Input>().queue(key);
  }
  runUntil(engine.time().unscaledTime + 0.2);
  // Reached within 0.2 s, so unlike the button the back key does not wait half a second before it
  // leaves.
  EXPECT_EQ(sceneName(), "Loading");
}

}  // namespace
}  // namespace spruce::test
