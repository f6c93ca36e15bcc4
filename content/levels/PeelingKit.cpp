/*
 * Builds the pieces that peeling levels are put together from: nodes that carry a script's fixed
 * numbers to the place a level wants, a brush that works inside such a node, hints, a progress bar
 * and a sheet that can be lifted. Placing rests on one sum, the wanted point minus the scaled
 * local one. For a sheet, make the flat mesh first and then add its shapes in playing order,
 * because addStage measures from the shapes already there.
 */
#include "content/levels/PeelingKit.h"

#include <cmath>

#include "content/levels/TwoToolKit.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/paint/CoverageBar.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshBuilders.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce::peeling {

using namespace twotool;

namespace {
// The closing view every peeling level's script tweens its camera to.
constexpr Vec3 kClosingView{-42.70482f, 4.565f, 1.191f};
}  // namespace

// The node is not turned, so a child at `local` ends at position + local * scale. For local (10,
// 0, 0), scale 0.5 and world (2, 0, 0) the node sits at (-3, 0, 0).
GameObject& rig(const std::string& name, Transform& parent, const Vec3& local, const Vec3& world, float scale) {
  GameObject& node = GameObject::create(name, &parent);
  node.transform().setLocalScale(Vec3(scale));
  node.transform().setLocalPosition(world - local * scale);
  return node;
}

GameObject& cameraRig(const LevelParts& parts, const Vec3& position, const Vec3& euler, const Vec3& pullBack) {
  // Starting `pullBack` short of the closing view means a tween of the local position to
  // kClosingView ends at `position` + `pullBack`, whatever the script's own numbers are.
  const Vec3 start = kClosingView - pullBack;
  GameObject& node = rig("CameraRig", parts.root->transform(), start, position);
  Transform& camera = parts.camera->transform();
  camera.setParent(&node.transform(), false);
  camera.setLocalPosition(start);
  camera.setLocalEulerAngles(euler);
  return node;
}

GameObject& scrubBrush(Transform& rig, const Vec3& parked, float rigScale, PaintLayer& dirt, const Vec3& clampMinWorld,
                       const Vec3& clampMaxWorld) {
  ToolSettings settings;
  settings.name = "Brush";
  settings.dustCleanSound = true;
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {0.f, -0.12f, 0.f};
  // The inverse of rig(): takes off the offset, then the scale. Rotation is ignored, so the rig
  // must be unturned and the limits given in its parent's space.
  const auto toRig = [&](const Vec3& world) { return (world - rig.localPosition()) / rigScale; };
  settings.clampMin = toRig(clampMinWorld);
  settings.clampMax = toRig(clampMaxWorld);
  GameObject& brush = makeTool(rig, settings, parked, Vec3(0.f, 0.f, 0.f));
  brush.transform().setLocalScale(Vec3(1.f / rigScale));
  // Made before the mesh parts, or it would lose its place as child 1.
  GameObject& hint = hintArrow("BrushHint", brush.transform(), {0.f, 0.32f, 0.f}, 0.5f);
  hint.setActive(false);
  const auto wood = solid("brush back", {0.2f, 0.55f, 0.85f, 1.f});
  part("Back", brush.transform(), meshes::box({0.46f, 0.1f, 0.22f}), wood, {0.f, 0.f, 0.f});
  part("Bristles", brush.transform(), meshes::box({0.42f, 0.08f, 0.18f}), solid("bristles", {0.97f, 0.92f, 0.7f, 1.f}),
       {0.f, -0.09f, 0.f});
  part("Handle", brush.transform(), meshes::cylinder(0.04f, 0.34f, 16), wood, {0.f, 0.16f, 0.f});
  brush.addComponent<BoxCollider>(Vec3(0.46f, 0.4f, 0.24f), Vec3(0.f, 0.05f, 0.f));
  SmoothDrag3DObject* drag = brush.getComponent<SmoothDrag3DObject>();
  drag->ClickBlock = true;
  drag->zUse = true;
  // The hint the level shows once the brush is free goes at the first press.
  drag->Pointeruse = true;
  drag->Pointer = &hint;
  paintsWith(brush, dirt, {PaintMode::Erase, 0.09f, 0.5f, 0.6f}, {0.f, -0.13f, 0.f});
  return brush;
}

GameObject& holdHint(const std::string& name, Transform& parent, const Vec3& position, float size) {
  GameObject& arrow = hintArrow(name, parent, position, size);
  GameObject& ring = part("Ring", arrow.transform(), meshes::torus(0.22f, 0.025f, 32, 8),
                          solid("hold ring", {1.f, 0.82f, 0.2f, 1.f}), Vec3(0.f, 0.01f, 0.f));
  tweens().scaleTo(ring.transform(), 1.35f, 0.6f).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo);
  return arrow;
}

Image* barShowing(const LevelParts& parts, GameObject& host, PaintLayer& layer) {
  GameObject* barObject = GameObject::find("ProgressBar");
  Image* bar = barObject ? barObject->getComponent<Image>() : nullptr;
  if (!bar) logError(parts.root->name(), ": the gameplay screen has no ProgressBar to show what is left to clean");
  // Added even when no bar was found, then with a null image.
  CoverageBar& counter = host.addComponent<CoverageBar>();
  counter.layer = &layer;
  counter.image = bar;
  return bar;
}

std::shared_ptr<Mesh> sheet(const std::string& name, const Vec2& size, int columns, int rows) {
  return surfacePatch(
      name, [size](float u, float v) { return Vec3((u - 0.5f) * size.x, 0.f, (v - 0.5f) * size.y); }, columns, rows,
      [](const Vec3&) { return Vec3(0.f, 1.f, 0.f); });
}

int addStage(Mesh& mesh, const std::string& name, const Shaping& to) {
  // Adds up the earlier shapes at full weight, so `now` is where this stage begins.
  std::vector<Vec3> now = mesh.positions();
  for (int s = 0; s < mesh.blendShapeCount(); ++s)
    for (std::size_t v = 0; v < now.size(); ++v) now[v] += mesh.blendShape(s).positionDeltas[v];
  BlendShape shape;
  shape.name = name;
  shape.positionDeltas.resize(now.size());
  // `to` gets the base position, not the moved one. If a point at 0 goes to 1 and then to 3, the
  // deltas are 1 and 2, which together give 3.
  for (std::size_t v = 0; v < now.size(); ++v) shape.positionDeltas[v] = to(mesh.positions()[v]) - now[v];
  return mesh.addBlendShape(std::move(shape));
}

int addOffset(Mesh& mesh, const std::string& name, const Shaping& offset) {
  BlendShape shape;
  shape.name = name;
  for (const Vec3& p : mesh.positions()) shape.positionDeltas.push_back(offset(p));
  return mesh.addBlendShape(std::move(shape));
}

Vec3 rolledUp(const Vec3& p, float from, float front, float radius) {
  if (p.z >= front) return p;
  // Arc length from the roll's front back along the sheet to this point.
  const float arc = front - std::max(p.z, from);
  const float angle = arc / radius;
  // The roll is a circle resting on the sheet at the front. With radius 0.1, an arc of 0.157 is a
  // quarter turn: the point rises 0.1 and lies 0.1 behind the front. Past a full turn the layers
  // coincide, as the radius stays the same.
  return {p.x, p.y + radius * (1.f - std::cos(angle)), front - radius * std::sin(angle)};
}

}  // namespace spruce::peeling
