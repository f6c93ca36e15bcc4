/*
 * Builds the pieces a level with two tools is put together from: sampled surface meshes, the grime
 * and cleaner coats over them, the draggable tools and the script that ties them together. lathe
 * and foldedBand both go through surfacePatch, so the facing of triangles is settled in one place.
 * A level calls coatSurface on its finished surface, then makeTool, gives the tool its BoxCollider
 * and only then calls paintsWith, which looks for that collider once. levelScript comes last,
 * since it takes both tools and the filled Coats.
 */
#include "content/levels/TwoToolKit.h"

#include <cmath>

#include "content/levels/PortraitFraming.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/Level2.h"
#include "game/shell/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/paint/CoverageBar.h"
#include "platform/paint/PaintTool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce::twotool {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr Vec4 kHintYellow{1.f, 0.82f, 0.2f, 1.f};

// The point at fraction `t` of the way along a polyline, by length.
Vec2 alongPolyline(const std::vector<Vec2>& points, float t) {
  // Measures the whole line first, then walks it again using up t * total. With segments of length
  // 1 and 3 and t = 0.5, left starts at 2, the first segment takes 1, and the point lies a third
  // of the way along the second. Needs at least one point.
  float total = 0.f;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  float left = t * total;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float step = glm::distance(points[i - 1], points[i]);
    // The last segment is taken even if rounding leaves a little more than its length, and the
    // clamp then gives its end point. A segment of zero length uses fraction 0, which avoids
    // dividing by zero when points repeat.
    if (left <= step || i + 1 == points.size())
      return glm::mix(points[i - 1], points[i], step > 0.f ? glm::clamp(left / step, 0.f, 1.f) : 0.f);
    left -= step;
  }
  return points.back();
}

}  // namespace

// Samples a grid with one more vertex than cells each way and puts two triangles in each cell: 56
// by 28 cells give 57 * 29 = 1653 vertices and 3136 triangles. Columns and rows must be at least
// 1, or u or v becomes 0 / 0.
std::shared_ptr<Mesh> surfacePatch(const std::string& name, const SurfaceFunction& at, int columns, int rows,
                                   const Outward& outward, const SurfaceColor& color) {
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<Vec4> colors;
  for (int j = 0; j <= rows; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(rows);
    for (int i = 0; i <= columns; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(columns);
      positions.push_back(at(u, v));
      uvs.emplace_back(u, v);
      if (color) colors.push_back(color(u, v));
    }
  }
  // Must match the order of the loops above, row after row: with 56 columns the second row starts
  // at vertex 57.
  const auto index = [columns](int i, int j) { return static_cast<std::uint32_t>(j * (columns + 1) + i); };
  // One way round for the whole patch, the way most of it should face.
  float facing = 0.f;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const Vec3& a = positions[index(i, j)];
      const Vec3& b = positions[index(i + 1, j)];
      const Vec3& c = positions[index(i + 1, j + 1)];
      // One triangle of each cell votes, and only the sign of the sum counts. A few cells that
      // curl away from the outward direction are outvoted and keep the same winding as their
      // neighbours, so the patch has no flipped holes.
      facing += glm::dot(faceNormal(a, b, c), outward((a + b + c) / 3.f));
    }
  std::vector<std::uint32_t> indices;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const std::uint32_t a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
      // Both branches cut the cell along the diagonal a to c; the second just reverses each
      // triangle. A sum of exactly zero keeps the first order.
      if (facing >= 0.f)
        indices.insert(indices.end(), {a, b, c, a, c, d});
      else
        indices.insert(indices.end(), {a, c, b, a, d, c});
    }
  auto mesh = std::make_shared<Mesh>(name);
  mesh->setPositions(std::move(positions));
  mesh->setUvs(std::move(uvs));
  if (color) mesh->setColors(std::move(colors));
  mesh->setIndices(std::move(indices));
  // Has to follow setPositions and setIndices, because the normals come from the wound triangles.
  // They also set the direction in which skinOver lifts a coat.
  mesh->recalculateNormals();
  return mesh;
}

