#include "content/levels/DustyComputer.h"

#include <array>

#include "content/levels/PortraitFraming.h"
#include "content/levels/TwoToolKit.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/CPULevelHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/paint/CoverageBar.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

using namespace twotool;

// The level is laid out in the study's space, where the script's poses live;
// one study unit is two world units.
constexpr Vec3 kStudyPosition{85.02f, -3.1f, 0.f};
constexpr float kStudyScale = 2.f;
constexpr float kDeskTop = 1.721f;

// The computer: 0.28 wide (x, its open side facing +x), 0.56 high and deep
// (its front panel facing +z). It starts with the open side to the camera and
// stands where the script's turn ends on the desk, so the turn shows its front.
constexpr Vec3 kCaseSize{0.28f, 0.56f, 0.56f};
constexpr Vec3 kCpuStart{-42.5014f, 2.001f, -0.077f};
constexpr Vec3 kCpuStartAngles{0.f, -101.8f, 0.f};

// Stage 1 looks at the open side from a little above and back; the script
// then moves in close.
constexpr Vec3 kCameraPosition{-42.83f, 2.4f, 1.31f};
constexpr Vec3 kCameraAngles{17.3f, 166.5f, 0.f};

constexpr int kLumps = 6;
// Inside the case, in its space.
constexpr std::array<Vec3, kLumps> kLumpSpots{{{-0.07f, 0.16f, -0.14f},
                                              {-0.03f, 0.06f, 0.16f},
                                              {-0.08f, -0.05f, -0.03f},
                                              {-0.01f, -0.18f, 0.13f},
                                              {-0.04f, 0.19f, 0.1f},
                                              {-0.07f, -0.16f, -0.17f}}};

// The air gun's origin is the middle of its blast, at the lumps' depth; the gun
// itself sits out in front, low and to the right, pointing in.
constexpr Vec3 kAirGunStart{-42.56f, 1.98f, -0.12f};
constexpr Vec3 kAirGunAngles{-12.f, 183.f, 0.f};
constexpr Vec3 kBlastSize{0.1f, 0.1f, 0.5f};

constexpr Vec3 kBrushStart{-43.9f, 1.6f, 0.6f};
// The first brush's look is turned so that, at the script's arrival angles,
// its bristles face into the open side, and its hint so that it stands upright.
constexpr Vec3 kBrushArrivalAngles{240.521f, 620.676f, -80.03699f};
constexpr Vec3 kBrushLookAngles{175.116f, -150.892f, 168.859f};
constexpr Vec3 kSecondBrushStart{-43.547f, 1.558f, 0.676f};
constexpr Vec3 kSecondBrushAngles{0.f, 116.5f, 0.f};

const Vec4 kDustGrey{0.7f, 0.68f, 0.64f, 1.f};

// The study's hidden UI objects (the level's bars) are not found by name search.
GameObject* hiddenObject(const std::string& name) {
  for (const auto& o : Engine::current().scenes().activeScene().objects())
    if (o && !o->isDestroyed() && o->name() == name) return o.get();
  return nullptr;
}

std::shared_ptr<Mesh> panelPatch(const std::string& name, Vec2 size, const Vec3& centre, int facingAxis) {
  return surfacePatch(
      name,
      [=](float u, float v) {
        const float a = (u - 0.5f) * size.x, b = (v - 0.5f) * size.y;
        return facingAxis == 0 ? centre + Vec3(0.f, b, a) : centre + Vec3(a, b, 0.f);
      },
      20, 20, towards(centre + (facingAxis == 0 ? Vec3(5.f, 0.f, 0.f) : Vec3(0.f, 0.f, 5.f))));
}

