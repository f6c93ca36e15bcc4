#include "content/screens/LevelSelectionScreen.h"

#include <string>

#include "content/levels/LevelRoster.h"
#include "content/screens/BackKey.h"
#include "content/screens/Orientation.h"
#include "content/screens/ScreenKit.h"
#include "game/ads/GiveReward.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/interaction/CameraPropertiesCheck.h"
#include "game/interaction/SelectionHandler.h"
#include "game/shell/LevelSelection.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

constexpr Vec2 kButtonSize{300.f, 200.f};
constexpr Vec2 kGridGap{40.f, 24.f};
constexpr int kAvatars = 4;
// Landscape: five columns, three rows. Portrait: three columns, five rows.
constexpr int kColumnsLandscape = 5;
constexpr int kColumnsPortrait = 3;

// Runs `granted` once a rewarded ad has paid out; without an ad manager nothing is offered.
void offerRewardedAd(const char* location, std::function<void()> granted, std::function<void()> refused) {
  if (MobAdsNetwork* ads = shell::adManager()) ads->ShowRewardedAd(std::move(granted), std::move(refused), location);
}

// Where tile `index` sits in a grid of `columns`, hanging from the grid's top centre.
Spot tileSpot(int index, int columns) {
  const int row = index / columns;
  const int column = index % columns;
  const Vec2 offset((column - (columns - 1) * 0.5f) * (kButtonSize.x + kGridGap.x),
                    -row * (kButtonSize.y + kGridGap.y) - kButtonSize.y * 0.5f);
  return {{0.5f, 1.f}, kButtonSize, offset};
}

// Tells the player why a locked tile does not open: the padlock bounces, a
// click sounds and a note says what unlocks it.
void sayLocked(Transform& padlock, Text& note, int index) {
  shell::playEffect(&SoundManager::buttonClick);
  tweens().killTweensOf(padlock);
  padlock.setLocalScale(Vec3(1.f));
  tweens().scaleTo(padlock, 1.25f, 0.12f).loops(2, LoopType::Yoyo);
  note.text = "Level " + std::to_string(index + 1) + " is locked. Finish level " + std::to_string(index) +
              " or watch an ad.";
  note.gameObject().setActive(true);
}

// A level tile: its first child is the highlight, then its number and title
// in dark text (every tile colour is light), then the lock overlay: a dim
// cover with a padlock that takes the taps of a locked level.
Button& createLevelButton(LevelselectioHandlinf& selection, Transform& grid, int index, Text& lockedNote) {
  Button& button = createButton("Level" + std::to_string(index + 1), grid, skin::levelColor(index));
  placeBoth(button.gameObject(), tileSpot(index, kColumnsLandscape), tileSpot(index, kColumnsPortrait));
  button.gameObject().getComponent<Image>()->cornerRadius = 30.f;
  Image& highlight = createImage("Highlight", button.transform(), skin::kAccent);
  highlight.setRaycastTarget(false);
  place(highlight.gameObject(), {0.5f, 0.f}, {kButtonSize.x - 60.f, 18.f}, {0.f, 14.f});
  highlight.cornerRadius = 9.f;
  highlight.gameObject().setActive(false);
  createLabel("Number", button.transform(), std::to_string(index + 1), {0.5f, 0.62f}, {280.f, 110.f}, 90.f).color =
      skin::kTextDark;
  createLabel("Title", button.transform(), levelTitles()[index], {0.5f, 0.2f}, {290.f, 60.f}, 30.f).color =
      skin::kTextDark;
  Image& lock = createImage("Lock", button.transform(), skin::kLocked);
  lock.gameObject().getComponent<RectTransform>()->stretchToParent();
  lock.cornerRadius = 30.f;
  Image& padlock = createImage("Padlock", lock.transform());
  padlock.sprite = skin::padlock();
  padlock.color = skin::kTextDark;
  padlock.setRaycastTarget(false);
  // In the top corner, clear of the dimmed number.
  place(padlock.gameObject(), {0.5f, 0.5f}, {70.f, 70.f}, {105.f, 50.f});
  // The cover keeps its own colour when pressed, and a tap on it stays here.
  Button& blocker = lock.gameObject().addComponent<Button>();
  blocker.transition = Button::Transition::None;
  onClick(blocker, [p = Ref<Image>(&padlock), n = Ref<Text>(&lockedNote), index] {
    if (p && n) sayLocked(p->transform(), *n, index);
  });

  onClick(button, [s = Ref<LevelselectioHandlinf>(&selection), index] {
    if (s) s->LevelButtonsSelection(index);
  });
  selection.LevelButtons.emplace_back(&button.gameObject());
  selection.lockBG.emplace_back(&lock.gameObject());
  return button;
}