// Cuts the surface into equal bands along u and stacks them in the texture, each across its full
// width, so a long thin surface gets more texels along its length. With 4 bands, the middle of
// band 1 samples the surface at u = 1.5 / 4 = 0.375, and its texture v runs from 0.25 to 0.5.
std::shared_ptr<Mesh> foldedBand(const std::string& name, const SurfaceFunction& at, int bands, int columns,
                                 int rows, const Outward& outward, const SurfaceColor& color) {
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<Vec3> normals;
  std::vector<Vec4> colors;
  std::vector<std::uint32_t> indices;
  const float n = static_cast<float>(bands);
  for (int band = 0; band < bands; ++band) {
    const auto along = [&](float u) { return (static_cast<float>(band) + u) / n; };
    // Each band chooses its own winding here, so a surface that turns right round can still face
    // outwards in every band. The lambdas may capture by reference because surfacePatch calls them
    // before it returns.
    const auto strip = surfacePatch(
        name, [&](float u, float v) { return at(along(u), v); }, columns, rows, outward,
        color ? SurfaceColor([&](float u, float v) { return color(along(u), v); }) : nullptr);
    // Taken before this band's vertices are appended, as the strip's own indices start from 0
    // again.
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (std::size_t i = 0; i < strip->vertexCount(); ++i) {
      positions.push_back(strip->positions()[i]);
      normals.push_back(strip->normals()[i]);
      uvs.emplace_back(strip->uvs()[i].x, (static_cast<float>(band) + strip->uvs()[i].y) / n);
      if (color) colors.push_back(strip->colors()[i]);
    }
    for (std::uint32_t index : strip->indices()) indices.push_back(first + index);
  }
  auto mesh = std::make_shared<Mesh>(name);
  mesh->setPositions(std::move(positions));
  // The strips' normals are kept rather than recalculated; bands share no vertices, so each side
  // of a joint has its own.
  mesh->setNormals(std::move(normals));
  mesh->setUvs(std::move(uvs));
  if (color) mesh->setColors(std::move(colors));
  mesh->setIndices(std::move(indices));
  return mesh;
}

// Holds a copy of the viewer, so the function stays valid after the caller's vector is gone. The
// result is not normalised.
Outward towards(const Vec3& viewer) {
  return [viewer](const Vec3& p) { return viewer - p; };
}

// The height is dropped, so flat caps at right angles to the y axis have no say in the winding;
// the sides decide it.
Outward awayFromAxis() {
  return [](const Vec3& p) { return Vec3(p.x, 0.f, p.z); };
}

// Each profile point is a radius and a height. There are three rows per profile segment, so 5
// points give 12 rows, but rows are spaced evenly by length and need not land on the corners. The
// profile needs at least two points. The first and last columns coincide in space but keep u = 0
// and u = 1.
std::shared_ptr<Mesh> lathe(const std::string& name, const std::vector<Vec2>& profile, int segments) {
  const int rows = static_cast<int>(profile.size() - 1) * 3;
  return surfacePatch(
      name,
      [&profile](float u, float v) {
        const Vec2 p = alongPolyline(profile, v);
        return Vec3(p.x * std::cos(u * kTau), p.y, p.x * std::sin(u * kTau));
      },
      segments, rows, awayFromAxis());
}

// Keeps the source's uvs and indices, so a spot on the skin has the same texture coordinates as
// the surface below it. Vertex colours are not carried over. The source must have a normal for
// each position.
std::shared_ptr<Mesh> skinOver(const Mesh& mesh, float distance) {
  auto skinned = std::make_shared<Mesh>(mesh.name() + " skin");
  std::vector<Vec3> positions = mesh.positions();
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] += mesh.normals()[i] * distance;
  skinned->setPositions(std::move(positions));
  skinned->setNormals(mesh.normals());
  skinned->setUvs(mesh.uvs());
  skinned->setIndices(mesh.indices());
  return skinned;
}

std::shared_ptr<Material> solid(const std::string& name, const Vec4& color) { return Material::make(name, color); }

std::shared_ptr<Material> skin(const std::string& name) {
  auto m = Material::make(name, Vec4(1.f, 1.f, 1.f, 0.f));
  m->transparent = true;
  return m;
}