void buildRoom(Transform& study) {
  GameObject& room = GameObject::create("Room", &study);
  room.transform().setLocalPosition({-42.5f, 0.f, 0.f});
  twotool::room(room.transform(), {0.42f, 0.44f, 0.5f, 1.f}, {0.78f, 0.82f, 0.86f, 1.f}, -0.7f, kDeskTop - 0.75f);
  const auto wood = solid("desk", {0.52f, 0.36f, 0.24f, 1.f});
  constexpr Vec3 kDeskSize{2.2f, 0.05f, 1.1f};
  GameObject& desk = part("Desk", study, meshes::box(kDeskSize), wood, {-42.45f, kDeskTop - 0.025f, 0.05f});
  desk.addComponent<BoxCollider>(kDeskSize);
  for (float x : {-1.04f, 1.04f})
    for (float z : {-0.5f, 0.5f})
      part("Leg", desk.transform(), meshes::box({0.06f, 0.72f, 0.06f}), wood, {x, -0.385f, z});
  // A monitor and a keyboard beside the computer.
  const auto black = solid("monitor", {0.1f, 0.1f, 0.12f, 1.f});
  part("MonitorStand", study, meshes::box({0.06f, 0.16f, 0.04f}), black, {-41.95f, kDeskTop + 0.08f, -0.25f});
  part("Monitor", study, meshes::box({0.6f, 0.34f, 0.025f}), black, {-41.95f, kDeskTop + 0.3f, -0.23f});
  part("Picture", study, meshes::box({0.56f, 0.3f, 0.002f}), solid("monitor picture", {0.25f, 0.55f, 0.8f, 1.f}),
       {-41.95f, kDeskTop + 0.3f, -0.217f});
  // The wall beside the desk closes the room off where the turned computer's camera looks past it.
  part("SideWall", study, meshes::box({0.2f, 12.f, 24.f}), solid("side wall", {0.74f, 0.78f, 0.82f, 1.f}),
       {-41.1f, kDeskTop - 0.75f + 6.f, 11.3f});
  part("FrontFloor", study, meshes::box({24.f, 0.2f, 24.f}), solid("floor", {0.42f, 0.44f, 0.5f, 1.f}),
       {-42.5f, kDeskTop - 0.85f, 13.f});
  part("Keyboard", study, meshes::box({0.42f, 0.02f, 0.14f}), solid("keyboard", {0.85f, 0.86f, 0.88f, 1.f}),
       {-41.95f, kDeskTop + 0.01f, 0.2f});
}

// A lump of dust, named as the breaking trigger knows it, with its broken form (a puff) as child 0.
void addLump(Transform& parent, const Vec3& at, float size, const std::shared_ptr<Material>& fluff) {
  GameObject& lump = GameObject::create("1", &parent);
  lump.transform().setLocalPosition(at);
  lump.transform().setLocalScale({size * 1.2f, size * 0.8f, size});
  GameObject& puff = GameObject::create("Puff", &lump.transform());
  ParticleEffect& burst = puff.addComponent<ParticleEffect>(ParticleStyle::Dust);
  ParticleSettings& puffs = burst.settings();
  puffs.burstCount = 14;
  puffs.emissionRate = 0.f;
  puffs.looping = false;
  puffs.lifetime = 0.9f;
  puffs.emitterRadius = 0.05f;
  puffs.startSize = 0.06f;
  puffs.colors = {kDustGrey, {0.55f, 0.52f, 0.48f, 1.f}};
  puff.setActive(false);
  lump.addComponent<MeshRenderer>(meshes::sphere(0.5f, 14, 10), fluff);
  lump.addComponent<BoxCollider>(Vec3(1.f));
}

struct Computer {
  GameObject* cpu = nullptr;
  GameObject* dust = nullptr;   // the film on the motherboard
  GameObject* grime = nullptr;  // the grime on the front panel
  PaintLayer* dustLayer = nullptr;
  PaintLayer* grimeLayer = nullptr;
};

