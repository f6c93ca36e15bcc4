#include "content/screens/GameplayScreen.h"

#include "content/levels/LevelRoster.h"
#include "content/screens/ActiveMirror.h"
#include "content/screens/Orientation.h"
#include "content/screens/ScreenKit.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/LevelSelection.h"
#include "game/shell/SettingPopup.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

void addLevels(GamePlayHandler& gameplay) {
  // The level picked on the selection screen is built whole now, so that it
  // starts in the scene's first frame with the rest of the scene; the others
  // only if they are shown.
  const LevelselectioHandlinf* picked = LevelselectioHandlinf::Instance.get();
  const int shown = picked ? picked->Levelselectvalue : 0;
  for (int i = 0; i < static_cast<int>(levelRoster().size()); ++i) {
    const LevelParts parts = i == shown ? buildLevel(i) : buildLevelWhenShown(i);
    gameplay.Levels.emplace_back(parts.root);
    gameplay.VarCameras.emplace_back(parts.camera);
    gameplay.StarPartical.emplace_back(parts.stars);
    gameplay.LevelCompleteSprites.push_back(parts.picture);
    gameplay.ScreenOutToolPosition.emplace_back(parts.toolParking);
  }
}

// The effects ride on the main camera, so they are in view whichever level's camera it shows.
void addEffects(GamePlayHandler& gameplay, GameObject& camera) {
  GameObject& confetti = GameObject::create("ConfityPartical", &camera.transform());
  confetti.transform().setLocalPosition(Vec3(0.f, -2.5f, 6.f));
  ParticleEffect& burst = confetti.addComponent<ParticleEffect>(ParticleStyle::Confetti);
  burst.settings().burstCount = 120;
  confetti.setActive(false);
  gameplay.ConfityPartical = &confetti;

  GameObject& floor = GameObject::create("FloorPartical", &camera.transform());
  floor.transform().setLocalPosition(Vec3(0.f, -2.f, 5.f));
  floor.addComponent<ParticleEffect>(ParticleStyle::Bubbles).settings().looping = true;
  floor.setActive(false);
  gameplay.FloorPartical = &floor;
}

// Landscape: the bar across the top centre. Portrait: lower, clear of the banner in the top-right corner.
const Spot kBarLandscape{{0.5f, 0.93f}, {760.f, 56.f}};
const Spot kBarPortrait{{0.5f, 0.885f}, {760.f, 56.f}};

void addBars(GamePlayHandler& gameplay, Transform& canvas) {
  // The track shows how far is left; the star at its end is the goal.
  Image& track = createPanel("ProgressTrack", canvas, {0.5f, 0.93f}, {760.f, 56.f}, skin::kBarBack);
  track.cornerRadius = 28.f;
  track.setRaycastTarget(false);
  placeBoth(track.gameObject(), kBarLandscape, kBarPortrait);
  Image& goal = createImage("Goal", track.transform());
  goal.sprite = skin::badge(skin::kAccent);
  goal.setRaycastTarget(false);
  place(goal.gameObject(), {1.f, 0.5f}, {84.f, 84.f}, {20.f, 0.f});
  goal.gameObject().getComponent<RectTransform>()->setPivot(Vec2(0.5f));

  // The fill the level scripts read. No back of its own, so that hiding it
  // hides only the fill; the track and goal follow it. It starts empty, so a
  // level that never fills it shows none, and a level script that watches it
  // sees no progress before the painting reports any.
  Image& progress = createPanel("ProgressBar", canvas, {0.5f, 0.93f}, {760.f, 56.f}, skin::kButton);
  placeBoth(progress.gameObject(), kBarLandscape, kBarPortrait);
  progress.fillMethod = FillMethod::Horizontal;
  progress.setFillAmount(0.f);
  progress.cornerRadius = 28.f;
  gameplay.ProgressBar = &progress;
  // On the canvas, which stays up while the bar is hidden.
  ActiveMirror& withBar = canvas.gameObject().addComponent<ActiveMirror>();
  withBar.leader = &progress.gameObject();
  withBar.followers = {&track.gameObject()};
  const struct {
    const char* name;
    Ref<GameObject> GamePlayHandler::*field;
  } variants[] = {{"CustomBar", &GamePlayHandler::CustomBar},
                  {"Layersbar", &GamePlayHandler::Layersbar},
                  {"DemoBar", &GamePlayHandler::DemoBar},
                  {"FinalBar", &GamePlayHandler::FinalBar}};
  for (const auto& variant : variants) {
    GameObject& back = createFillBar(variant.name, canvas, {0.5f, 0.93f}, {760.f, 56.f}, skin::kAccent)
                           .transform()
                           .parent()
                           ->gameObject();
    placeBoth(back, kBarLandscape, kBarPortrait);
    back.setActive(false);
    gameplay.*variant.field = &back;
  }
}