void buildUnlockOffer(LevelselectioHandlinf& selection, Transform& canvas) {
  const Ref<LevelselectioHandlinf> s(&selection);
  Button& unlock =
      createLabelledButton("UnlockBtn", canvas, "Unlock next", {0.86f, 0.08f}, {380.f, 110.f}, skin::kAccent);
  unlock.gameObject().getComponentInChildren<Text>()->color = skin::kTextDark;
  Button& next = createLabelledButton("NextBtn", canvas, "Play it", {0.86f, 0.08f}, {380.f, 110.f});
  for (Button* b : {&unlock, &next})
    placeBoth(b->gameObject(), {{1.f, 0.f}, {380.f, 110.f}, {-230.f, 85.f}}, {{0.5f, 0.f}, {420.f, 120.f}, {0.f, 150.f}});
  next.gameObject().setActive(false);
  onClick(next, [s] {
    if (s) s->LevelButtonsSelection(s->value);
  });

  GameObject& offer = createPopup("Rewardedpanel", canvas, "Watch an ad to unlock the next level?", {900.f, 480.f});
  Transform& box = *offer.transform().child(0);
  Button& watch = createLabelledButton("WatchBtn", box, "Watch", {0.3f, 0.2f}, {260.f, 110.f});
  Button& close = createLabelledButton("CloseBtn", box, "Not now", {0.7f, 0.2f}, {260.f, 110.f}, skin::kButtonQuiet);
  placePair(close, watch, 0.2f);
  const Ref<GameObject> shown(&offer);
  onClick(unlock, [shown] {
    if (shown) shown->setActive(true);
  });
  onClick(close, [shown] {
    if (shown) shown->setActive(false);
  });
  onClick(watch, [s] {
    offerRewardedAd(
        "LevelUnlock",
        [s] {
          if (!s) return;
          s->value += 1;
          s->_UnlockLevel();
        },
        [s] {
          if (s) s->Fail();
        });
  });
  selection.UnlockBtn = &unlock.gameObject();
  selection.NextBtn = &next.gameObject();
  selection.Rewardedpanel = &offer;
}

void buildAvatarPanel(LevelselectioHandlinf& selection, Transform& canvas) {
  const Ref<LevelselectioHandlinf> s(&selection);
  Button& open = createLabelledButton("AvatarBtn", canvas, "Avatar", {0.9f, 0.92f}, {260.f, 100.f}, skin::kButtonQuiet);
  // Bottom left, clear of the banner in the top-right corner.
  placeBoth(open.gameObject(), {{0.f, 0.f}, {260.f, 100.f}, {170.f, 85.f}},
            {{0.f, 0.f}, {240.f, 110.f}, {160.f, 150.f}});
  onClick(open, [s] {
    if (s) s->PanelOpen();
  });
  Image& panel = createPanel("AvatarPanel", canvas, {0.5f, 0.5f}, {1200.f, 640.f}, skin::kPanel);
  placeBoth(panel.gameObject(), {{0.5f, 0.5f}, {1200.f, 640.f}}, {{0.5f, 0.5f}, {960.f, 1000.f}});
  panel.cornerRadius = 40.f;
  Text& title = createLabel("Title", panel.transform(), "Pick your cleaner", {0.5f, 0.86f}, {1000.f, 100.f}, 60.f);
  placeBoth(title.gameObject(), {{0.5f, 0.86f}, {1000.f, 100.f}}, {{0.5f, 0.91f}, {880.f, 100.f}});
  for (int i = 0; i < kAvatars; ++i) {
    Button& avatar = createButton("Avatar" + std::to_string(i + 1), panel.transform(), skin::levelColor(i + 7));
    // A row of four in landscape, two by two in portrait.
    placeBoth(avatar.gameObject(), {{0.2f + 0.2f * i, 0.5f}, {180.f, 180.f}},
              {{0.3f + 0.4f * (i % 2), 0.64f - 0.3f * (i / 2)}, {200.f, 200.f}});
    avatar.gameObject().getComponent<Image>()->cornerRadius = 90.f;
    onClick(avatar, [s, i] {
      if (s) s->AvatarSelection(i);
    });
    selection.AllButtons.emplace_back(&avatar.gameObject());
  }
  // The last avatar is a bonus: usable once a rewarded ad has been watched for it.
  GiveReward& reward = panel.gameObject().addComponent<GiveReward>();
  reward.objname = "BonusAvatar";
  reward.btn2 = selection.AllButtons.back();
  Button& offer =
      createLabelledButton("BonusOffer", panel.transform(), "Watch ad", {0.8f, 0.26f}, {240.f, 80.f}, skin::kAccent);
  offer.gameObject().getComponentInChildren<Text>()->color = skin::kTextDark;
  placeBoth(offer.gameObject(), {{0.8f, 0.26f}, {240.f, 80.f}}, {{0.7f, 0.17f}, {240.f, 80.f}});
  reward.btns = &offer.gameObject();
  onClick(offer, [r = Ref<GiveReward>(&reward), s] {
    offerRewardedAd(
        "BonusAvatar",
        [r] {
          if (r) r->GiveRewardFun();
        },
        [s] {
          if (s) s->Fail();
        });
  });
  Button& close = createLabelledButton("CloseBtn", panel.transform(), "Close", {0.5f, 0.1f}, {260.f, 90.f});
  placeBoth(close.gameObject(), {{0.5f, 0.1f}, {260.f, 90.f}}, {{0.5f, 0.07f}, {260.f, 90.f}});
  onClick(close, [s] {
    if (s) s->PanelClose();
  });
  selection.AvatarPanel = &panel.gameObject();
  panel.gameObject().setActive(false);
}

