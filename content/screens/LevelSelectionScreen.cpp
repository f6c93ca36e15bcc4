#include "content/screens/LevelSelectionScreen.h"

#include <string>

#include "content/levels/LevelRoster.h"
#include "content/screens/ScreenKit.h"
#include "game/ads/GiveReward.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/shell/LevelSelection.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

constexpr int kColumns = 5;
constexpr Vec2 kButtonSize{300.f, 200.f};
constexpr Vec2 kGridGap{40.f, 24.f};
constexpr int kAvatars = 4;

// Runs `granted` once a rewarded ad has paid out; without an ad manager nothing is offered.
void offerRewardedAd(const char* location, std::function<void()> granted, std::function<void()> refused) {
  if (MobAdsNetwork* ads = shell::adManager()) ads->ShowRewardedAd(std::move(granted), std::move(refused), location);
}

// A level button: its first child is the highlight, then its number and
// title, then the lock overlay, which takes the taps of a locked level.
Button& createLevelButton(LevelselectioHandlinf& selection, Transform& grid, int index) {
  const int row = index / kColumns;
  const int column = index % kColumns;
  const Vec2 offset((column - (kColumns - 1) * 0.5f) * (kButtonSize.x + kGridGap.x),
                    -row * (kButtonSize.y + kGridGap.y));
  Button& button = createButton("Level" + std::to_string(index + 1), grid, skin::levelColor(index));
  place(button.gameObject(), {0.5f, 1.f}, kButtonSize, offset);
  button.gameObject().getComponent<Image>()->cornerRadius = 30.f;
  Image& highlight = createImage("Highlight", button.transform(), skin::kAccent);
  highlight.raycastTarget = false;
  place(highlight.gameObject(), {0.5f, 0.f}, {kButtonSize.x - 60.f, 18.f}, {0.f, 14.f});
  highlight.cornerRadius = 9.f;
  highlight.gameObject().setActive(false);
  createLabel("Number", button.transform(), std::to_string(index + 1), {0.5f, 0.62f}, {280.f, 110.f}, 90.f);
  createLabel("Title", button.transform(), levelTitles()[index], {0.5f, 0.2f}, {290.f, 60.f}, 30.f);
  Image& lock = createImage("Lock", button.transform(), skin::kLocked);
  lock.gameObject().getComponent<RectTransform>()->stretchToParent();
  lock.cornerRadius = 30.f;
  // A button that never clicks: a tap on a locked level stops here. It keeps
  // the overlay's own colour; a disabled tint would halve its shade.
  Button& blocker = lock.gameObject().addComponent<Button>();
  blocker.transition = Button::Transition::None;
  blocker.setInteractable(false);
  createLabel("Padlock", lock.transform(), "Locked", {0.5f, 0.5f}, {280.f, 80.f}, 44.f);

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
  Button& next = createLabelledButton("NextBtn", canvas, "Play it", {0.86f, 0.08f}, {380.f, 110.f});
  next.gameObject().setActive(false);
  onClick(next, [s] {
    if (s) s->LevelButtonsSelection(s->value);
  });

  Image& panel = createPanel("Rewardedpanel", canvas, {0.5f, 0.5f}, {900.f, 480.f}, skin::kPanel);
  panel.cornerRadius = 40.f;
  createLabel("Message", panel.transform(), "Watch an ad to unlock the next level?", {0.5f, 0.7f}, {820.f, 160.f});
  Button& watch = createLabelledButton("WatchBtn", panel.transform(), "Watch", {0.3f, 0.2f}, {260.f, 110.f});
  Button& close =
      createLabelledButton("CloseBtn", panel.transform(), "Not now", {0.7f, 0.2f}, {260.f, 110.f}, skin::kButtonQuiet);
  panel.gameObject().setActive(false);
  const Ref<GameObject> offer(&panel.gameObject());
  onClick(unlock, [offer] {
    if (offer) offer->setActive(true);
  });
  onClick(close, [offer] {
    if (offer) offer->setActive(false);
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
  selection.Rewardedpanel = &panel.gameObject();
}

void buildAvatarPanel(LevelselectioHandlinf& selection, Transform& canvas) {
  const Ref<LevelselectioHandlinf> s(&selection);
  Button& open = createLabelledButton("AvatarBtn", canvas, "Avatar", {0.9f, 0.92f}, {260.f, 100.f}, skin::kButtonQuiet);
  onClick(open, [s] {
    if (s) s->PanelOpen();
  });
  Image& panel = createPanel("AvatarPanel", canvas, {0.5f, 0.5f}, {1200.f, 640.f}, skin::kPanel);
  panel.cornerRadius = 40.f;
  createLabel("Title", panel.transform(), "Pick your cleaner", {0.5f, 0.86f}, {1000.f, 100.f}, 60.f);
  for (int i = 0; i < kAvatars; ++i) {
    Button& avatar = createButton("Avatar" + std::to_string(i + 1), panel.transform(), skin::levelColor(i + 7));
    place(avatar.gameObject(), {0.2f + 0.2f * i, 0.5f}, {180.f, 180.f});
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
  onClick(close, [s] {
    if (s) s->PanelClose();
  });
  selection.AvatarPanel = &panel.gameObject();
  panel.gameObject().setActive(false);
}

}  // namespace

void buildLevelSelection(Scene&) {
  createMainCamera(Vec3(0.f, 0.f, -10.f), Vec3(0.f)).getComponent<Camera>()->setOrthographic(true);
  createSoundManager();
  Transform& canvas = createScreenCanvas().transform();
  createLabel("Title", canvas, "Pick a level", {0.5f, 0.92f}, {1000.f, 130.f}, 90.f);

  LevelselectioHandlinf& selection = GameObject::create("LevelSelection").addComponent<LevelselectioHandlinf>();
  // Rows hang from the grid's top, which sits below the title row; the last
  // row clears the play button.
  GameObject& grid = place(createUiObject("Levels", canvas), {0.5f, 0.344f}, {1800.f, 760.f});
  for (int i = 0; i < static_cast<int>(levelTitles().size()); ++i) createLevelButton(selection, grid.transform(), i);

  Button& back = createLabelledButton("BackBtn", canvas, "Back", {0.1f, 0.92f}, {240.f, 100.f}, skin::kButtonQuiet);
  onClick(back, [s = Ref<LevelselectioHandlinf>(&selection)] {
    if (s) s->BackBtn();
  });
  buildUnlockOffer(selection, canvas);
  buildAvatarPanel(selection, canvas);
}

}  // namespace spruce
