#include "content/levels/FoggyWindshield.h"

#include <algorithm>

#include "content/levels/TwoToolKit.h"
#include "content/screens/ScreenKit.h"
#include "game/interaction/BrushDragController.h"
#include "game/interaction/ClampPosition.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/interaction/SwipeRightFill.h"
#include "game/levels/Level2.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshBuilders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace spruce {

namespace {

using namespace twotool;

// The glass faces the camera (-z), bowed back towards its sides. The wiper
// works on the plane z = 0 just in front of it, inside the glass's rectangle.
// Its UVs stretch across it, so brushes are wider than tall on the glass, as
// wipes are.
constexpr float kHalfWidth = 1.6f;
constexpr float kBottom = 0.35f, kTop = 1.45f;
constexpr Vec3 kCameraPosition{0.f, 1.f, -2.1f};
constexpr Vec3 kCameraAngles{0.f, 0.f, 0.f};
constexpr Vec3 kSprayRig{0.f, 0.f, -0.55f};
constexpr Vec3 kParking{3.2f, 1.9f, -0.6f};
// The wiper's rig is turned a quarter round (+z to the left, +x away) at
// twice the wiper's size: it brings the wiper to local (-0.366, 0.375,
// -0.624), on the plane z = 0 left of the middle, and sends it to (-0.796,
// 0.268, -1.936) when the glass is clean: off the right of the screen,
// towards the camera.
constexpr Vec3 kViperArrivalLocal{-0.366f, 0.3749782f, -0.624f};
constexpr Vec3 kViperEndLocal{-0.796f, 0.268f, -1.936f};
constexpr Vec3 kViperArrival{-0.5f, 0.7f, 0.f};
constexpr Vec3 kViperRigAngles{0.f, -90.f, 0.f};
constexpr float kViperRigScale = 2.f;
// The wiper's drag box, in world units from where it arrives, along the
// rig's axes (depth, height, right to left).
constexpr Vec3 kViperBoxMin{-0.006f, -0.3525f, -2.004f};
constexpr Vec3 kViperBoxMax{0.009f, 0.7575f, 0.996f};
// Where the wiper rests, and flies back to at every release.
constexpr Vec3 kViperRest{0.f, 0.42f, 0.f};

Vec3 glass(float s, float w) {
  const float x = -kHalfWidth + 2.f * kHalfWidth * s;
  return {x, glm::mix(kBottom, kTop, w), 0.06f + 0.25f * (x / kHalfWidth) * (x / kHalfWidth)};
}

void buildCar(Transform& root, Coats& coats) {
  room(root, {0.3f, 0.33f, 0.38f, 1.f}, {0.55f, 0.7f, 0.82f, 1.f}, 3.f, -0.6f);
  GameObject& car = GameObject::create("Car", &root);
  const auto paint = solid("car paint", {0.78f, 0.16f, 0.14f, 1.f});
  part("Roof", car.transform(), meshes::box({3.8f, 0.14f, 1.f}), paint, {0.f, kTop + 0.08f, 0.5f});
  for (float side : {-1.f, 1.f})
    part("Pillar", car.transform(), meshes::box({0.16f, 1.3f, 0.14f}), paint,
         {side * (kHalfWidth + 0.08f), (kBottom + kTop) * 0.5f, 0.32f}, {0.f, 0.f, side * 6.f});
  part("Bonnet", car.transform(), meshes::box({3.9f, 0.1f, 1.1f}), solid("bonnet", {0.6f, 0.12f, 0.11f, 1.f}),
       {0.f, kBottom - 0.1f, -0.45f}, {-8.f, 0.f, 0.f});
  part("Cowl", car.transform(), meshes::box({3.5f, 0.08f, 0.2f}), solid("cowl", {0.1f, 0.1f, 0.12f, 1.f}),
       {0.f, kBottom - 0.03f, 0.1f});
  // Inside, seen through the glass once it is clear.
  const auto dark = solid("cabin", {0.16f, 0.17f, 0.2f, 1.f});
  part("Dashboard", car.transform(), meshes::box({3.3f, 0.3f, 0.5f}), dark, {0.f, kBottom + 0.1f, 0.75f});
  part("SteeringWheel", car.transform(), meshes::torus(0.22f, 0.03f, 32, 10), dark, {-0.75f, 0.75f, 0.75f},
       {70.f, 0.f, 0.f});
  for (float x : {-0.75f, 0.75f})
    part("Seat", car.transform(), meshes::box({0.6f, 0.75f, 0.2f}), solid("seat", {0.55f, 0.3f, 0.22f, 1.f}),
         {x, 0.95f, 1.5f});
  auto clear = solid("windshield", {0.65f, 0.82f, 0.95f, 0.22f});
  clear->transparent = true;
  clear->doubleSided = true;
  const auto pane = surfacePatch("windshield", glass, 64, 16, towards(kCameraPosition));
  MeshRenderer& glass = *part("Glass", car.transform(), pane, clear).getComponent<MeshRenderer>();

  CoatLooks looks;
  looks.grime = LayerLook::Dust;
  looks.grimeTint = {1.2f, 1.27f, 1.42f, 0.88f};
  looks.grimeStart = {StartState::Kind::Dirty, 1u, 0};
  looks.cleaner = LayerLook::Foam;
  looks.cleanerTint = {0.9f, 0.96f, 1.f, 1.f};
  looks.viewer = kCameraPosition;
  coats = coatSurface(car.transform(), glass, looks);
}

GameObject& buildSpray(Transform& rig) {
  ToolSettings settings;
  settings.name = "Spray";
  settings.cleanSound = true;
  settings.clampMin = {-1.7f, 0.25f, -2.f};
  settings.clampMax = {1.7f, 1.5f, 2.f};
  settings.effect = ParticleStyle::Spray;
  settings.effectPosition = {0.f, 0.22f, 0.17f};
  settings.effectEuler = {90.f, 0.f, 0.f};
  GameObject& spray = makeTool(rig, settings, {1.1f, 0.95f, 0.f}, {0.f, -55.f, 0.f});
  sprayBottleLook(spray, {0.25f, 0.55f, 0.95f, 1.f});
  return spray;
}

// A small bar under the level's number that fills while the wiper sweeps
// right. It rides on the wiper, so it shows only once the wiper is in play;
// its canvas draws under the gameplay screen's, so the completion panel covers it.
Image& buildShineBar(Transform& root) {
  Canvas& canvas = createCanvas("WiperCanvas", -1);
  canvas.gameObject().transform().setParent(&root);
  Image& fill = createFillBar("ShineBar", canvas.transform(), {0.5f, 0.745f}, {360.f, 26.f}, {1.f, 0.9f, 0.4f, 1.f});
  fill.setRaycastTarget(false);
  fill.setFillAmount(0.f);
  if (auto* back = fill.transform().parent()->gameObject().getComponent<Image>()) back->setRaycastTarget(false);
  Text& label = createLabel("ShineLabel", canvas.transform(), "Shine", {0.5f, 0.71f}, {360.f, 40.f}, 30.f);
  label.setRaycastTarget(false);
  return fill;
}

GameObject& buildViper(Transform& rig, Image& shine) {
  ToolSettings settings;
  settings.name = "Viper";
  settings.wiper = true;
  // In the turned rig: x is the depth, held on the plane z = 0; z runs right to left.
  settings.clampMin = kViperArrivalLocal + kViperBoxMin / kViperRigScale;
  settings.clampMax = kViperArrivalLocal + kViperBoxMax / kViperRigScale;
  settings.effect = ParticleStyle::Spray;
  settings.effectPosition = {0.f, -0.02f, 0.04f};
  settings.effectEuler = {-90.f, 0.f, 0.f};
  const Quat turn = quatFromEuler(kViperRigAngles);
  const Vec3 rest = glm::inverse(turn) * (kViperRest - rig.localPosition()) / kViperRigScale;
  GameObject& viper = makeTool(rig, settings, rest, {0.f, 90.f, 0.f});
  viper.transform().setLocalScale(Vec3(1.f / kViperRigScale));
  SmoothDrag3DObject* drag = viper.getComponent<SmoothDrag3DObject>();
  drag->zUse = true;
  drag->ClickBlock = true;
  // Second child: the hint shown once the wiper is ready.
  GameObject& ready = hintArrow("ReadyHint", viper.transform(), {0.f, 0.45f, 0.f}, 0.3f);
  ready.setActive(false);
  showsHint(viper, ready);
  part("Blade", viper.transform(), meshes::box({0.8f, 0.06f, 0.05f}), solid("wiper blade", {0.12f, 0.12f, 0.13f, 1.f}),
       {0.f, 0.f, 0.02f});
  part("Holder", viper.transform(), meshes::box({0.82f, 0.08f, 0.04f}), solid("wiper holder", {0.7f, 0.72f, 0.76f, 1.f}),
       {0.f, 0.05f, -0.02f});
  part("Handle", viper.transform(), meshes::cylinder(0.032f, 0.34f, 14), solid("wiper handle", {0.95f, 0.45f, 0.15f, 1.f}),
       {0.f, 0.24f, -0.03f});
  viper.addComponent<BoxCollider>(Vec3(0.86f, 0.46f, 0.12f), Vec3(0.f, 0.14f, 0.f));

  BrushDragController& pull = viper.addComponent<BrushDragController>();
  pull.liftOffset = 0.06f;
  SwipeRightFill& sweep = viper.addComponent<SwipeRightFill>();
  sweep.fillImage = &shine;
  // The play area: the glass, and the lane to the right the wiper leaves by.
  const Vec3 end = rig.transformPoint(kViperEndLocal);
  ClampPosition& inside = viper.addComponent<ClampPosition>();
  inside.minX = -kHalfWidth + 0.25f;
  inside.maxX = std::max(kHalfWidth - 0.25f, end.x + 0.05f);
  inside.minY = kBottom + 0.05f;
  inside.maxY = kTop - 0.05f;
  viper.setActive(false);
  return viper;
}

}  // namespace