Computer buildComputer(Transform& study) {
  Computer c;
  GameObject& cpu = GameObject::create("Cpu", &study);
  cpu.transform().setLocalPosition(kCpuStart);
  cpu.transform().setLocalEulerAngles(kCpuStartAngles);
  c.cpu = &cpu;
  Transform& t = cpu.transform();
  const Vec3 h = kCaseSize * 0.5f;
  const auto shell = solid("case", {0.2f, 0.21f, 0.24f, 1.f});
  part("Wall", t, meshes::box({0.01f, kCaseSize.y, kCaseSize.z}), shell, {-h.x + 0.005f, 0.f, 0.f});
  part("Top", t, meshes::box({kCaseSize.x, 0.01f, kCaseSize.z}), shell, {0.f, h.y - 0.005f, 0.f});
  part("Bottom", t, meshes::box({kCaseSize.x, 0.01f, kCaseSize.z}), shell, {0.f, -h.y + 0.005f, 0.f});
  part("Back", t, meshes::box({kCaseSize.x, kCaseSize.y, 0.01f}), shell, {0.f, 0.f, -h.z + 0.005f});
  for (float z : {-h.z + 0.03f, h.z - 0.03f})
    part("Foot", t, meshes::box({0.16f, 0.01f, 0.03f}), shell, {0.f, -h.y - 0.005f, z});
  cpu.addComponent<BoxCollider>(kCaseSize);

  // Inside: the motherboard, a fan, memory and a graphics card.
  part("Motherboard", t, meshes::box({0.004f, 0.38f, 0.38f}), solid("board", {0.12f, 0.42f, 0.25f, 1.f}),
       {-h.x + 0.012f, 0.f, 0.f});
  part("Fan", t, meshes::cylinder(0.055f, 0.03f, 24), solid("fan", {0.12f, 0.12f, 0.14f, 1.f}),
       {-0.07f, 0.07f, 0.03f}, {0.f, 0.f, 90.f});
  part("FanHub", t, meshes::cylinder(0.02f, 0.035f, 16), solid("fan hub", {0.75f, 0.76f, 0.8f, 1.f}),
       {-0.07f, 0.07f, 0.03f}, {0.f, 0.f, 90.f});
  for (float z : {-0.09f, -0.07f})
    part("Memory", t, meshes::box({0.03f, 0.14f, 0.01f}), solid("memory", {0.85f, 0.2f, 0.2f, 1.f}),
         {-0.07f, 0.07f, z});
  part("Graphics", t, meshes::box({0.08f, 0.025f, 0.3f}), solid("graphics", {0.16f, 0.16f, 0.2f, 1.f}),
       {-0.045f, -0.07f, 0.f});

  PaintLayer::Settings dust;
  dust.resolution = 128;
  dust.look = LayerLook::Dust;
  dust.start.kind = StartState::Kind::Dirty;
  dust.tint = kDustGrey;
  c.dust = &GameObject::create("Dust", &t);
  c.dustLayer = &paintSurface("DustFilm", c.dust->transform(),
                              panelPatch("dust film", {0.38f, 0.38f}, {-h.x + 0.016f, 0.f, 0.f}, 0), skin("dust"),
                              dust);

  const auto fluff = solid("lump", kDustGrey);
  for (std::size_t i = 0; i < kLumpSpots.size(); ++i)
    addLump(t, kLumpSpots[i], 0.075f + 0.012f * static_cast<float>(i % 3), fluff);

  // The front panel with its power button, drive bay and grille.
  part("Front", t, meshes::box({kCaseSize.x, kCaseSize.y, 0.012f}), solid("front", {0.3f, 0.31f, 0.35f, 1.f}),
       {0.f, 0.f, h.z - 0.006f});
  part("Power", t, meshes::cylinder(0.018f, 0.008f, 20), solid("power", {0.3f, 0.75f, 1.f, 1.f}),
       {0.f, 0.15f, h.z + 0.002f}, {90.f, 0.f, 0.f});
  part("DriveBay", t, meshes::box({0.15f, 0.03f, 0.004f}), solid("drive bay", {0.14f, 0.14f, 0.16f, 1.f}),
       {0.f, 0.08f, h.z + 0.001f});
  for (int i = 0; i < 6; ++i)
    part("Grille", t, meshes::box({0.14f, 0.008f, 0.004f}), solid("grille", {0.12f, 0.12f, 0.14f, 1.f}),
         {0.f, -0.03f - 0.03f * static_cast<float>(i), h.z + 0.001f});
  PaintLayer::Settings grime;
  grime.resolution = 128;
  grime.look = LayerLook::Dirt;
  grime.start.kind = StartState::Kind::Dirty;
  grime.tint = {0.8f, 0.74f, 0.66f, 1.f};
  c.grime = &GameObject::create("Grime", &t);
  c.grimeLayer = &paintSurface("FrontGrime", c.grime->transform(),
                               panelPatch("front grime", {0.19f, 0.41f}, {0.f, 0.f, h.z + 0.004f}, 2), skin("grime"),
                               grime);
  c.grime->setActive(false);
  return c;
}

