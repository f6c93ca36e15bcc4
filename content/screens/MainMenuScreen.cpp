/*
 * Assembles the main menu on one canvas and wires its widgets into the fields of _1MainMenu, which
 * sits on a separate object. Siblings draw in the order they are made, so the backdrop layout and
 * the menu's widgets come first, then the consent notice, then the popups that must cover them.
 * Most widgets are made with a provisional spot that placeBoth, placeAt or placePair replaces at
 * once and again when the screen turns. The popups are built hidden and are handed over as whole
 * objects.
 */
#include "content/screens/MainMenuScreen.h"

#include "content/LaunchObjects.h"
#include "content/screens/MenuBackdrop.h"
#include "content/screens/Orientation.h"
#include "content/screens/ScreenKit.h"
#include "game/ads/AdsConsent.h"
#include "game/ads/GDPRScript.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ShellCalls.h"
#include "game/shell/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

constexpr const char* kStorePackage = "com.spruce.cleaning";
// What the consent notice's button writes once tapped.
constexpr int kPolicyAccepted = 100;

// The notice is a panel with its own AdsConsent component, which is given just the button. The
// anchors of the message and button are fractions of the panel, not of the canvas, so both need a
// second arrangement when the panel changes shape.
void buildConsentNotice(Transform& canvas) {
  // Once its button has been tapped the notice has done its job for good.
  if (preferences().getInt("PolicyOff") == kPolicyAccepted) return;
  Image& panel = createPanel("ConsentNotice", canvas, {0.5f, 0.235f}, {1500.f, 150.f}, skin::kPanel);
  panel.cornerRadius = 30.f;
  Text& message = createLabel("Message", panel.transform(), "We use your data to show ads and improve the game.",
                              {0.37f, 0.5f}, {900.f, 130.f}, 38.f);
  AdsConsent& notice = panel.gameObject().addComponent<AdsConsent>();
  notice.PolicyButton = &createLabelledButton("PolicyButton", panel.transform(), "OK", {0.9f, 0.5f}, {220.f, 100.f});
  // Landscape: one strip above the bottom buttons. Portrait: the message over its button.
  placeBoth(panel.gameObject(), {{0.5f, 0.235f}, {1500.f, 150.f}}, {{0.5f, 0.2f}, {1000.f, 250.f}});
  placeBoth(message.gameObject(), {{0.37f, 0.5f}, {900.f, 130.f}}, {{0.5f, 0.7f}, {920.f, 120.f}});
  // In portrait the button covers 17.5 to 107.5 of the panel's 250 and the message starts at 115,
  // so the two stay apart.
  placeBoth(notice.PolicyButton->gameObject(), {{0.9f, 0.5f}, {220.f, 100.f}}, {{0.5f, 0.25f}, {220.f, 90.f}});
}

}  // namespace