void buildFoggyWindshield(const LevelParts& parts) {
  placeFrame(parts, {kCameraPosition, kCameraAngles, {0.f, 1.f, -0.3f}, kParking});
  Transform& root = parts.root->transform();

  Coats coats;
  buildCar(root, coats);
  GameObject& sprayRig = GameObject::create("SprayRig", &root);
  sprayRig.transform().setLocalPosition(kSprayRig);
  GameObject& viperRig = GameObject::create("ViperRig", &root);
  viperRig.transform().setLocalEulerAngles(kViperRigAngles);
  viperRig.transform().setLocalScale(Vec3(kViperRigScale));
  viperRig.transform().setLocalPosition(kViperArrival -
                                        quatFromEuler(kViperRigAngles) * (kViperArrivalLocal * kViperRigScale));
  GameObject& spray = buildSpray(sprayRig.transform());
  Image& shine = buildShineBar(root);
  GameObject& viper = buildViper(viperRig.transform(), shine);
  shine.transform().parent()->parent()->setParent(&viper.transform());
  const Vec3 nozzle{0.f, 0.22f, 0.17f};
  paintsCoats(spray, coats, {PaintMode::Paint, 0.065f, 0.5f, 0.55f}, {PaintMode::Erase, 0.065f, 0.5f, 0.35f}, nozzle);
  // The blade wipes along its length: a tip at its middle and one towards each end.
  const Brush wipe{PaintMode::Erase, 0.07f, 0.3f, 0.7f};
  for (float x : {0.f, -0.28f, 0.28f}) paintsCoats(viper, coats, wipe, wipe, {x, 0.f, 0.04f});

  Level2& script = hintedLevelScript(parts, spray, viper, coats, {1.1f, 1.28f, -0.55f}, 0.3f);
  script.CarLevel = 4;
  script.Foure = true;
}

}  // namespace spruce
