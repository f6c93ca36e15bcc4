/*
 * Puts a tiled wall before the camera, lays a coat of grime and a coat of cleaner on it, and hangs
 * two tools in front: a spray that is out from the start and a brush that begins hidden. The entry
 * point at the bottom frames the camera, builds the wall so that the coats exist, builds both
 * tools under one turned and scaled parent, ties their strokes to the coats and last hands
 * everything to the level script. Tool positions and drag limits are therefore written in that
 * parent's axes, not the level's.
 */
#include "content/levels/GrimyGrout.h"

#include "content/levels/TwoToolKit.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/Level2.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/Texture.h"

namespace spruce {

namespace {

using namespace twotool;

// The tiled panel faces the camera (-z) from z = 0.3.
constexpr Vec2 kPanelMin{-1.4f, 0.28f};
constexpr Vec2 kPanelMax{1.4f, 1.68f};
constexpr float kPanelZ = 0.3f;
// Over a panel of 2.8 by 1.4 this makes tiles 0.28 square; changing either the counts or the panel
// alone stretches them.
constexpr int kTilesAcross = 10, kTilesUp = 5;
// Besides placing the camera, this point orients the tile patch and serves as the coats' viewer,
// so moving it affects all three.
constexpr Vec3 kCameraPosition{0.f, 1.02f, -2.1f};
constexpr Vec3 kCameraAngles{0.f, 0.f, 0.f};
// The tools' parent is named "10", so the brush plays the small-brush loop.
// Turned a quarter round (+z to the left, +x away) at 1.4 times the tools'
// size, it brings the brush to local (-0.366, 0.375, -0.624), in front of the
// tiles, and sends it to (-0.796, 0.268, -1.936), off the right edge.
constexpr Vec3 kToolsPosition{-1.174f, 0.325f, 0.162f};
constexpr Vec3 kToolsAngles{0.f, -90.f, 0.f};
constexpr float kToolsScale = 1.4f;
constexpr Vec3 kParking{-2.8f, 1.7f, -0.5f};
// In the turned parent: x is the depth, held at the tools' own; z runs right to left.
constexpr Vec3 kClampMin{-0.37f, -0.1f, -1.92f};
// Level x is -1.174 - 1.4 z here, so z from -1.92 to 0.24 spans 1.51 to -1.51, a little past the
// panel's 1.4 on both sides. Level y is 0.325 + 1.4 y, from 0.185 to 1.725. The 0.01 of play in x
// keeps the depth near -0.35, about 0.65 in front of the tiles.
constexpr Vec3 kClampMax{-0.36f, 1.f, 0.24f};

// Cream tiles with a little variation each, and grey grout between them.
std::shared_ptr<Texture> tiles() {
  constexpr int n = 320;
  auto texture = std::make_shared<Texture>("tiles", n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // A tile is 32 texels wide and 64 high. Multiplying before dividing keeps the sums whole: x
      // = 70 gives 700, so column 2 and place 60 of 320 inside it.
      const int tx = x * kTilesAcross / n, ty = y * kTilesUp / n;
      const int fx = x * kTilesAcross % n, fy = y * kTilesUp % n;
      // Three texels of grout start each tile both ways: fx is 0, 10 and 20 before it passes 26,
      // and fy is 0, 5 and 10 before it passes its limit of 14.
      const bool grout = fx < 26 || fy < 26 * kTilesUp / kTilesAcross + 1;
      // A fixed sum of the tile's column and row, so the pattern is the same at every build. It
      // gives 0 to 18 in steps of 3: tile (1, 0) has 37 % 7 = 2, so it is 6 darker.
      const int shade = ((tx * 37 + ty * 53) % 7) * 3;
      const Rgba8 tile{static_cast<std::uint8_t>(236 - shade), static_cast<std::uint8_t>(240 - shade),
                       static_cast<std::uint8_t>(238 - shade / 2), 255};
      texture->setPixel(x, y, grout ? Rgba8{128, 130, 128, 255} : tile);
    }
  return texture;
}

Vec3 panel(float u, float v) {
  return {glm::mix(kPanelMin.x, kPanelMax.x, u), glm::mix(kPanelMin.y, kPanelMax.y, v), kPanelZ};
}

void buildBathroom(Transform& root, Coats& coats) {
  room(root, {0.36f, 0.44f, 0.52f, 1.f}, {0.74f, 0.88f, 0.9f, 1.f}, kPanelZ + 0.02f);
  GameObject& wall = GameObject::create("TiledWall", &root);
  const auto surface = surfacePatch("tiles", panel, 20, 12, towards(kCameraPosition));
  MeshRenderer& tiled =
      *part("Tiles", wall.transform(), surface, Material::make("tiles", Vec4(1.f), tiles())).getComponent<MeshRenderer>();
  const auto trim = solid("trim", {0.35f, 0.55f, 0.75f, 1.f});
  part("TrimTop", root, meshes::box({2.7f, 0.06f, 0.06f}), trim, {0.f, kPanelMax.y + 0.03f, kPanelZ - 0.02f});
  part("TrimBottom", root, meshes::box({2.7f, 0.06f, 0.06f}), trim, {0.f, kPanelMin.y - 0.03f, kPanelZ - 0.02f});
  part("Shelf", root, meshes::box({1.f, 0.05f, 0.22f}), solid("shelf", {0.95f, 0.95f, 0.96f, 1.f}),
       {0.85f, 0.14f, kPanelZ - 0.12f});
  part("Soap", root, lathe("soap", {{0.f, 0.f}, {0.07f, 0.f}, {0.08f, 0.12f}, {0.05f, 0.2f}, {0.f, 0.2f}}),
       solid("soap", {0.95f, 0.55f, 0.7f, 1.f}), {0.7f, 0.165f, kPanelZ - 0.12f});

  CoatLooks looks;
  looks.grime = LayerLook::Dirt;
  looks.grimeTint = {0.5f, 0.55f, 0.4f, 0.7f};
  looks.grimeStart = {StartState::Kind::Smudges, 5u, 30};
  looks.cleaner = LayerLook::Foam;
  looks.cleanerTint = {0.95f, 0.98f, 1.f, 1.f};
  looks.viewer = kCameraPosition;
  // Fills the caller's coats, so this has to run before any tool is tied to them.
  coats = coatSurface(wall.transform(), tiled, looks);
}

// A tool under the turned, scaled parent, at its own size, dragged in depth
// and kept inside the tools' box.
GameObject& makeGroutTool(Transform& tools, ToolSettings settings, const Vec3& position, const Vec3& euler) {
  // The settings come in by value, so the shared box replaces whatever limits the caller set
  // without touching the caller's copy.
  settings.clampMin = kClampMin;
  settings.clampMax = kClampMax;
  GameObject& tool = makeTool(tools, settings, position, euler);
  // Cancels the parent's 1.4 for the tool's own parts, while its position is still scaled by it.
  tool.transform().setLocalScale(Vec3(1.f / kToolsScale));
  tool.getComponent<SmoothDrag3DObject>()->zUse = true;
  return tool;
}

GameObject& buildSpray(Transform& tools) {
  ToolSettings settings;
  settings.name = "Spray";
  settings.cleanSound = true;
  settings.effect = ParticleStyle::Spray;
  settings.effectPosition = {0.f, 0.25f, 0.17f};
  settings.effectEuler = {90.f, 0.f, 0.f};
  // Works out at about (0.75, 1.05, -0.35) in the level, inside the drag box and at the brush's
  // working depth.
  GameObject& spray = makeGroutTool(tools, settings, {-0.366f, 0.518f, -1.374f}, {0.f, 22.f, 0.f});
  sprayBottleLook(spray, {0.35f, 0.78f, 0.55f, 1.f});
  return spray;
}

GameObject& buildGroutBrush(Transform& tools) {
  ToolSettings settings;
  settings.name = "GroutBrush";
  settings.dustCleanSound = true;
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {-0.24f, 0.f, 0.1f};
  GameObject& brush = makeGroutTool(tools, settings, {-0.366f, -0.018f, -1.981f}, {-20.f, 55.f, 0.f});
  // Second child: the hint shown once the brush is ready.
  GameObject& ready = hintArrow("ReadyHint", brush.transform(), {-0.1f, 0.12f, 0.f}, 0.3f);
  // The brush's visible parts are added after the hint so that it keeps its place among the
  // children.
  ready.setActive(false);
  showsHint(brush, ready);
  const auto handle = solid("brush handle", {0.95f, 0.5f, 0.15f, 1.f});
  part("Handle", brush.transform(), meshes::box({0.42f, 0.05f, 0.06f}), handle, {0.05f, 0.f, 0.f});
  part("Head", brush.transform(), meshes::box({0.15f, 0.08f, 0.05f}), handle, {-0.24f, 0.f, 0.f});
  part("Bristles", brush.transform(), meshes::box({0.14f, 0.07f, 0.06f}), solid("bristles", {0.97f, 0.97f, 0.95f, 1.f}),
       {-0.24f, 0.f, 0.05f});
  brush.addComponent<BoxCollider>(Vec3(0.56f, 0.12f, 0.16f), Vec3(-0.04f, 0.f, 0.02f));
  brush.getComponent<SmoothDrag3DObject>()->ClickBlock = true;
  // Hidden while the spray is in use; the level script gets it as the second tool.
  brush.setActive(false);
  return brush;
}

}  // namespace

void buildGrimyGrout(const LevelParts& parts) {
  placeFrame(parts, {kCameraPosition, kCameraAngles, {0.f, 1.f, 0.f}, kParking});
  Transform& root = parts.root->transform();

  Coats coats;
  buildBathroom(root, coats);
  GameObject& tools = GameObject::create("10", &root);
  tools.transform().setLocalPosition(kToolsPosition);
  tools.transform().setLocalEulerAngles(kToolsAngles);
  tools.transform().setLocalScale(Vec3(kToolsScale));
  GameObject& spray = buildSpray(tools.transform());
  GameObject& brush = buildGroutBrush(tools.transform());
  const Vec3 nozzle{0.f, 0.22f, 0.17f};
  // The spray's two strokes differ, one painting and one erasing, while both of the brush's
  // strokes below erase.
  paintsCoats(spray, coats, {PaintMode::Paint, 0.07f, 0.5f, 0.55f}, {PaintMode::Erase, 0.07f, 0.5f, 0.4f}, nozzle);
  const Brush scrub{PaintMode::Erase, 0.07f, 0.4f, 0.6f};
  // The tip lies on the front face of the bristles: their centre at 0.05 plus half their depth of
  // 0.06.
  paintsCoats(brush, coats, scrub, scrub, {-0.24f, 0.f, 0.08f});

  Level2& script = hintedLevelScript(parts, spray, brush, coats, {0.72f, 1.42f, -0.35f}, 0.3f);
  script.CarLevel = 4;
  script.Foure = true;
}

}  // namespace spruce