void buildMainMenu(Scene&) {
  createLaunchObjects();
  // Just a starting pose: buildMenuBackdrop sets the camera again for the current orientation as
  // long as no glide is under way.
  GameObject& camera = createMainCamera(Vec3(0.f, 2.2f, -5.6f), Vec3(10.f, 0.f, 0.f));
  createSoundManager();

  Transform& canvas = createScreenCanvas().transform();
  buildMenuBackdrop(camera, canvas);
  // Landscape: title, line and Play down the left, the machine on the right.
  // Portrait: the title on top, the machine in the middle, Play below it.
  Text& title = createLabel("Title", canvas, "Spruce", {0.5f, 0.84f}, {1200.f, 220.f}, 170.f);
  title.color = skin::kAccent;
  placeBoth(title.gameObject(), {{0.3f, 0.8f}, {900.f, 220.f}}, {{0.5f, 0.86f}, {1000.f, 220.f}});
  _1MainMenu& menu = GameObject::create("MainMenu").addComponent<_1MainMenu>();
  menu.SelmarPackage = kStorePackage;
  // The field holds the label's GameObject rather than its Text, which is why placeBoth below
  // takes it by plain dereference.
  menu.Splash = &createLabel("Splash", canvas, "Clean up, fix up, tidy up!", {0.5f, 0.64f}, {1200.f, 90.f}, 56.f)
                     .gameObject();
  placeBoth(*menu.Splash, {{0.3f, 0.64f}, {900.f, 90.f}}, {{0.5f, 0.785f}, {1000.f, 90.f}});
  menu.PlayBtn = &createLabelledButton("PlayBtn", canvas, "Play", {0.5f, 0.42f}, {520.f, 170.f});
  // Only the rectangle changes with the orientation. The font size and corner radius were worked
  // out from the 170 height at creation and stay as they are when portrait makes the button 180
  // tall.
  placeBoth(menu.PlayBtn->gameObject(), {{0.3f, 0.44f}, {520.f, 170.f}}, {{0.5f, 0.33f}, {560.f, 180.f}});
  menu.PolicyBtn =
      &createLabelledButton("PolicyBtn", canvas, "Privacy", {0.18f, 0.1f}, {300.f, 100.f}, skin::kButtonQuiet);
  menu.RateNow = &createLabelledButton("RateNow", canvas, "Rate us", {0.82f, 0.1f}, {300.f, 100.f}, skin::kButtonQuiet);
  placeBoth(menu.PolicyBtn->gameObject(), {{0.18f, 0.09f}, {300.f, 100.f}}, {{0.27f, 0.07f}, {360.f, 110.f}});
  placeBoth(menu.RateNow->gameObject(), {{0.42f, 0.09f}, {300.f, 100.f}}, {{0.73f, 0.07f}, {360.f, 110.f}});
  // Under the popups, which come later and so draw over it.
  buildConsentNotice(canvas);

  GameObject& privacy = createPopup("PrivacyPopup", canvas,
                                    "Spruce shows ads and counts what you play to get better. "
                                    "Read our policy or visit our website.",
                                    {1000.f, 620.f});
  // createPopup returns the shade, whose first and only child at this point is the box. Content
  // goes into the box, so its anchors are fractions of 1000 x 620 and it shows and hides with the
  // popup.
  Transform& privacyBox = *privacy.transform().child(0);
  Button& policyPage =
      createLabelledButton("PolicyPage", privacyBox, "Policy", {0.3f, 0.4f}, {300.f, 100.f}, skin::kButtonQuiet);
  Button& homePage =
      createLabelledButton("WebsitePage", privacyBox, "Website", {0.7f, 0.4f}, {300.f, 100.f}, skin::kButtonQuiet);
  // Replaces both provisional spots with one centred row. In the 620 high box the row covers about
  // 179 to 279, between the OK button's top at 142 and the message's lower edge at 322.
  placePair(policyPage, homePage, 0.37f);
  // The click handlers belong to the buttons, so they hold a Ref and test it; a press after the
  // menu component is gone does nothing.
  const Ref<_1MainMenu> m(&menu);
  onClick(policyPage, [m] {
    if (m) m->VisitWebsite();
  });
  onClick(homePage, [m] {
    if (m) m->VisitWebsitePolicy();
  });
  menu.PolicyOkBtn = &createLabelledButton("PolicyOkBtn", privacyBox, "OK", {0.5f, 0.14f}, {300.f, 110.f});
  placeAt(menu.PolicyOkBtn->gameObject(), {{0.5f, 0.14f}, {300.f, 110.f}});
  menu.PrivacyPopup = &privacy;

  GameObject& exit = createPopup("ExitPopup", canvas, "Leave the game?");
  Transform& exitBox = *exit.transform().child(0);
  menu.YesBtn = &createLabelledButton("YesBtn", exitBox, "Yes", {0.3f, 0.18f}, {260.f, 110.f}, skin::kButtonQuiet);
  menu.NoBtn = &createLabelledButton("NoBtn", exitBox, "No", {0.7f, 0.18f}, {260.f, 110.f});
  placePair(*menu.YesBtn, *menu.NoBtn, 0.2f);
  menu.ExitPopup = &exit;

  // Made after the other popups, so the settings shade draws over them.
  createSettingsPopup(canvas);
  GameObject::create("ConsentForm").addComponent<GDPRScript>();
}

}  // namespace spruce
