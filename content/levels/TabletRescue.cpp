#include "content/levels/TabletRescue.h"

#include <array>

#include "content/levels/TwoToolKit.h"
#include "game/interaction/CollDetector.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/TabLevelHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/paint/CoverageBar.h"
#include "platform/paint/PaintTool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

using namespace twotool;

// The level is laid out in the bench's space, where the script's poses live;
// one bench unit is four world units. The desk stands under the spot where
// the tablet lies for scrubbing.
constexpr Vec3 kBenchPosition{171.704f, -6.3033f, -1.25663f};
constexpr float kBenchScale = 4.f;
constexpr float kDeskTop = 1.74f;
constexpr Vec3 kDeskCentre{-42.85f, kDeskTop, 0.2f};

// The stage-1 camera looks down on the tablet. Pulled back one unit, it lies
// on the line of the finish's overview shot, so the completion's pull-back
// keeps the tablet in the middle of the picture.
constexpr Vec3 kCameraPosition{-42.82536f, 2.62669f, 0.38358f};
constexpr Vec3 kCameraAngles{81.568f, -124.6893f, 2.f};

// The table's pivot lies off the tablet, in a mount shrunk so that the
// script's table poses put the tablet flat under the brush (start), its
// charging port in front of the close-up camera (port), and face up to the
// overview shot (finish).
constexpr Vec3 kMountPosition{-42.05745f, 3.09497f, 1.75884f};
constexpr Vec3 kMountAngles{153.867f, -191.633f, -210.778f};
constexpr float kMountScale = 0.003999f;
constexpr Vec3 kTableStart{-356.2556f, 43.3625f, 425.3634f};  // off to the right; it slides in
constexpr Vec3 kTableStartAngles{184.6492f, -95.1403f, 155.2366f};
constexpr float kTableStartScale = 2.50736f;
constexpr Vec3 kTabletInTable{199.2108f, -137.3391f, 29.8322f};
constexpr Vec3 kTabletInTableAngles{14.798f, 146.578f, -22.434f};
constexpr float kTabletInTableScale = 37.50923f;

// The tablet's own space: 1.5 wide (x), 1 high (z), its screen facing +y and
// the charging port in the middle of the bottom edge (-z).
constexpr Vec3 kTabletSize{1.5f, 0.06f, 1.f};
constexpr Vec2 kScreenSize{1.36f, 0.86f};

// Where the charging port is when the tablet is held up to the pin, and the
// slot's direction there (the pin's pokes walk along it).
constexpr Vec3 kPort{-42.745f, 2.166f, 1.372f};
constexpr Vec3 kSlot{-0.602f, 0.762f, -0.239f};
constexpr Vec3 kOutOfPort{0.004f, 0.302f, 0.953f};

// The brush's rig is turned so that the script's exit pose sends the brush
// off behind both cameras instead of across the close-up.
constexpr Vec3 kBrushRig{-57.34607f, 0.f, -40.11173f};
constexpr float kBrushRigYaw = 109.2f;
constexpr Vec3 kBrushStart{-43.43099f, 1.93975f, -0.42396f};
constexpr Vec3 kPinStart{-43.126f, 1.807f, 1.276f};
constexpr Vec3 kPinStartAngles{10.f, 292.649f, 117.547f};

std::shared_ptr<Mesh> flatPatch(const std::string& name, Vec2 size, float height,
                                const SurfaceColor& color = nullptr) {
  return surfacePatch(
      name, [=](float u, float v) { return Vec3((u - 0.5f) * size.x, height, (v - 0.5f) * size.y); }, 24, 16,
      towards(Vec3(0.f, 10.f, 0.f)), color);
}

// A calm wallpaper: teal to violet, with a soft sun in one corner.
Vec4 wallpaper(float u, float v) {
  const Vec3 low{0.1f, 0.45f, 0.55f}, high{0.42f, 0.25f, 0.62f};
  Vec3 c = glm::mix(low, high, 0.5f * (u + v));
  const float sun = glm::clamp(1.f - glm::distance(Vec2(u, v), Vec2(0.78f, 0.72f)) / 0.18f, 0.f, 1.f);
  c = glm::mix(c, Vec3(1.f, 0.86f, 0.5f), sun * sun);
  return {c, 1.f};
}