GameObject& buildAirGun(Transform& study) {
  ToolSettings settings;
  settings.name = "AirBlower";
  settings.clampMin = {-42.85f, 1.74f, -0.12f};
  settings.clampMax = {-42.2f, 2.27f, -0.12f};
  GameObject& gun = GameObject::create(settings.name, &study);
  gun.transform().setLocalPosition(kAirGunStart);
  gun.transform().setLocalEulerAngles(kAirGunAngles);
  // Child 0, shown while the gun is held: the blast, which breaks what it reaches.
  GameObject& blast = GameObject::create("Blast", &gun.transform());
  blast.addComponent<BoxCollider>(kBlastSize).setTrigger(true);
  blast.addComponent<DestroyObjectsss>();
  GameObject& jet = GameObject::create("Jet", &blast.transform());
  jet.transform().setLocalPosition({0.f, 0.f, -0.2f});
  jet.transform().setLocalEulerAngles({90.f, 0.f, 0.f});
  ParticleEffect& air = jet.addComponent<ParticleEffect>(ParticleStyle::Spray);
  air.settings().looping = true;
  air.settings().colors = {{0.92f, 0.96f, 1.f, 0.8f}};
  blast.setActive(false);
  SmoothDrag3DObject& drag = gun.addComponent<SmoothDrag3DObject>();
  drag.Vacume = true;
  drag.clampMin = settings.clampMin;
  drag.clampMax = settings.clampMax;

  const auto yellow = solid("air gun", {1.f, 0.78f, 0.15f, 1.f});
  const auto dark = solid("air gun grip", {0.18f, 0.18f, 0.2f, 1.f});
  part("Nozzle", gun.transform(), meshes::cylinder(0.01f, 0.12f, 12), dark, {0.f, 0.f, -0.28f}, {90.f, 0.f, 0.f});
  part("Body", gun.transform(), meshes::box({0.06f, 0.07f, 0.15f}), yellow, {0.f, 0.f, -0.41f});
  part("Grip", gun.transform(), meshes::box({0.035f, 0.11f, 0.045f}), dark, {0.f, -0.08f, -0.44f}, {-15.f, 0.f, 0.f});
  part("Hose", gun.transform(), meshes::cylinder(0.008f, 0.2f, 10), dark, {0.f, -0.2f, -0.45f});
  gun.addComponent<BoxCollider>(Vec3(0.08f, 0.2f, 0.2f), Vec3(0.f, -0.04f, -0.42f));
  return gun;
}

// A scrubbing brush: bristles pointing down its look's -y, the handle rising behind.
void brushLook(Transform& tool, const Vec3& lookAngles, const Vec4& color) {
  GameObject& look = GameObject::create("Look", &tool);
  look.transform().setLocalEulerAngles(lookAngles);
  Transform& l = look.transform();
  const auto body = solid("brush", color);
  part("Head", l, meshes::box({0.13f, 0.03f, 0.05f}), body, {0.f, 0.035f, 0.f});
  part("Bristles", l, meshes::box({0.12f, 0.02f, 0.04f}), solid("bristles", {0.95f, 0.92f, 0.78f, 1.f}),
       {0.f, 0.01f, 0.f});
  part("Handle", l, meshes::cylinder(0.012f, 0.18f, 14), body, {0.f, 0.1f, 0.07f}, {53.f, 0.f, 0.f});
}