GameObject& part(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vec3& position, const Vec3& euler, const Vec3& scale) {
  GameObject& o = GameObject::create(name, &parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(euler);
  o.transform().setLocalScale(scale);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

PaintLayer& paintSurface(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                         std::shared_ptr<Material> material, const PaintLayer::Settings& settings) {
  // Copied out before the mesh pointer is moved into part; after that call mesh is empty.
  CollisionMesh collision{mesh->positions(), mesh->uvs(), mesh->indices()};
  GameObject& o = part(name, parent, std::move(mesh), std::move(material));
  o.addComponent<MeshCollider>(std::move(collision));
  return o.addComponent<PaintLayer>(settings);
}

// Both skins come from the same surface, at 0.004 for the grime and 0.008 for the cleaner, so the
// coats don't coincide with it or with each other. The returned pointers refer to components owned
// by the scene objects.
Coats coatSurface(Transform& parent, MeshRenderer& surfaceRenderer, const CoatLooks& looks) {
  const Mesh& surface = *surfaceRenderer.mesh();
  Coats coats;
  coats.layer = &GameObject::create("Dirt", &parent);
  PaintLayer::Settings grime;
  grime.resolution = looks.resolution;
  grime.look = looks.grime;
  grime.start = looks.grimeStart;
  grime.tint = looks.grimeTint;
  coats.grime = &paintSurface("Grime", coats.layer->transform(), skinOver(surface, 0.004f), skin("grime"), grime);
  PaintLayer::Settings cleaner;
  cleaner.resolution = looks.resolution;
  cleaner.look = looks.cleaner;
  cleaner.start.kind = StartState::Kind::Clean;
  cleaner.tint = looks.cleanerTint;
  coats.cleaner =
      &paintSurface("Cleaner", coats.layer->transform(), skinOver(surface, 0.008f), skin("cleaner"), cleaner);
  const Vec3 centre = surface.bounds().centre();
  // A further nudge of 0.002 towards the viewer. The centre is in the mesh's own coordinates, so
  // the viewer must be given in those too, and must not lie on the centre, where normalize has no
  // direction.
  coats.cleaner->transform().setLocalPosition(glm::normalize(looks.viewer - centre) * 0.002f);
  MeshRenderer* grimeRenderer = coats.grime->gameObject().getComponent<MeshRenderer>();
  // Links the stack from the bottom up: surface, grime, cleaner. The order must agree with the
  // skin distances above.
  grimeRenderer->setLayerBelow(&surfaceRenderer);
  coats.cleaner->gameObject().getComponent<MeshRenderer>()->setLayerBelow(grimeRenderer);
  return coats;
}

// Returns a tool that can be dragged but has no shape, collider or brush yet; the caller adds
// those.
GameObject& makeTool(Transform& parent, const ToolSettings& settings, const Vec3& position, const Vec3& euler) {
  GameObject& tool = GameObject::create(settings.name, &parent);
  tool.transform().setLocalPosition(position);
  tool.transform().setLocalEulerAngles(euler);
  GameObject& effect = GameObject::create("Effect", &tool.transform());
  effect.transform().setLocalPosition(settings.effectPosition);
  effect.transform().setLocalEulerAngles(settings.effectEuler);
  ParticleEffect& particles = effect.addComponent<ParticleEffect>(settings.effect);
  particles.settings().looping = true;
  effect.setActive(false);
  SmoothDrag3DObject& drag = tool.addComponent<SmoothDrag3DObject>();
  drag.CleanSound = settings.cleanSound;
  drag.DustCleanSound = settings.dustCleanSound;
  drag.Wiper = settings.wiper;
  // The start position is not clamped here and may lie outside these limits: the car wash's water
  // gun starts at z = -3.36 with a minimum of -2.6.
  drag.clampMin = settings.clampMin;
  drag.clampMax = settings.clampMax;
  return tool;
}

// Adds one painter for one layer, so a tool that works on both coats is passed here twice and can
// use a different brush on each.
PaintTool& paintsWith(GameObject& tool, PaintLayer& layer, const Brush& brush, const Vec3& tipOffset, GameObject* tip) {
  PaintTool& painter = tool.addComponent<PaintTool>();
  painter.brush = brush;
  painter.tip = tip;
  painter.tipOffset = tipOffset;
  painter.targets = {&layer};
  const Ref<SmoothDrag3DObject> drag(tool.getComponent<SmoothDrag3DObject>());
  // Looked up once, now. A box added after this call is not noticed, and the tool would then paint
  // without the contact check.
  BoxCollider* box = tool.getComponent<BoxCollider>();
  const Ref<BoxCollider> contact(box);
  painter.inUse = [drag, contact, needsContact = box != nullptr] {
    const SmoothDrag3DObject* d = drag.get();
    // Asked afresh at each call, so a tool that is destroyed, let go or click-blocked stops
    // painting, as does one used while ForUI is set.
    if (!d || !d->isDragging || d->ClickBlock || GameManager::Instance()->ForUI) return false;
    // For a tool that had a box, disabling or removing the box turns the painting off.
    if (needsContact && !(contact && contact->enabled())) return false;
    return Engine::current().system<Input>().pointerHeld();
  };
  return painter;
}

void paintsCoats(GameObject& tool, const Coats& coats, const Brush& onCleaner, const Brush& onGrime,
                 const Vec3& tipOffset) {
  paintsWith(tool, *coats.cleaner, onCleaner, tipOffset);
  paintsWith(tool, *coats.grime, onGrime, tipOffset);
}

// Adds the collider as well as the look, so it belongs before paintsWith or paintsCoats. The box
// spans y from -0.23 to 0.27, just past the bottle's foot at -0.2 and the head's top at 0.25.
void sprayBottleLook(GameObject& spray, const Vec4& bottleColor) {
  part("Bottle", spray.transform(),
       lathe("spray bottle", {{0.f, -0.2f}, {0.1f, -0.2f}, {0.11f, 0.05f}, {0.06f, 0.14f}, {0.f, 0.14f}}),
       solid("spray bottle", bottleColor));
  const auto white = solid("spray head", {0.96f, 0.96f, 0.97f, 1.f});
  part("Head", spray.transform(), meshes::box({0.08f, 0.1f, 0.2f}), white, {0.f, 0.2f, 0.04f});
  part("Nozzle", spray.transform(), meshes::box({0.05f, 0.05f, 0.05f}), solid("nozzle", {0.2f, 0.2f, 0.25f, 1.f}),
       {0.f, 0.22f, 0.15f});
  part("Trigger", spray.transform(), meshes::box({0.03f, 0.12f, 0.03f}), white, {0.f, 0.12f, 0.11f},
       {-20.f, 0.f, 0.f});
  spray.addComponent<BoxCollider>(Vec3(0.24f, 0.5f, 0.3f), Vec3(0.f, 0.02f, 0.02f));
}

void showsHint(GameObject& tool, GameObject& hint) {
  SmoothDrag3DObject* drag = tool.getComponent<SmoothDrag3DObject>();
  drag->Pointeruse = true;
  drag->Pointer = &hint;
}

void placeFrame(const LevelParts& parts, const FramePlaces& places) {
  parts.camera->transform().setLocalPosition(places.camera);
  parts.camera->transform().setLocalEulerAngles(places.cameraAngles);
  parts.stars->transform().setLocalPosition(places.stars);
  parts.toolParking->transform().setLocalPosition(places.toolParking);
}

Transform& levelSpace(const LevelParts& parts, const std::string& name, const Vec3& position, float scale,
                      const FramePlaces& places) {
  Transform& space = GameObject::create(name, &parts.root->transform()).transform();
  space.setLocalPosition(position);
  space.setLocalScale(Vec3(scale));
  for (GameObject* moved : {parts.camera, parts.stars, parts.toolParking}) moved->transform().setParent(&space);
  // Set after the change of parent, so these places count in the new space and shrink or grow with
  // it: at scale 0.5, a camera at height 2 sits 1 above the space's origin, measured in the root.
  parts.camera->transform().setLocalPosition(places.camera);
  parts.camera->transform().setLocalEulerAngles(places.cameraAngles);
  parts.stars->transform().setLocalPosition(places.stars);
  parts.toolParking->transform().setLocalPosition(places.toolParking);
  return space;
}

// floorY is the floor's top and wallZ the wall's front face; the offsets of 0.1 are half the
// slabs' thickness. With wallZ = 2.2 the floor runs from z = -19.8 to 4.2, passing under the wall.
void room(Transform& parent, const Vec4& floorColor, const Vec4& wallColor, float wallZ, float floorY) {
  GameObject& floor = part("Floor", parent, meshes::box({24.f, 0.2f, 24.f}), solid("floor", floorColor),
                           {0.f, floorY - 0.1f, wallZ - 10.f});
  floor.addComponent<BoxCollider>(Vec3(24.f, 0.2f, 24.f));
  GameObject& wall = part("Wall", parent, meshes::box({24.f, 12.f, 0.2f}), solid("wall", wallColor),
                          {0.f, floorY + 6.f, wallZ + 0.1f});
  wall.addComponent<BoxCollider>(Vec3(24.f, 12.f, 0.2f));
}

// The head's tip is at the arrow's origin and points down, so position is the lowest point the tip
// reaches.
GameObject& hintArrow(const std::string& name, Transform& parent, const Vec3& position, float size) {
  GameObject& arrow = GameObject::create(name, &parent);
  arrow.transform().setLocalPosition(position);
  arrow.transform().setLocalScale(Vec3(size));
  const auto yellow = solid("hint", kHintYellow);
  part("Head", arrow.transform(), lathe("hint head", {{0.f, 0.f}, {0.16f, 0.22f}, {0.f, 0.22f}}, 20), yellow);
  part("Shaft", arrow.transform(), meshes::cylinder(0.06f, 0.3f, 16), yellow, {0.f, 0.37f, 0.f});
  // The target is a fixed local height and the loop never ends, so moving the arrow itself later
  // would fight the tween. At size 0.5 it rises 0.075 and comes back.
  tweens()
      .moveLocalY(arrow.transform(), position.y + 0.15f * size, 0.45f)
      .ease(Ease::InOutSine)
      .loops(-1, LoopType::Yoyo);
  return arrow;
}

// Both places are in the parent's space. The result is the arrow, not its holder, so switching it
// off leaves the holder in place.
GameObject& hintArrow(const std::string& name, Transform& parent, const Vec3& landscape, const Vec3& portrait,
                      float size) {
  // The arrow bobs in its own space, so it is its holder that changes place.
  GameObject& spot = GameObject::create(name + "Spot", &parent);
  spot.transform().setLocalPosition(landscape);
  restsInPortraitAt(spot, portrait);
  return hintArrow(name, spot.transform(), Vec3(0.f), size);
}

VirtualCamera::FollowRig toolFollowRig() {
  VirtualCamera::FollowRig rig;
  rig.damping = 0.4f;
  rig.deadZone = Vec2(0.5f, 0.45f);
  rig.reach = Vec3(0.9f, 0.45f, 0.45f);
  return rig;
}

Level2& levelScript(const LevelParts& parts, GameObject& firstTool, GameObject& secondTool, const Coats& coats) {
  // A camera without a VirtualCamera simply goes without the follow rig.
  if (auto* shot = parts.camera->getComponent<VirtualCamera>()) shot->setFollowRig(toolFollowRig());
  Level2& script = parts.root->addComponent<Level2>();
  script.Tools = {&firstTool, &secondTool};
  script.VRCamers = {parts.camera};
  script.MainLayer = coats.layer;
  GameObject* barObject = GameObject::find("ProgressBar");
  Image* bar = barObject ? barObject->getComponent<Image>() : nullptr;
  // A missing bar is logged but doesn't stop the build; the script and the counter then both get a
  // null image.
  if (!bar) logError(parts.root->name(), ": the gameplay screen has no ProgressBar for the level's progress");
  script.Bar = bar;
  CoverageBar& counter = parts.root->addComponent<CoverageBar>();
  // Progress starts by counting cleaner painted on, the first tool's job; the grime is not
  // measured here.
  counter.layer = coats.cleaner;
  counter.image = bar;
  counter.direction = CoverageBar::Direction::Painted;
  return script;
}

// The same arrow goes to the first tool's drag and to the script. It hangs from the level's root,
// so hintPosition is in root space even when the level uses levelSpace.
Level2& hintedLevelScript(const LevelParts& parts, GameObject& firstTool, GameObject& secondTool, const Coats& coats,
                          const Vec3& hintPosition, float hintSize) {
  GameObject& hint = hintArrow("Demolayer", parts.root->transform(), hintPosition, hintSize);
  showsHint(firstTool, hint);
  Level2& script = levelScript(parts, firstTool, secondTool, coats);
  script.Demolayer = &hint;
  return script;
}

}  // namespace spruce::twotool