void buildRoom(Transform& bench) {
  GameObject& room = GameObject::create("Room", &bench);
  room.transform().setLocalPosition({kDeskCentre.x, 0.f, 0.f});
  twotool::room(room.transform(), {0.55f, 0.45f, 0.38f, 1.f}, {0.86f, 0.84f, 0.78f, 1.f}, -1.2f, kDeskTop - 0.75f);
  // The room's floor runs on towards the viewer too: the overhead shot sees past the desk's front.
  part("FrontFloor", bench, meshes::box({24.f, 0.2f, 24.f}), solid("floor", {0.55f, 0.45f, 0.38f, 1.f}),
       {kDeskCentre.x, kDeskTop - 0.85f, 12.7f});
  const auto wood = solid("desk", {0.72f, 0.52f, 0.33f, 1.f});
  constexpr Vec3 kDeskSize{2.4f, 0.05f, 1.5f};
  GameObject& desk = part("Desk", bench, meshes::box(kDeskSize), wood, kDeskCentre - Vec3(0.f, 0.025f, 0.f));
  desk.addComponent<BoxCollider>(kDeskSize);
  for (float x : {-1.14f, 1.14f})
    for (float z : {-0.69f, 0.69f})
      part("Leg", desk.transform(), meshes::box({0.06f, 0.72f, 0.06f}), wood, {x, -0.385f, z});
  // A mug and a charger on the desk say whose desk it is.
  const auto mug = solid("mug", {0.93f, 0.35f, 0.3f, 1.f});
  GameObject& cup = part("Mug", bench, meshes::cylinder(0.05f, 0.11f, 24), mug,
                         {-42.68f, kDeskTop + 0.055f, -0.19f});
  part("Handle", cup.transform(), meshes::torus(0.03f, 0.008f, 16, 8), mug, {0.055f, 0.f, 0.f}, {90.f, 0.f, 0.f});
  part("Coffee", cup.transform(), meshes::cylinder(0.045f, 0.002f, 24), solid("coffee", {0.3f, 0.17f, 0.1f, 1.f}),
       {0.f, 0.05f, 0.f});
  const auto white = solid("charger", {0.95f, 0.95f, 0.96f, 1.f});
  part("Charger", bench, meshes::box({0.06f, 0.04f, 0.06f}), white, {-42.38f, kDeskTop + 0.02f, -0.12f});
  part("Cable", bench, meshes::box({0.006f, 0.006f, 0.3f}), white, {-42.38f, kDeskTop + 0.003f, 0.07f});
}

// The tablet in its holder: the table the script moves about.
GameObject& buildTable(Transform& bench, GameObject*& dirt, PaintLayer*& screenGrime) {
  GameObject& mount = GameObject::create("TableMount", &bench);
  mount.transform().setLocalPosition(kMountPosition);
  mount.transform().setLocalEulerAngles(kMountAngles);
  mount.transform().setLocalScale(Vec3(kMountScale));
  GameObject& table = GameObject::create("Table", &mount.transform());
  table.transform().setLocalPosition(kTableStart);
  table.transform().setLocalEulerAngles(kTableStartAngles);
  table.transform().setLocalScale(Vec3(kTableStartScale));

  GameObject& tablet = GameObject::create("Tablet", &table.transform());
  tablet.transform().setLocalPosition(kTabletInTable);
  tablet.transform().setLocalEulerAngles(kTabletInTableAngles);
  tablet.transform().setLocalScale(Vec3(kTabletInTableScale));
  Transform& t = tablet.transform();
  GameObject& body = part("Body", t, meshes::box(kTabletSize), solid("tablet body", {0.62f, 0.64f, 0.68f, 1.f}));
  body.addComponent<BoxCollider>(kTabletSize);
  part("Bezel", t, meshes::box({1.46f, 0.004f, 0.96f}), solid("bezel", {0.08f, 0.08f, 0.1f, 1.f}),
       {0.f, 0.031f, 0.f});
  part("Screen", t, flatPatch("tablet screen", kScreenSize, 0.0335f, wallpaper), solid("screen", Vec4(1.f)));
  part("Lens", t, meshes::sphere(0.012f, 10, 6), solid("lens", {0.2f, 0.25f, 0.35f, 1.f}), {0.f, 0.033f, 0.465f});
  part("Button", t, meshes::box({0.12f, 0.03f, 0.02f}), solid("button", {0.5f, 0.52f, 0.56f, 1.f}),
       {0.5f, 0.f, 0.505f});
  // The charging port: a dark slot in the bottom edge with a bright rim round it.
  part("PortRim", t, meshes::box({0.2f, 0.04f, 0.006f}), solid("port rim", {0.85f, 0.86f, 0.9f, 1.f}),
       {0.f, 0.f, -0.5005f});
  part("Port", t, meshes::box({0.16f, 0.026f, 0.008f}), solid("port", {0.02f, 0.02f, 0.03f, 1.f}),
       {0.f, 0.f, -0.5025f});
  // The holder: a padded tray behind the tablet, clear of the port, with two clamps.
  const auto rubber = solid("holder", {0.16f, 0.55f, 0.56f, 1.f});
  part("Tray", t, meshes::box({1.62f, 0.05f, 0.92f}), rubber, {0.f, -0.055f, 0.07f});
  for (float x : {-0.79f, 0.79f}) part("Clamp", t, meshes::box({0.05f, 0.12f, 0.3f}), rubber, {x, -0.01f, 0.18f});

  // The grime on the screen; the level's bar counts what is left of it.
  PaintLayer::Settings grime;
  grime.resolution = 128;
  grime.look = LayerLook::Dirt;
  grime.start.kind = StartState::Kind::Dirty;
  grime.tint = {0.85f, 0.8f, 0.72f, 1.f};
  GameObject& layer = GameObject::create("Dirt", &t);
  screenGrime = &paintSurface("Grime", layer.transform(), flatPatch("screen grime", kScreenSize, 0.036f),
                              skin("screen grime"), grime);
  dirt = &layer;
  return table;
}