// `workAngles`: the brush's local angles while it works, which its hint is set upright for.
GameObject& buildBrush(Transform& study, const std::string& name, const Vec3& start, const Vec3& angles,
                       const Vec3& workAngles, const Vec3& lookAngles, const Vec4& color, const Vec3& clampMin,
                       const Vec3& clampMax) {
  ToolSettings settings;
  settings.name = name;
  settings.dustCleanSound = true;
  settings.clampMin = clampMin;
  settings.clampMax = clampMax;
  settings.effect = ParticleStyle::Dust;
  GameObject& brush = makeTool(study, settings, start, angles);
  SmoothDrag3DObject& drag = *brush.getComponent<SmoothDrag3DObject>();
  drag.zUse = true;
  drag.ClickBlock = true;
  brushLook(brush.transform(), lookAngles, color);
  brush.addComponent<BoxCollider>(Vec3(0.14f), Vec3(0.f));
  // The brush flies in with its hint beside it; the first press that takes it hides the hint.
  const Quat upright = glm::inverse(quatFromEuler(workAngles));
  GameObject& hint = hintArrow("Hint", brush.transform(), upright * Vec3(0.08f, 0.1f, 0.02f), 0.12f);
  hint.transform().setLocalRotation(upright);
  drag.Pointeruse = true;
  drag.Pointer = &hint;
  return brush;
}

}  // namespace

void buildDustyComputer(const LevelParts& parts) {
  FramePlaces places;
  places.camera = kCameraPosition;
  places.cameraAngles = kCameraAngles;
  places.stars = {-42.6f, 2.1f, 0.2f};
  places.toolParking = {-44.f, 2.f, 0.5f};
  Transform& s = levelSpace(parts, "Study", kStudyPosition, kStudyScale, places);

  buildRoom(s);
  const Computer computer = buildComputer(s);
  parts.camera->addComponent<PortraitLens>().subject = computer.cpu;
  GameObject& airGun = buildAirGun(s);
  GameObject& hint = hintArrow("Demolayer", s, {-42.55f, 2.16f, 0.12f}, 0.12f);
  airGun.getComponent<SmoothDrag3DObject>()->Pointeruse = true;
  airGun.getComponent<SmoothDrag3DObject>()->Pointer = &hint;

  GameObject& brush = buildBrush(s, "Brush", kBrushStart, Vec3(0.f), kBrushArrivalAngles, kBrushLookAngles,
                                 {0.2f, 0.5f, 0.95f, 1.f}, {-42.82f, 1.74f, 0.02f}, {-42.22f, 2.27f, 0.14f});
  paintsWith(brush, *computer.dustLayer, Brush{PaintMode::Erase, 0.09f, 0.4f, 0.7f}, Vec3(0.f));
  GameObject& brush2 = buildBrush(s, "Brush2", kSecondBrushStart, kSecondBrushAngles, kSecondBrushAngles,
                                  {-90.f, 0.f, 0.f}, {0.95f, 0.45f, 0.25f, 1.f}, {-43.1f, 1.72f, 0.1f},
                                  {-42.6f, 2.28f, 0.6f});
  paintsWith(brush2, *computer.grimeLayer, Brush{PaintMode::Erase, 0.1f, 0.4f, 0.7f}, Vec3(0.f));

  CPULevel_Handler& script = parts.root->addComponent<CPULevel_Handler>();
  script.DemoBar = hiddenObject("DemoBar");
  script.Notuse = hiddenObject("Layersbar");
  script.Use = hiddenObject("CustomBar");
  script.CompleteValue = kLumps;
  script.VRCam = parts.camera;
  script.AirGun = &airGun;
  script.BurishGun = &brush;
  script.BurishGun2 = &brush2;
  script.MainLayer = computer.dust;
  script.MainLayer2 = computer.grime;
  script.Cpu = computer.cpu;

  // Each layer, while it is shown, writes what is left of it into the level's bar.
  GameObject* barBack = script.Notuse.get();
  Image* bar = barBack && barBack->transform().childCount() > 0
                   ? barBack->transform().child(0)->gameObject().getComponent<Image>()
                   : nullptr;
  if (!bar) logError(parts.root->name(), ": the gameplay screen has no Layersbar for the level's progress");
  for (auto [layer, paint] :
       {std::pair{computer.dust, computer.dustLayer}, std::pair{computer.grime, computer.grimeLayer}}) {
    CoverageBar& counter = layer->addComponent<CoverageBar>();
    counter.layer = paint;
    counter.image = bar;
    counter.direction = CoverageBar::Direction::Painted;
  }
}

}  // namespace spruce
