#include "content/levels/ToyCarWash.h"

#include <cmath>

#include "content/levels/PortraitFraming.h"
#include "content/levels/TwoToolKit.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/Level2.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshBuilders.h"

namespace spruce {

namespace {

using namespace twotool;

// The car stands along x at the origin, its near side towards the camera (-z).
constexpr float kHalfLength = 1.2f;
constexpr float kHalfWidth = 0.55f;
constexpr Vec3 kCameraPosition{0.f, 1.55f, -2.75f};
constexpr Vec3 kCameraAngles{22.f, 0.f, 0.f};
// The tools' parents. The foam gun's parking spot, local (-3.501, 0.195,
// 0.132), is well off to the left. The water gun's rig is turned a quarter
// round, its +z to the left: the arrival spot, local (-0.962, 0.38, 0), is up
// and left of the car's near side, between it and the camera, and the gun
// leaves for (-2.06, 0.64, 3.71), off the left edge towards the camera.
constexpr Vec3 kFoamGunRig{-1.2f, 0.6f, -1.3f};
// In portrait the foam gun waits below the car's front, its hint over it.
constexpr Vec3 kFoamGunPortrait{1.75f, -0.55f, 0.f};
constexpr Vec3 kHintAboveGun{0.f, 0.32f, 0.f};
constexpr Vec3 kWaterGunRig{-0.5f, 0.57f, -0.288f};
constexpr Vec3 kWaterGunRigAngles{0.f, -90.f, 0.f};

constexpr Vec4 kPaint{0.86f, 0.18f, 0.16f, 1.f};
constexpr Vec4 kStripe{0.97f, 0.95f, 0.9f, 1.f};
constexpr Vec4 kGlass{0.55f, 0.76f, 0.92f, 1.f};

float smooth(float from, float to, float x) {
  const float t = glm::clamp((x - from) / (to - from), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// How far the cabin rises over this stretch of the car, 0 to 1.
float cabin(float x) { return smooth(-0.78f, -0.45f, x) * (1.f - smooth(0.3f, 0.66f, x)); }

enum class Panel { Side, Stripe, Window, Top };

// The car's shell: u runs from the rear to the front, v from the bottom of
// the near side up and over the roof to the far shoulder. The ends round off
// into a nose and a tail.
Vec3 carShell(float u, float v, Panel* panel = nullptr) {
  const float x = -kHalfLength + 2.f * kHalfLength * u;
  const float b = cabin(x);
  const float w = kHalfWidth;
  const float roof = 0.56f + 0.34f * b;
  const Vec2 points[] = {{-w, 0.16f},
                         {-w, 0.46f},
                         {-w + 0.07f, 0.56f},
                         {-w + 0.16f + 0.06f * b, roof},
                         {w - 0.16f - 0.06f * b, roof},
                         // The far shoulder, as far as the camera sees over the roof.
                         {w - 0.07f - 0.15f * b, roof - 0.02f - 0.01f * b}};
  float lengths[5];
  float total = 0.f;
  for (int i = 0; i < 5; ++i) total += lengths[i] = glm::distance(points[i], points[i + 1]);
  float left = v * total;
  int segment = 0;
  while (segment < 4 && left > lengths[segment]) left -= lengths[segment++];
  const float t = glm::clamp(left / lengths[segment], 0.f, 1.f);
  Vec2 p = glm::mix(points[segment], points[segment + 1], t);
  if (panel) {
    if (segment == 0)
      *panel = t > 0.45f && t < 0.62f ? Panel::Stripe : Panel::Side;
    else if (segment == 2)
      *panel = b > 0.55f && t > 0.15f && t < 0.9f ? Panel::Window : Panel::Side;
    else if (segment == 3)
      *panel = b > 0.12f && b < 0.9f ? Panel::Window : Panel::Top;
    else
      *panel = Panel::Side;
  }
  const float end = glm::clamp((std::abs(x) - 0.92f) / (kHalfLength - 0.92f), 0.f, 1.f);
  const float s = std::sqrt(1.f - end * end);
  const float middle = 0.36f;
  p = Vec2(p.x * s, middle + (p.y - middle) * s);
  return {x, p.y, p.x};
}

Vec4 carColor(float u, float v) {
  Panel panel = Panel::Side;
  carShell(u, v, &panel);
  switch (panel) {
    case Panel::Stripe: return kStripe;
    case Panel::Window: return kGlass;
    default: return kPaint;
  }
}

GameObject& buildCar(Transform& parent, Coats& coats) {
  GameObject& car = GameObject::create("ToyCar", &parent);
  const auto shell = surfacePatch("car shell", [](float u, float v) { return carShell(u, v); }, 64, 40,
                                  towards(kCameraPosition), carColor);
  auto paint = solid("car paint", Vec4(1.f));
  MeshRenderer& body = *part("Body", car.transform(), shell, paint).getComponent<MeshRenderer>();

  const auto tyre = solid("tyre", {0.13f, 0.13f, 0.15f, 1.f});
  const auto hub = solid("hub", {0.78f, 0.8f, 0.84f, 1.f});
  for (float x : {-0.72f, 0.72f})
    for (float z : {-kHalfWidth, kHalfWidth}) {
      part("Wheel", car.transform(), meshes::cylinder(0.2f, 0.16f, 28), tyre, {x, 0.2f, z}, {90.f, 0.f, 0.f});
      part("Hub", car.transform(), meshes::cylinder(0.1f, 0.18f, 20), hub, {x, 0.2f, z}, {90.f, 0.f, 0.f});
    }
  const auto lamp = solid("headlight", {1.f, 0.93f, 0.55f, 1.f});
  for (float z : {-0.26f, 0.26f}) part("Headlight", car.transform(), meshes::sphere(0.07f, 16, 10), lamp,
                                       {1.13f, 0.42f, z});
  const auto bumper = solid("bumper", {0.3f, 0.31f, 0.34f, 1.f});
  for (float x : {-1.14f, 1.14f})
    part("Bumper", car.transform(), meshes::box({0.14f, 0.1f, 0.78f}), bumper, {x, 0.2f, 0.f});

  CoatLooks looks;
  looks.grime = LayerLook::Dirt;
  looks.grimeStart = {StartState::Kind::Smudges, 7u, 16};
  looks.cleaner = LayerLook::Foam;
  looks.viewer = kCameraPosition;
  coats = coatSurface(car.transform(), body, looks);
  return car;
}

GameObject& buildFoamGun(Transform& tools) {
  ToolSettings settings;
  settings.name = "FoamGun";
  settings.cleanSound = true;
  settings.clampMin = {-0.4f, -0.6f, -2.f};
  settings.clampMax = {3.2f, 0.9f, 2.f};
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {0.f, 0.02f, 0.44f};
  settings.effectEuler = {90.f, 0.f, 0.f};
  GameObject& gun = makeTool(tools, settings, {2.1f, 0.4f, 0.f}, {14.f, -62.f, 0.f});
  const auto orange = solid("foam gun", {0.98f, 0.55f, 0.16f, 1.f});
  const auto dark = solid("grip", {0.2f, 0.22f, 0.26f, 1.f});
  part("Barrel", gun.transform(), meshes::box({0.16f, 0.16f, 0.42f}), orange);
  part("Nozzle", gun.transform(), meshes::cylinder(0.045f, 0.2f, 16), dark, {0.f, 0.02f, 0.3f}, {90.f, 0.f, 0.f});
  part("Tank", gun.transform(), meshes::cylinder(0.1f, 0.26f, 20), solid("foam tank", {0.92f, 0.96f, 1.f, 1.f}),
       {0.f, 0.2f, -0.06f});
  part("Handle", gun.transform(), meshes::box({0.09f, 0.24f, 0.1f}), dark, {0.f, -0.17f, -0.12f},
       {-18.f, 0.f, 0.f});
  gun.addComponent<BoxCollider>(Vec3(0.25f, 0.5f, 0.5f), Vec3(0.f, 0.f, 0.05f));
  return gun;
}

GameObject& buildWaterGun(Transform& tools) {
  ToolSettings settings;
  settings.name = "WaterGun";
  settings.cleanSound = true;
  // In the turned rig: x is the depth, held near the arrival's; z runs right to left.
  settings.clampMin = {-1.f, -0.35f, -2.6f};
  settings.clampMax = {-0.92f, 1.3f, 1.1f};
  settings.effect = ParticleStyle::Spray;
  settings.effectPosition = {0.f, 0.01f, 0.48f};
  settings.effectEuler = {90.f, 0.f, 0.f};
  GameObject& gun = makeTool(tools, settings, {-0.962f, -0.5f, -3.36f}, {14.f, 28.f, 0.f});
  gun.getComponent<SmoothDrag3DObject>()->zUse = true;
  const auto blue = solid("water gun", {0.2f, 0.5f, 0.95f, 1.f});
  const auto yellow = solid("water nozzle", {1.f, 0.85f, 0.2f, 1.f});
  part("Barrel", gun.transform(), meshes::box({0.14f, 0.14f, 0.4f}), blue);
  part("Nozzle", gun.transform(), meshes::cylinder(0.035f, 0.26f, 16), yellow, {0.f, 0.01f, 0.33f},
       {90.f, 0.f, 0.f});
  part("Tank", gun.transform(), meshes::cylinder(0.085f, 0.3f, 20), solid("water tank", {0.55f, 0.85f, 1.f, 1.f}),
       {0.f, 0.15f, -0.06f}, {90.f, 0.f, 0.f});
  part("Handle", gun.transform(), meshes::box({0.09f, 0.24f, 0.1f}), blue, {0.f, -0.17f, -0.12f},
       {-18.f, 0.f, 0.f});
  gun.addComponent<BoxCollider>(Vec3(0.25f, 0.5f, 0.5f), Vec3(0.f, 0.f, 0.05f));
  gun.setActive(false);
  return gun;
}

}  // namespace

void buildToyCarWash(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  parts.camera->transform().setLocalPosition(kCameraPosition);
  parts.camera->transform().setLocalEulerAngles(kCameraAngles);
  parts.stars->transform().setLocalPosition({0.f, 1.3f, 0.f});

  room(root, {0.5f, 0.55f, 0.62f, 1.f}, {0.62f, 0.82f, 0.95f, 1.f}, 2.2f);
  part("WashMat", root, meshes::box({3.4f, 0.03f, 1.9f}), solid("mat", {0.16f, 0.62f, 0.58f, 1.f}),
       {0.f, 0.015f, 0.f});
  Coats coats;
  GameObject& car = buildCar(root, coats);
  parts.camera->addComponent<PortraitLens>().subject = &car;

  GameObject& foamRig = GameObject::create("FoamGunRig", &root);
  foamRig.transform().setLocalPosition(kFoamGunRig);
  GameObject& waterRig = GameObject::create("WaterGunRig", &root);
  waterRig.transform().setLocalPosition(kWaterGunRig);
  waterRig.transform().setLocalEulerAngles(kWaterGunRigAngles);
  GameObject& foamGun = buildFoamGun(foamRig.transform());
  GameObject& waterGun = buildWaterGun(waterRig.transform());
  const Brush foam{PaintMode::Paint, 0.075f, 0.4f, 0.65f};
  const Brush lift{PaintMode::Erase, 0.075f, 0.4f, 0.6f};
  const Vec3 foamTip{0.f, 0.02f, 0.42f};
  paintsWith(foamGun, *coats.cleaner, foam, foamTip);
  paintsWith(foamGun, *coats.grime, lift, foamTip);
  const Brush rinse{PaintMode::Erase, 0.085f, 0.4f, 0.65f};
  const Vec3 waterTip{0.f, 0.01f, 0.46f};
  paintsWith(waterGun, *coats.cleaner, rinse, waterTip);
  paintsWith(waterGun, *coats.grime, rinse, waterTip);

  // A portrait view, narrowed to the car, loses its sides: the foam gun waits below the car there.
  restsInPortraitAt(foamGun, kFoamGunPortrait);
  GameObject& hint =
      hintArrow("Demolayer", root, {0.9f, 1.32f, -1.3f}, kFoamGunRig + kFoamGunPortrait + kHintAboveGun, 0.5f);
  SmoothDrag3DObject* foamDrag = foamGun.getComponent<SmoothDrag3DObject>();
  foamDrag->Pointeruse = true;
  foamDrag->Pointer = &hint;
  waterGun.getComponent<SmoothDrag3DObject>()->ClickBlock = true;

  Level2& script = levelScript(parts, foamGun, waterGun, coats);
  script.Demolayer = &hint;
  script.CarLevel = 1;
  script.first = true;
}

}  // namespace spruce
