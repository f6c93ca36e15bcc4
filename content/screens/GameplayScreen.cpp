#include "content/screens/GameplayScreen.h"

#include "content/levels/LevelRoster.h"
#include "content/screens/ScreenKit.h"
#include "game/shell/GamePlayHandler.h"
#include "game/shell/SettingPopup.h"
#include "game/shell/ShellCalls.h"
#include "platform/core/GameObject.h"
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
  const std::vector<LevelBuilder>& roster = levelRoster();
  for (int i = 0; i < static_cast<int>(roster.size()); ++i) {
    const LevelParts parts = roster[i](i);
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

void addBars(GamePlayHandler& gameplay, Transform& canvas) {
  // No back of its own: hiding its object hides the whole bar. It starts
  // empty, so a level that never fills it shows none, and a level script
  // that watches it sees no progress before the painting reports any.
  Image& progress = createPanel("ProgressBar", canvas, {0.5f, 0.93f}, {760.f, 56.f}, skin::kButton);
  progress.fillMethod = FillMethod::Horizontal;
  progress.setFillAmount(0.f);
  progress.cornerRadius = 28.f;
  gameplay.ProgressBar = &progress;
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
    back.setActive(false);
    gameplay.*variant.field = &back;
  }
}

void addCompletionPanel(GamePlayHandler& gameplay, Transform& canvas) {
  Image& panel = createPanel("LevelCompletePanel", canvas, {0.5f, 0.5f}, {1000.f, 860.f}, skin::kPanel);
  panel.cornerRadius = 48.f;
  Transform& inside = panel.transform();
  gameplay.LevelCompleteText = &createLabel("LevelCompleteText", inside, "", {0.5f, 0.88f}, {920.f, 120.f}, 72.f);
  gameplay.LevelCompleteText->color = skin::kAccent;
  gameplay.Completeimage = &createPanel("Completeimage", inside, {0.5f, 0.6f}, {300.f, 300.f}, Vec4(1.f));
  const Ref<GamePlayHandler> h(&gameplay);
  const struct {
    const char* name;
    const char* label;
    Vec2 anchor;
    void (GamePlayHandler::*handler)();
  } buttons[] = {{"Next", "Next", {0.5f, 0.25f}, &GamePlayHandler::Next},
                 {"Restart", "Replay", {0.16f, 0.08f}, &GamePlayHandler::Restrt},
                 {"Home", "Home", {0.5f, 0.08f}, &GamePlayHandler::HomeBtn},
                 {"LevelSelect", "Levels", {0.84f, 0.08f}, &GamePlayHandler::Selection_fun}};
  for (const auto& b : buttons) {
    const bool main = b.handler == &GamePlayHandler::Next;
    Button& button =
        createLabelledButton(b.name, inside, b.label, b.anchor, main ? Vec2(420.f, 130.f) : Vec2(240.f, 96.f),
                             main ? skin::kButton : skin::kButtonQuiet);
    shell::bindClick(Ref<Button>(&button), gameplay, b.handler, b.name);
  }
  panel.gameObject().setActive(false);
  gameplay.LevelCompletePanel = &panel.gameObject();
}

}  // namespace

void buildGameplay(Scene&) {
  GameObject& camera = createMainCamera(Vec3(0.f, 3.f, -7.f), Vec3(20.f, 0.f, 0.f));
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
  levelBack.cornerRadius = 38.f;
  levelBack.raycastTarget = false;
  gameplay.Levelno = &createLabel("Levelno", ui, "", {0.5f, 0.85f}, {600.f, 80.f}, 52.f);
  SettingPopup& settings = createSettingsPopup(ui);
  gameplay.Settingbtn = settings.SettingOpenButton;
  addCompletionPanel(gameplay, ui);

  Image& notice = createPanel("LoadingAdv", ui, {0.5f, 0.5f}, {760.f, 180.f}, skin::kPanel);
  notice.cornerRadius = 40.f;
  createLabel("Message", notice.transform(), "Loading ad...", {0.5f, 0.5f}, {700.f, 140.f}, 60.f);
  notice.gameObject().setActive(false);
  gameplay.LoadingAdv = &notice.gameObject();

  // Last, so it covers everything while the level settles.
  Image& cover = createImage("BlackScreen", ui, skin::kBlack);
  cover.gameObject().getComponent<RectTransform>()->stretchToParent();
  cover.gameObject().setActive(false);
  gameplay.BlackScreen = &cover.gameObject();
}

}  // namespace spruce
