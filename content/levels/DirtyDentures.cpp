#include "content/levels/DirtyDentures.h"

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
#include "platform/render/TargetGroup.h"

namespace spruce {

namespace {

using namespace twotool;

constexpr float kPi = 3.14159265359f;
// The arch of teeth opens away from the camera, its front at z = -0.42.
constexpr Vec3 kArchCentre{0.f, 0.f, 0.1f};
constexpr Vec2 kArchRadii{0.72f, 0.52f};  // across and in depth
constexpr float kArchHalfAngle = 72.f;
constexpr float kBottom = 0.12f, kTop = 0.92f;
constexpr float kUpperTeeth = 10.f, kLowerTeeth = 12.f;
constexpr Vec3 kCameraPosition{0.f, 1.05f, -1.75f};
constexpr Vec3 kCameraAngles{14.f, 0.f, 0.f};
// The tools' parent is named "8", so the tooth brush plays its own loop. At
// 1.3 times the tools' size it brings the brush to local (-1.068, 0.33,
// -0.416) in front of the teeth, and sends it to (-3.501, 0.195, 0.132),
// off the left edge.
constexpr Vec3 kToolsPosition{1.138f, 0.121f, -0.459f};
constexpr float kToolsScale = 1.3f;
constexpr Vec3 kParking{3.4f, 1.6f, -1.2f};
// In portrait the toothpaste waits below the teeth's right side (in the tools' space), its hint over it.
constexpr Vec3 kPastePortrait{-0.645f, 0.2f, -0.416f};
constexpr Vec3 kHintOverPaste{-0.12f, 0.2f, -0.05f};

constexpr Vec4 kGum{0.93f, 0.48f, 0.55f, 1.f};
constexpr Vec4 kTooth{0.99f, 0.97f, 0.92f, 1.f};
constexpr Vec4 kToothEdge{0.72f, 0.69f, 0.64f, 1.f};
constexpr Vec4 kBite{0.35f, 0.12f, 0.16f, 1.f};

enum class Band { Gum, Tooth, Bite };

// How far across its tooth a point of a row is: 0 at the gaps, 1 in the middle.
float acrossTooth(float u, float teethInRow) {
  const float f = u * teethInRow - std::floor(u * teethInRow);
  return std::sin(f * kPi);
}

// Gums arch over each tooth, tooth tips round off at the bite.
Band bandAt(float u, float v) {
  if (v >= 0.5f) {
    const float across = acrossTooth(u, kUpperTeeth);
    if (v > 0.8f + 0.06f * across) return Band::Gum;
    return v < 0.53f + 0.05f * (1.f - std::sqrt(across)) ? Band::Bite : Band::Tooth;
  }
  const float across = acrossTooth(u, kLowerTeeth);
  if (v < 0.2f - 0.06f * across) return Band::Gum;
  return v > 0.47f - 0.05f * (1.f - std::sqrt(across)) ? Band::Bite : Band::Tooth;
}

float toothBulge(float u, float v) { return std::sqrt(acrossTooth(u, v >= 0.5f ? kUpperTeeth : kLowerTeeth)); }

// The front of the teeth and gums: u runs round the arch from left to right,
// v from the lower gum to the upper one. Teeth bulge one by one; the gums
// stand out and the bite line sinks in.
Vec3 teeth(float u, float v) {
  const float angle = glm::radians(-kArchHalfAngle + 2.f * kArchHalfAngle * u);
  float out = 0.f;
  switch (bandAt(u, v)) {
    case Band::Gum: out = 0.06f; break;
    case Band::Bite: out = -0.04f; break;
    case Band::Tooth: out = 0.045f * toothBulge(u, v); break;
  }
  return kArchCentre + Vec3((kArchRadii.x + out) * std::sin(angle), glm::mix(kBottom, kTop, v),
                            -(kArchRadii.y + out) * std::cos(angle));
}

Vec4 teethColor(float u, float v) {
  switch (bandAt(u, v)) {
    case Band::Gum: return kGum;
    case Band::Bite: return kBite;
    case Band::Tooth: break;
  }
  return glm::mix(kToothEdge, kTooth, toothBulge(u, v));
}

// The top of the upper gum, seen from a little above: a flat ring round the arch.
Vec3 gumTop(float u, float v) {
  const float angle = glm::radians(-kArchHalfAngle + 2.f * kArchHalfAngle * u);
  const float in = 0.06f - 0.3f * v;
  return kArchCentre + Vec3((kArchRadii.x + in) * std::sin(angle), kTop, -(kArchRadii.y + in) * std::cos(angle));
}

GameObject& buildDentures(Transform& parent, Coats& coats) {
  GameObject& dentures = GameObject::create("Dentures", &parent);
  const auto front = surfacePatch("dentures", teeth, 96, 48, towards(kCameraPosition), teethColor);
  auto enamel = solid("dentures", Vec4(1.f));
  MeshRenderer& teeth = *part("Teeth", dentures.transform(), front, enamel).getComponent<MeshRenderer>();
  auto gum = solid("gum", kGum);
  gum->doubleSided = true;
  part("GumTop", dentures.transform(),
       surfacePatch("gum top", gumTop, 48, 4, [](const Vec3&) { return Vec3(0.f, 1.f, 0.f); }), gum);

  CoatLooks looks;
  looks.grime = LayerLook::Dirt;
  looks.grimeTint = {1.f, 0.92f, 0.55f, 0.75f};
  looks.grimeStart = {StartState::Kind::Smudges, 11u, 20};
  looks.cleaner = LayerLook::Foam;
  looks.cleanerTint = {0.82f, 1.f, 0.94f, 1.f};
  looks.viewer = kCameraPosition;
  coats = coatSurface(dentures.transform(), teeth, looks);
  return dentures;
}

void buildCounter(Transform& root) {
  room(root, {0.74f, 0.7f, 0.66f, 1.f}, {0.66f, 0.84f, 0.9f, 1.f}, 1.3f);
  // A glass of water behind the teeth.
  auto glass = solid("glass", {0.75f, 0.9f, 1.f, 0.35f});
  glass->transparent = true;
  part("Glass", root, meshes::cylinder(0.22f, 0.7f, 28), glass, {1.25f, 0.35f, 0.75f});
  auto water = solid("water", {0.45f, 0.75f, 0.95f, 0.4f});
  water->transparent = true;
  part("Water", root, meshes::cylinder(0.2f, 0.45f, 28), water, {1.25f, 0.23f, 0.75f});
}

GameObject& buildToothpaste(Transform& tools) {
  ToolSettings settings;
  settings.name = "Toothpaste";
  settings.cleanSound = true;
  settings.clampMin = {-1.6f, -0.1f, -2.f};
  settings.clampMax = {0.f, 0.75f, 2.f};
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {0.f, 0.f, 0.3f};
  settings.effectEuler = {90.f, 0.f, 0.f};
  GameObject& tube = makeTool(tools, settings, {-0.4f, 0.48f, -0.416f}, {6.f, -35.f, 0.f});
  tube.transform().setLocalScale(Vec3(1.f / kToolsScale));
  part("Tube", tube.transform(), meshes::cylinder(0.09f, 0.42f, 24), solid("tube", {0.97f, 0.97f, 0.98f, 1.f}),
       Vec3(0.f), {90.f, 0.f, 0.f}, {1.f, 1.f, 0.6f});
  part("Stripe", tube.transform(), meshes::cylinder(0.092f, 0.12f, 24), solid("tube stripe", {0.2f, 0.5f, 0.9f, 1.f}),
       {0.f, 0.f, 0.04f}, {90.f, 0.f, 0.f}, {1.f, 1.f, 0.6f});
  part("Cap", tube.transform(), meshes::cylinder(0.05f, 0.07f, 20), solid("cap", {0.9f, 0.2f, 0.25f, 1.f}),
       {0.f, 0.f, 0.245f}, {90.f, 0.f, 0.f});
  part("Crimp", tube.transform(), meshes::box({0.2f, 0.03f, 0.05f}), solid("crimp", {0.85f, 0.85f, 0.88f, 1.f}),
       {0.f, 0.f, -0.225f});
  tube.addComponent<BoxCollider>(Vec3(0.22f, 0.16f, 0.56f));
  return tube;
}

GameObject& buildToothBrush(Transform& tools) {
  ToolSettings settings;
  settings.name = "ToothBrush";
  settings.dustCleanSound = true;
  settings.clampMin = {-2.f, -0.25f, -2.f};
  settings.clampMax = {0.4f, 0.9f, 2.f};
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {-0.28f, 0.f, 0.1f};
  GameObject& brush = makeTool(tools, settings, {-0.45f, 0.1f, -0.416f}, {0.f, -24.f, 0.f});
  brush.transform().setLocalScale(Vec3(1.f / kToolsScale));
  const auto plastic = solid("tooth brush", {0.3f, 0.75f, 0.85f, 1.f});
  part("Handle", brush.transform(), meshes::box({0.5f, 0.06f, 0.05f}), plastic, {0.02f, 0.f, 0.f});
  part("Grip", brush.transform(), meshes::box({0.2f, 0.07f, 0.055f}), solid("grip", {0.95f, 0.4f, 0.5f, 1.f}),
       {0.16f, 0.f, 0.f});
  part("Head", brush.transform(), meshes::box({0.13f, 0.055f, 0.04f}), plastic, {-0.28f, 0.f, 0.01f});
  part("Bristles", brush.transform(), meshes::box({0.12f, 0.05f, 0.065f}), solid("bristles", {0.97f, 0.98f, 1.f, 1.f}),
       {-0.28f, 0.f, 0.055f});
  brush.addComponent<BoxCollider>(Vec3(0.62f, 0.1f, 0.14f), Vec3(-0.02f, 0.f, 0.03f));
  brush.setActive(false);
  return brush;
}

}  // namespace

void buildDirtyDentures(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  parts.camera->transform().setLocalPosition(kCameraPosition);
  parts.camera->transform().setLocalEulerAngles(kCameraAngles);
  parts.stars->transform().setLocalPosition({0.f, 1.f, -0.4f});
  parts.toolParking->transform().setLocalPosition(kParking);

  buildCounter(root);
  Coats coats;
  GameObject& dentures = buildDentures(root, coats);

  GameObject& tools = GameObject::create("8", &root);
  tools.transform().setLocalPosition(kToolsPosition);
  tools.transform().setLocalScale(Vec3(kToolsScale));
  GameObject& paste = buildToothpaste(tools.transform());
  GameObject& brush = buildToothBrush(tools.transform());
  const Vec3 nozzle{0.f, 0.f, 0.29f};
  paintsWith(paste, *coats.cleaner, {PaintMode::Paint, 0.07f, 0.45f, 0.6f}, nozzle);
  paintsWith(paste, *coats.grime, {PaintMode::Erase, 0.07f, 0.45f, 0.45f}, nozzle);
  const Vec3 bristles{-0.28f, 0.f, 0.09f};
  const Brush scrub{PaintMode::Erase, 0.075f, 0.4f, 0.6f};
  paintsWith(brush, *coats.cleaner, scrub, bristles);
  paintsWith(brush, *coats.grime, scrub, bristles);

  // The camera follows the brush and the teeth together once the brush is in.
  GameObject& targets = GameObject::create("CameraTargets", &root);
  TargetGroup& group = targets.addComponent<TargetGroup>();
  group.addTarget(&paste, 0.f);
  group.addTarget(&dentures, 1.f);

  // A portrait view, narrowed to the teeth, loses its sides: the toothpaste waits below them there.
  parts.camera->addComponent<PortraitLens>().subject = &dentures;
  restsInPortraitAt(paste, kPastePortrait);
  GameObject& hint = hintArrow("Demolayer", root, {0.5f, 0.95f, -1.05f},
                               kToolsPosition + kToolsScale * kPastePortrait + kHintOverPaste, 0.25f);
  SmoothDrag3DObject* pasteDrag = paste.getComponent<SmoothDrag3DObject>();
  pasteDrag->Pointeruse = true;
  pasteDrag->Pointer = &hint;
  brush.getComponent<SmoothDrag3DObject>()->ClickBlock = true;

  Level2& script = levelScript(parts, paste, brush, coats);
  script.Demolayer = &hint;
  script.CarLevel = 3;
  script.CameraScript = &group;
  script.Third = true;
}

}  // namespace spruce
