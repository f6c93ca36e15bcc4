#include "content/levels/ToiletBowl.h"

#include <cmath>

#include "content/levels/TwoToolKit.h"
#include "game/interaction/RotateOnPointer.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/Level2.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshBuilders.h"

namespace spruce {

namespace {

using namespace twotool;

// The bowl opens upwards round a vertical axis through (0, y, 0.12), oval,
// with the tank behind it (+z) and the camera high in front.
constexpr Vec3 kBowlAxis{0.f, 0.f, 0.12f};
constexpr Vec2 kRimRadii{0.42f, 0.52f};
constexpr float kRimY = 0.56f;
// The dirt covers the inside but for its front wall, which hides under the
// rim from the camera's line of sight.
constexpr float kDirtyHalfAngle = 140.f;
constexpr Vec3 kCameraPosition{0.f, 1.38f, -0.98f};
constexpr Vec3 kCameraAngles{38.f, 0.f, 0.f};
// The cleaner parks at local (-3.501, 0.195, 0.132), off the left edge. The
// brush's rig, turned 20 degrees, brings the brush to local (-0.178, 0.371,
// 0), over the middle of the bowl, and sends it to (-3.174, 0.236, 0.202),
// off the left edge.
constexpr Vec3 kCleanerRig{-1.f, 0.62f, 0.f};
constexpr Vec3 kBrushArrivalLocal{-0.178f, 0.371f, 0.f};
constexpr Vec3 kBrushArrival{0.f, 0.6f, 0.14f};
constexpr Vec3 kBrushRigAngles{0.f, -20.f, 0.f};
// How far the brush head swings out from the middle of its round.
constexpr float kSwing = 0.17f;

constexpr Vec4 kPorcelain{0.96f, 0.97f, 0.98f, 1.f};

// How wide the bowl is at height v of its inside (0 the drain, 1 the rim), and how high that is.
float insideScale(float v) { return 0.14f + 0.86f * std::sqrt(v); }
float insideHeight(float v) { return glm::mix(0.06f, kRimY, v * v * (3.f - 2.f * v) * 0.6f + v * 0.4f); }

// The inside of the bowl from `from` to `to` degrees round its axis, 0 at the
// back and 180 at the front: u runs round from the front-left through the back
// to the front-right, v from the drain up to the rim.
SurfaceFunction bowlInside(float from, float to) {
  return [from, to](float u, float v) {
    const float angle = glm::radians(from + (to - from) * u);
    const float k = insideScale(v);
    return kBowlAxis + Vec3(kRimRadii.x * k * std::sin(angle), insideHeight(v), kRimRadii.y * k * std::cos(angle));
  };
}

Vec3 towardsAxis(const Vec3& p) { return {kBowlAxis.x - p.x, 0.6f, kBowlAxis.z - p.z}; }

void buildToilet(Transform& root, Coats& coats) {
  room(root, {0.62f, 0.7f, 0.76f, 1.f}, {0.86f, 0.9f, 0.82f, 1.f}, 1.05f);
  GameObject& toilet = GameObject::create("Toilet", &root);
  const auto porcelain = solid("porcelain", kPorcelain);
  auto bowlMaterial = solid("bowl inside", kPorcelain);
  // The inside in two pieces, on one grid of 5-degree columns: the part the
  // dirt covers, which draws the dirt and the cleaner in its own pass, and the front.
  MeshRenderer& inside =
      *part("Inside", toilet.transform(),
            surfacePatch("bowl dirt", bowlInside(-kDirtyHalfAngle, kDirtyHalfAngle), 56, 28, towardsAxis), bowlMaterial)
           .getComponent<MeshRenderer>();
  part("InsideFront", toilet.transform(),
       surfacePatch("bowl front", bowlInside(kDirtyHalfAngle, 360.f - kDirtyHalfAngle), 16, 28, towardsAxis),
       bowlMaterial);
  // The outside of the bowl and its foot, oval like the rim.
  part("Outside", toilet.transform(),
       lathe("bowl outside", {{0.f, 0.f}, {0.26f, 0.f}, {0.3f, 0.2f}, {0.46f, 0.42f}, {0.52f, kRimY}, {0.45f, kRimY}}),
       porcelain, kBowlAxis, Vec3(0.f), {kRimRadii.x / 0.45f, 1.f, kRimRadii.y / 0.45f});
  part("Seat", toilet.transform(), meshes::torus(0.47f, 0.045f, 40, 12), solid("seat", {0.86f, 0.88f, 0.92f, 1.f}),
       kBowlAxis + Vec3(0.f, kRimY + 0.03f, 0.f), Vec3(0.f), {kRimRadii.x / 0.42f, 1.f, kRimRadii.y / 0.42f * 0.98f});
  part("Tank", toilet.transform(), meshes::box({0.8f, 0.62f, 0.26f}), porcelain, {0.f, 0.95f, 0.86f});
  part("TankLid", toilet.transform(), meshes::box({0.86f, 0.06f, 0.3f}), porcelain, {0.f, 1.29f, 0.86f});
  part("Flush", toilet.transform(), meshes::cylinder(0.06f, 0.03f, 20), solid("flush", {0.75f, 0.78f, 0.82f, 1.f}),
       {0.f, 1.33f, 0.86f});
  part("Lid", toilet.transform(), meshes::cylinder(0.5f, 0.04f, 40), solid("lid", {0.86f, 0.88f, 0.92f, 1.f}),
       {0.f, 1.02f, 0.7f}, {-100.f, 0.f, 0.f}, {kRimRadii.x / 0.5f, 1.f, kRimRadii.y / 0.5f});
  auto water = solid("water", {0.5f, 0.78f, 0.95f, 0.5f});
  water->transparent = true;
  constexpr float kWaterLevel = 0.25f;
  part("Water", toilet.transform(), meshes::cylinder(0.5f, 0.005f, 40), water,
       kBowlAxis + Vec3(0.f, insideHeight(kWaterLevel), 0.f), Vec3(0.f),
       {kRimRadii.x * insideScale(kWaterLevel) / 0.5f, 1.f, kRimRadii.y * insideScale(kWaterLevel) / 0.5f});

  CoatLooks looks;
  looks.grime = LayerLook::Dirt;
  looks.grimeTint = {0.85f, 0.7f, 0.35f, 0.8f};
  looks.grimeStart = {StartState::Kind::Smudges, 21u, 24};
  looks.cleaner = LayerLook::BlueCleaner;
  looks.viewer = kCameraPosition;
  coats = coatSurface(toilet.transform(), inside, looks);
}

GameObject& buildCleaner(Transform& rig) {
  ToolSettings settings;
  settings.name = "ToiletCleaner";
  settings.cleanSound = true;
  // Across the floor plan: the cleaner keeps its height.
  settings.clampMin = {0.45f, -1.f, -0.95f};
  settings.clampMax = {1.55f, 1.f, 0.6f};
  settings.effect = ParticleStyle::Spray;
  settings.effectPosition = {0.f, 0.3f, 0.14f};
  settings.effectEuler = {140.f, 0.f, 0.f};
  GameObject& bottle = makeTool(rig, settings, {1.55f, 0.f, 0.f}, {0.f, -40.f, 35.f});
  SmoothDrag3DObject* drag = bottle.getComponent<SmoothDrag3DObject>();
  drag->restrictYAxisDrag = true;
  drag->zUse = true;
  const auto blue = solid("cleaner bottle", {0.2f, 0.4f, 0.9f, 1.f});
  part("Bottle", bottle.transform(),
       lathe("cleaner bottle", {{0.f, -0.22f}, {0.1f, -0.22f}, {0.11f, 0.1f}, {0.05f, 0.18f}, {0.f, 0.18f}}), blue);
  part("Neck", bottle.transform(), meshes::cylinder(0.03f, 0.16f, 16), solid("neck", {0.95f, 0.95f, 0.96f, 1.f}),
       {0.f, 0.24f, 0.06f}, {50.f, 0.f, 0.f});
  part("Label", bottle.transform(), meshes::cylinder(0.112f, 0.12f, 24), solid("label", {0.98f, 0.85f, 0.2f, 1.f}),
       {0.f, -0.06f, 0.f});
  bottle.addComponent<BoxCollider>(Vec3(0.26f, 0.56f, 0.3f), Vec3(0.f, 0.02f, 0.02f));
  return bottle;
}

GameObject& buildBrush(Transform& rig, GameObject*& head) {
  ToolSettings settings;
  settings.name = "ToiletBrushRig";
  // Across the floor plan, in the turned rig.
  settings.clampMin = {-0.8f, -1.f, -0.6f};
  settings.clampMax = {0.45f, 1.f, 0.6f};
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {0.f, -0.3f, 0.f};
  const Vec3 start = glm::inverse(quatFromEuler(kBrushRigAngles)) * (Vec3(1.4f, 1.f, -0.3f) - rig.localPosition());
  GameObject& brush = makeTool(rig, settings, start, Vec3(0.f));
  SmoothDrag3DObject* drag = brush.getComponent<SmoothDrag3DObject>();
  drag->restrictYAxisDrag = true;
  drag->zUse = true;
  drag->ClickBlock = true;
  // The rig's box is only its contact switch; presses go through it to the brush itself.
  brush.setLayer(Layers::ignoreRaycast);
  brush.addComponent<BoxCollider>(Vec3(0.4f, 0.6f, 0.4f), Vec3(0.f, -0.1f, 0.f));

  GameObject& stick = GameObject::create("ToiletBrush", &brush.transform());
  stick.transform().setLocalPosition({kSwing, 0.f, 0.f});
  const auto handle = solid("brush handle", {0.55f, 0.78f, 0.95f, 1.f});
  part("Handle", stick.transform(), meshes::cylinder(0.025f, 0.62f, 16), handle, {0.05f, 0.02f, 0.f},
       {0.f, 0.f, -12.f});
  part("Knob", stick.transform(), meshes::sphere(0.04f, 14, 10), handle, {0.11f, 0.33f, 0.f});
  head = &part("Head", stick.transform(), meshes::sphere(0.085f, 18, 12), solid("bristles", {0.95f, 0.95f, 0.97f, 1.f}),
               {-0.015f, -0.3f, 0.f}, Vec3(0.f), {1.f, 1.4f, 1.f});
  stick.addComponent<BoxCollider>(Vec3(0.24f, 0.8f, 0.24f), Vec3(0.03f, -0.02f, 0.f));

  GameObject& pivot = GameObject::create("Pivot", &brush.transform());
  GameObject& splash = GameObject::create("Splash", &pivot.transform());
  splash.transform().setLocalPosition({0.f, -0.3f, 0.f});
  splash.addComponent<ParticleEffect>(ParticleStyle::Bubbles);
  splash.setActive(false);
  RotateOnPointer& swirl = stick.addComponent<RotateOnPointer>();
  swirl.rotationSpeed = 260.f;
  swirl.pivotPoint = &pivot;
  brush.setActive(false);
  return brush;
}

}  // namespace

void buildToiletBowl(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  parts.camera->transform().setLocalPosition(kCameraPosition);
  parts.camera->transform().setLocalEulerAngles(kCameraAngles);
  parts.stars->transform().setLocalPosition({0.f, 0.9f, 0.1f});

  Coats coats;
  buildToilet(root, coats);
  GameObject& cleanerRig = GameObject::create("CleanerRig", &root);
  cleanerRig.transform().setLocalPosition(kCleanerRig);
  GameObject& brushRig = GameObject::create("BrushRig", &root);
  brushRig.transform().setLocalEulerAngles(kBrushRigAngles);
  brushRig.transform().setLocalPosition(kBrushArrival - quatFromEuler(kBrushRigAngles) * kBrushArrivalLocal);
  GameObject& bottle = buildCleaner(cleanerRig.transform());
  GameObject* head = nullptr;
  GameObject& brush = buildBrush(brushRig.transform(), head);
  const Vec3 nozzle{0.f, 0.31f, 0.13f};
  paintsWith(bottle, *coats.cleaner, {PaintMode::Paint, 0.07f, 0.5f, 0.6f}, nozzle);
  paintsWith(bottle, *coats.grime, {PaintMode::Erase, 0.07f, 0.5f, 0.4f}, nozzle);
  const Brush scrub{PaintMode::Erase, 0.08f, 0.4f, 0.6f};
  paintsWith(brush, *coats.cleaner, scrub, Vec3(0.f), head);
  paintsWith(brush, *coats.grime, scrub, Vec3(0.f), head);

  GameObject& hint = hintArrow("Demolayer", root, {0.55f, 0.98f, 0.f}, 0.25f);
  SmoothDrag3DObject* bottleDrag = bottle.getComponent<SmoothDrag3DObject>();
  bottleDrag->Pointeruse = true;
  bottleDrag->Pointer = &hint;

  Level2& script = levelScript(parts, bottle, brush, coats);
  script.Demolayer = &hint;
  script.CarLevel = 2;
  script.Second = true;
}

}  // namespace spruce