// The panel leads on: Next (the next level), or back to the map or the menu.
// A replay is the restart button's job during the level.
void addCompletionPanel(GamePlayHandler& gameplay, Transform& canvas) {
  Image& panel = createPanel("LevelCompletePanel", canvas, {0.5f, 0.5f}, {1000.f, 820.f}, skin::kPanel);
  placeBoth(panel.gameObject(), {{0.5f, 0.52f}, {1000.f, 820.f}}, {{0.5f, 0.5f}, {980.f, 900.f}});
  panel.cornerRadius = 48.f;
  Transform& inside = panel.transform();
  gameplay.LevelCompleteText = &createLabel("LevelCompleteText", inside, "", {0.5f, 0.88f}, {920.f, 120.f}, 72.f);
  gameplay.LevelCompleteText->color = skin::kAccent;
  gameplay.Completeimage = &createPanel("Completeimage", inside, {0.5f, 0.6f}, {300.f, 300.f}, Vec4(1.f));
  placeAt(gameplay.Completeimage->gameObject(), {{0.5f, 0.6f}, {300.f, 300.f}});
  Button& next = createLabelledButton("Next", inside, "Next", {0.5f, 0.28f}, {420.f, 130.f});
  placeAt(next.gameObject(), {{0.5f, 0.28f}, {420.f, 130.f}});
  shell::bindClick(Ref<Button>(&next), gameplay, &GamePlayHandler::Next, "Next");
  Button& home = createLabelledButton("Home", inside, "Home", {0.3f, 0.1f}, {260.f, 96.f}, skin::kButtonQuiet);
  Button& levels =
      createLabelledButton("LevelSelect", inside, "Levels", {0.7f, 0.1f}, {260.f, 96.f}, skin::kButtonQuiet);
  placePair(home, levels, 0.1f);
  shell::bindClick(Ref<Button>(&home), gameplay, &GamePlayHandler::HomeBtn, "Home");
  shell::bindClick(Ref<Button>(&levels), gameplay, &GamePlayHandler::Selection_fun, "LevelSelect");
  panel.gameObject().setActive(false);
  gameplay.LevelCompletePanel = &panel.gameObject();
}

// Replays the level being played; it leaves once the completion starts, when
// the controller has already moved on to the next level.
void addRestartButton(GamePlayHandler& gameplay, Transform& canvas) {
  Button& restart =
      createLabelledButton("Restart", canvas, "Restart", {0.f, 1.f}, {200.f, 90.f}, skin::kButtonQuiet);
  placeAt(restart.gameObject(), {{0.f, 1.f}, {200.f, 90.f}, {350.f, -80.f}});
  shell::bindClick(Ref<Button>(&restart), gameplay, &GamePlayHandler::Restrt, "Restart");
  ActiveMirror& untilDone = canvas.gameObject().addComponent<ActiveMirror>();
  untilDone.leader = gameplay.ConfityPartical;
  untilDone.whileHidden = true;
  untilDone.followers = {&restart.gameObject()};
}

// The notice of the coming interstitial: a strip along the bottom, so the
// badge and the panel stay in view.
void addAdNotice(GamePlayHandler& gameplay, Transform& canvas) {
  Image& notice = createPanel("LoadingAdv", canvas, {0.5f, 0.f}, {560.f, 90.f}, skin::kPanel);
  placeAt(notice.gameObject(), {{0.5f, 0.f}, {560.f, 90.f}, {0.f, 62.f}});
  notice.cornerRadius = 45.f;
  notice.setRaycastTarget(false);
  createLabel("Message", notice.transform(), "Loading ad...", {0.5f, 0.5f}, {520.f, 80.f}, 40.f);
  notice.gameObject().setActive(false);
  gameplay.LoadingAdv = &notice.gameObject();
}

}  // namespace

void buildGameplay(Scene&) {
  GameObject& camera = createMainCamera(Vec3(0.f, 3.f, -7.f), Vec3(20.f, 0.f, 0.f));
  // Every level's room fills its views, so a gradient behind it would never show.
  camera.getComponent<Camera>()->setBackdrop(Backdrop::SolidColor);
  createSoundManager();
  Canvas& canvas = createScreenCanvas();
  Transform& ui = canvas.transform();

  GamePlayHandler& gameplay = GameObject::create("GamePlay").addComponent<GamePlayHandler>();
  gameplay.Canvas = &canvas.gameObject();
  // The bars first: the levels' coverage counters fill the progress bar.
  addBars(gameplay, ui);
  addLevels(gameplay);
  addEffects(gameplay, camera);
  // Over a dark pill, so that the number reads on a white machine as well as in a dark room.
  Image& levelBack = createPanel("LevelnoBack", ui, {0.5f, 0.85f}, {320.f, 76.f}, skin::kBarBack);
  placeBoth(levelBack.gameObject(), {{0.5f, 0.85f}, {320.f, 76.f}}, {{0.5f, 0.84f}, {320.f, 76.f}});
  levelBack.cornerRadius = 38.f;
  levelBack.setRaycastTarget(false);
  gameplay.Levelno = &createLabel("Levelno", ui, "", {0.5f, 0.85f}, {600.f, 80.f}, 52.f);
  placeBoth(gameplay.Levelno->gameObject(), {{0.5f, 0.85f}, {600.f, 80.f}}, {{0.5f, 0.84f}, {600.f, 80.f}});
  addRestartButton(gameplay, ui);
  SettingPopup& settings = createSettingsPopup(ui);
  gameplay.Settingbtn = settings.SettingOpenButton;
  addCompletionPanel(gameplay, ui);
  addAdNotice(gameplay, ui);

  // Last, so it covers everything while the level settles.
  Image& cover = createImage("BlackScreen", ui, skin::kBlack);
  cover.gameObject().getComponent<RectTransform>()->stretchToParent();
  cover.gameObject().setActive(false);
  gameplay.BlackScreen = &cover.gameObject();
}

}  // namespace spruce