// The camera's size is fitted once per installation and reused at every start.
void addCameraFit(GameObject& camera) {
  CameraPropertiesCheck& check = GameObject::create("CameraCheck").addComponent<CameraPropertiesCheck>();
  check.mainCam = camera.getComponent<Camera>();
  check.leftSide = &GameObject::create("LeftSide");
  check.rightSide = &GameObject::create("RightSide");
}

}  // namespace

void buildLevelSelection(Scene&) {
  GameObject& camera = createMainCamera(Vec3(0.f, 0.f, -10.f), Vec3(0.f));
  camera.getComponent<Camera>()->setOrthographic(true);
  addCameraFit(camera);
  createSoundManager();
  Transform& canvas = createScreenCanvas().transform();
  Text& title = createLabel("Title", canvas, "Pick a level", {0.5f, 0.92f}, {1000.f, 130.f}, 90.f);
  placeBoth(title.gameObject(), {{0.5f, 0.92f}, {1000.f, 130.f}}, {{0.5f, 0.875f}, {1000.f, 130.f}});

  LevelselectioHandlinf& selection = GameObject::create("LevelSelection").addComponent<LevelselectioHandlinf>();
  SelectionHandler& tiles = selection.gameObject().addComponent<SelectionHandler>();
  // Below the title row; the last row clears the buttons along the bottom.
  GameObject& grid = createUiObject("Levels", canvas);
  placeBoth(grid, {{0.5f, 0.5f}, {1800.f, 780.f}}, {{0.5f, 0.47f}, {1000.f, 1100.f}});
  // A strip along the bottom saying why a locked tile stays shut.
  Text& lockedNote = createLabel("LockedNote", canvas, "", {0.5f, 0.f}, {1100.f, 70.f}, 36.f);
  placeBoth(lockedNote.gameObject(), {{0.5f, 0.f}, {1000.f, 70.f}, {0.f, 170.f}},
            {{0.5f, 0.f}, {1000.f, 110.f}, {0.f, 290.f}});
  lockedNote.gameObject().setActive(false);
  for (int i = 0; i < static_cast<int>(levelTitles().size()); ++i)
    tiles.SelectionButtons.emplace_back(&createLevelButton(selection, grid.transform(), i, lockedNote));

  Button& back = createLabelledButton("BackBtn", canvas, "Back", {0.1f, 0.92f}, {240.f, 100.f}, skin::kButtonQuiet);
  placeAt(back.gameObject(), {{0.f, 1.f}, {240.f, 100.f}, {140.f, -80.f}});
  // The button goes straight back; the device's back key goes through the loading screen.
  onClick(back, [s = Ref<LevelselectioHandlinf>(&selection)] {
    if (s) s->BackBtnfun();
  });
  selection.gameObject().addComponent<BackKey>().action = [s = Ref<LevelselectioHandlinf>(&selection)] {
    if (s) s->BackBtn();
  };
  buildUnlockOffer(selection, canvas);
  buildAvatarPanel(selection, canvas);
}

}  // namespace spruce