GameObject& buildBrush(Transform& bench, PaintLayer& grime) {
  ToolSettings settings;
  settings.name = "Brush";
  settings.dustCleanSound = true;
  // The desk's stretch round the tablet, in the rig's space.
  settings.clampMin = {-43.39f, 1.82f, -0.15f};
  settings.clampMax = {-42.45f, 1.88f, 0.8f};
  settings.effect = ParticleStyle::Dust;
  settings.effectEuler = {0.f, 0.f, 0.f};
  GameObject& rig = GameObject::create("BrushRig", &bench);
  rig.transform().setLocalPosition(kBrushRig);
  rig.transform().setLocalEulerAngles({0.f, kBrushRigYaw, 0.f});
  GameObject& brush = makeTool(rig.transform(), settings, kBrushStart, {0.f, -80.f, 0.f});
  SmoothDrag3DObject& drag = *brush.getComponent<SmoothDrag3DObject>();
  drag.zUse = true;
  drag.ClickBlock = true;
  // Child 1: the hint the script shows once the brush has arrived.
  GameObject& hint = hintArrow("Hint", brush.transform(), {0.f, 0.09f, -0.07f}, 0.14f);
  hint.transform().setLocalEulerAngles({-55.f, 0.f, 0.f});
  hint.setActive(false);
  drag.Pointeruse = true;
  drag.Pointer = &hint;
  // The bristles end at the tool's origin; the handle rises away from the camera's side.
  const auto blue = solid("brush", {0.2f, 0.45f, 0.9f, 1.f});
  part("Head", brush.transform(), meshes::box({0.16f, 0.03f, 0.06f}), blue, {0.f, 0.035f, 0.f});
  part("Bristles", brush.transform(), meshes::box({0.15f, 0.02f, 0.05f}), solid("bristles", {0.96f, 0.93f, 0.8f, 1.f}),
       {0.f, 0.01f, 0.f});
  part("Handle", brush.transform(), meshes::cylinder(0.014f, 0.2f, 16), blue, {0.f, 0.11f, 0.07f}, {-50.f, 0.f, 0.f});
  brush.addComponent<BoxCollider>(Vec3(0.17f, 0.08f, 0.1f), Vec3(0.f, 0.03f, 0.f));
  paintsWith(brush, grime, Brush{PaintMode::Erase, 0.08f, 0.4f, 0.7f}, Vec3(0.f));
  return brush;
}

