#include "content/screens/MainMenuScreen.h"

#include "content/LaunchObjects.h"
#include "content/Surfaces.h"
#include "content/screens/ScreenKit.h"
#include "game/ads/AdsConsent.h"
#include "game/ads/GDPRScript.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ShellCalls.h"
#include "game/shell/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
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

// A spotless washing machine on a tiled floor behind the menu.
void buildBackdrop() {
  GameObject& floor = GameObject::create("Floor");
  auto tiles = Material::make("Tiles", Vec4(1.f));
  tiles->texture = surfaces::tileTexture(Vec3(0.78f, 0.8f, 0.83f), Vec3(0.6f, 0.62f, 0.66f), 3);
  floor.addComponent<MeshRenderer>(surfaces::repeated(meshes::plane(Vec2(20.f)), Vec2(20.f / 3.2f)), tiles);
  GameObject& hero = GameObject::create("Hero");
  hero.transform().setPosition(Vec3(0.f, 1.f, 0.f));
  hero.transform().setEulerAngles(Vec3(0.f, -20.f, 0.f));
  hero.addComponent<MeshRenderer>(meshes::box(Vec3(1.6f, 2.f, 1.6f)), Material::make("Enamel", Vec4(0.97f)));
  GameObject& door = GameObject::create("Door", &hero.transform());
  door.transform().setLocalPosition(Vec3(0.f, 0.1f, -0.82f));
  door.transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
  door.addComponent<MeshRenderer>(meshes::cylinder(0.55f, 0.06f),
                                  Material::make("Glass", Vec4(0.45f, 0.7f, 0.9f, 1.f)));
}

GameObject& createPopup(const std::string& name, Transform& canvas, const std::string& message) {
  Image& shade = createPanel(name, canvas, {0.5f, 0.5f}, {1920.f, 1080.f}, Vec4(0.f, 0.f, 0.f, 0.5f));
  shade.gameObject().getComponent<RectTransform>()->stretchToParent();
  Image& box = createPanel("Box", shade.transform(), {0.5f, 0.5f}, {900.f, 520.f}, skin::kPanel);
  box.cornerRadius = 40.f;
  Text& text = createLabel("Message", box.transform(), message, {0.5f, 0.68f}, {820.f, 260.f}, 48.f);
  text.verticalAlign = VerticalAlign::Middle;
  shade.gameObject().setActive(false);
  return shade.gameObject();
}

void buildConsentNotice(Transform& canvas) {
  // Once its button has been tapped the notice has done its job for good.
  if (preferences().getInt("PolicyOff") == kPolicyAccepted) return;
  Image& panel = createPanel("ConsentNotice", canvas, {0.5f, 0.235f}, {1500.f, 150.f}, skin::kPanel);
  panel.cornerRadius = 30.f;
  createLabel("Message", panel.transform(), "We use your data to show ads and improve the game.", {0.37f, 0.5f},
              {900.f, 130.f}, 38.f);
  AdsConsent& notice = panel.gameObject().addComponent<AdsConsent>();
  notice.PolicyButton = &createLabelledButton("PolicyButton", panel.transform(), "OK", {0.9f, 0.5f}, {220.f, 100.f});
}

}  // namespace

void buildMainMenu(Scene&) {
  createLaunchObjects();
  createMainCamera(Vec3(0.f, 2.2f, -5.5f), Vec3(12.f, 0.f, 0.f));
  buildBackdrop();
  createSoundManager();

  Transform& canvas = createScreenCanvas().transform();
  createLabel("Title", canvas, "Spruce", {0.5f, 0.84f}, {1200.f, 220.f}, 170.f).color = skin::kAccent;
  _1MainMenu& menu = GameObject::create("MainMenu").addComponent<_1MainMenu>();
  menu.SelmarPackage = kStorePackage;
  menu.Splash =
      &createLabel("Splash", canvas, "Clean up, fix up, tidy up!", {0.5f, 0.64f}, {1200.f, 90.f}, 56.f).gameObject();
  menu.PlayBtn = &createLabelledButton("PlayBtn", canvas, "Play", {0.5f, 0.42f}, {520.f, 170.f});
  menu.RateNow = &createLabelledButton("RateNow", canvas, "Rate us", {0.82f, 0.1f}, {300.f, 100.f}, skin::kButtonQuiet);
  menu.PolicyBtn =
      &createLabelledButton("PolicyBtn", canvas, "Privacy", {0.18f, 0.1f}, {300.f, 100.f}, skin::kButtonQuiet);
  // Under the popups, which come later and so draw over it.
  buildConsentNotice(canvas);

  GameObject& privacy = createPopup("PrivacyPopup", canvas,
                                    "Spruce shows ads and counts what you play to get better. "
                                    "Read the full policy on our website.");
  Transform& privacyBox = *privacy.transform().child(0);
  menu.PolicyOkBtn = &createLabelledButton("PolicyOkBtn", privacyBox, "OK", {0.3f, 0.18f}, {260.f, 110.f});
  Button& policyPage =
      createLabelledButton("PolicyPage", privacyBox, "Website", {0.7f, 0.18f}, {260.f, 110.f}, skin::kButtonQuiet);
  onClick(policyPage, [m = Ref<_1MainMenu>(&menu)] {
    if (m) m->VisitWebsite();
  });
  menu.PrivacyPopup = &privacy;

  GameObject& exit = createPopup("ExitPopup", canvas, "Leave the game?");
  Transform& exitBox = *exit.transform().child(0);
  menu.YesBtn = &createLabelledButton("YesBtn", exitBox, "Yes", {0.3f, 0.18f}, {260.f, 110.f}, skin::kButtonQuiet);
  menu.NoBtn = &createLabelledButton("NoBtn", exitBox, "No", {0.7f, 0.18f}, {260.f, 110.f});
  menu.ExitPopup = &exit;

  createSettingsPopup(canvas);
  GameObject::create("ConsentForm").addComponent<GDPRScript>();
}

}  // namespace spruce