GameObject& buildPin(Transform& bench) {
  ToolSettings settings;
  settings.name = "CleaningPin";
  settings.clampMin = {-42.86f, 2.f, 1.3f};
  settings.clampMax = {-42.64f, 2.24f, 1.45f};
  settings.effect = ParticleStyle::Sparkle;
  GameObject& pin = makeTool(bench, settings, kPinStart, kPinStartAngles);
  pin.setTag("Item");
  pin.getComponent<SmoothDrag3DObject>()->ClickBlock = true;
  // The needle's point is the tool's origin, along its +y; the grip sits behind.
  part("Needle", pin.transform(), meshes::cylinder(0.0025f, 0.07f, 10), solid("needle", {0.82f, 0.84f, 0.88f, 1.f}),
       {0.f, -0.035f, 0.f});
  part("Grip", pin.transform(), meshes::cylinder(0.012f, 0.06f, 16), solid("pin grip", {0.95f, 0.4f, 0.55f, 1.f}),
       {0.f, -0.1f, 0.f});
  part("Ring", pin.transform(), meshes::torus(0.016f, 0.004f, 16, 8), solid("pin ring", {0.95f, 0.4f, 0.55f, 1.f}),
       {0.f, -0.14f, 0.f});
  pin.addComponent<BoxCollider>(Vec3(0.03f, 0.16f, 0.03f), Vec3(0.f, -0.07f, 0.f));
  pin.addComponent<Rigidbody>().setKinematic(true);
  return pin;
}

// The port's contact detector with the six bits of lint stuck in the slot.
CollDetector& buildPort(Transform& bench) {
  GameObject& port = GameObject::create("ChargingPort", &bench);
  port.transform().setLocalPosition(kPort);
  port.addComponent<BoxCollider>(Vec3(0.05f)).setTrigger(true);
  CollDetector& detector = port.addComponent<CollDetector>();
  const auto fluff = solid("lint", {0.62f, 0.58f, 0.52f, 1.f});
  constexpr std::array<float, 6> along{-0.018f, -0.011f, -0.004f, 0.004f, 0.011f, 0.018f};
  for (std::size_t i = 0; i < along.size(); ++i) {
    const float out = (i % 2 == 0) ? 0.004f : 0.007f;
    GameObject& lint = part("Lint", bench, meshes::sphere(0.0065f, 10, 6), fluff,
                            kPort + kSlot * along[i] + kOutOfPort * out);
    lint.addComponent<SphereCollider>(0.0065f);
    lint.addComponent<Rigidbody>().setKinematic(true);
    detector.Objects.push_back(&lint);
  }
  return detector;
}

}  // namespace

void buildTabletRescue(const LevelParts& parts) {
  FramePlaces places;
  places.camera = kCameraPosition;
  places.cameraAngles = kCameraAngles;
  places.stars = {-42.70482f, 2.85f, -0.11f};
  places.toolParking = {-44.5f, 1.9f, 0.3f};
  Transform& b = levelSpace(parts, "Bench", kBenchPosition, kBenchScale, places);

  buildRoom(b);
  GameObject* dirt = nullptr;
  PaintLayer* grime = nullptr;
  GameObject& table = buildTable(b, dirt, grime);
  GameObject& brush = buildBrush(b, *grime);
  GameObject& pin = buildPin(b);
  CollDetector& port = buildPort(b);
  port.Table = &table;
  port.Camera = parts.camera;
  // The port's hint waits there for the pin; the first press on the pin hides it.
  GameObject& portHint = hintArrow("PortHint", b, kPort + Vec3(0.f, 0.035f, 0.f), 0.08f);
  SmoothDrag3DObject* pinDrag = pin.getComponent<SmoothDrag3DObject>();
  pinDrag->Pointeruse = true;
  pinDrag->Pointer = &portHint;

  TabLevelHandler& script = parts.root->addComponent<TabLevelHandler>();
  script.Burish = &brush;
  script.Table = &table;
  script.MainLayer = dirt;
  script.Camera = parts.camera;
  script.CleaningPin = &pin;
  GameObject* barObject = GameObject::find("ProgressBar");
  Image* bar = barObject ? barObject->getComponent<Image>() : nullptr;
  if (!bar) logError(parts.root->name(), ": the gameplay screen has no ProgressBar for the level's progress");
  script.FillingBar = bar;
  CoverageBar& counter = parts.root->addComponent<CoverageBar>();
  counter.layer = grime;
  counter.image = bar;
  counter.direction = CoverageBar::Direction::Painted;
}

}  // namespace spruce
