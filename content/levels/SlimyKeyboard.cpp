/*
 * Builds a desk scene that is played in stages and wires it to a Level6Handler on the root. Four
 * swipes spread bands of slime across a keyboard, then a single sheet of the same slime is held
 * and rolled off, leaving drips and a grime layer. Three loose keys can be dragged between the
 * board and a tray, and a brush works on the grime. The objects for later stages are created here
 * but left inactive, with pointers to them stored in the handler and the swipe detectors. Parts
 * are therefore built before whatever points at them, and the slime meshes share one surface
 * function so that one can stand in for the other.
 */
#include "content/levels/SlimyKeyboard.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/levels/PeelingKit.h"
#include "content/levels/TwoToolKit.h"
#include "game/levels/SwipeDetector.h"
#include "game/levels/CollitionDetection.h"
#include "game/levels/DragSystem.h"
#include "game/levels/Level6Handler.h"
#include "game/levels/SwipeDetectorLevel6.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

using namespace twotool;

constexpr Vec3 kCameraPosition{0.45f, 2.25f, -1.85f};
constexpr Vec3 kCameraAngles{52.f, 0.f, 0.f};
// The keyboard's top: keys of 0.19 on a 0.225 pitch, 5 rows by 14.
constexpr Vec2 kKeyboardSize{3.3f, 1.25f};
// Heights stack up from here: case top 0.1, key tops 0.17, grime 0.176, slime 0.202. The slime
// dips by at most 0.02, so it stays above the grime.
constexpr float kCaseTop = 0.1f;
constexpr float kKeyHeight = 0.07f;
constexpr float kKeyTop = kCaseTop + kKeyHeight;
constexpr float kPitch = 0.225f;
constexpr int kRows = 5;
constexpr int kColumns = 14;
// The slime lies just over the keys, 3.2 by 1.1, in four bands from the back.
constexpr float kSlimeY = kKeyTop + 0.032f;
constexpr Vec2 kSlimeSize{3.2f, 1.1f};
constexpr int kBands = 4;
constexpr Vec3 kTrayCentre{2.35f, 0.f, 0.f};
// Where the level's script brings the brush in, in the brush rig's space, and where that is on the desk.
constexpr Vec3 kBrushInLocal{-43.28422f, 1.634035f, 0.08188438f};
// About 2 units from the working place in the rig's space, which is 3 on the desk at the rig's
// scale of 1.5.
constexpr Vec3 kBrushParked{-45.27f, 1.713f, 0.2189121f};
constexpr Vec3 kBrushInWorld{-0.9f, 0.4f, -0.95f};
constexpr float kBrushRigScale = 1.5f;

constexpr Vec4 kSlimeGreen{0.42f, 0.86f, 0.22f, 0.84f};
constexpr Vec4 kKeyGrey{0.86f, 0.87f, 0.9f, 1.f};
constexpr Vec4 kLooseKey{0.99f, 0.66f, 0.3f, 1.f};

// Row 0 is at the back and column 0 at the left.
struct LooseKey {
  const char* name;
  int row, column;
};
// Keep these out of row 4, columns 4 to 9, where the space bar lies. The tray has three slots, one
// for each entry.
constexpr LooseKey kLooseKeys[] = {{"KeyE", 1, 3}, {"KeyH", 2, 7}, {"KeyL", 3, 10}};

// The columns are centred on x = 0 and the rows on z = 0. KeyH at row 2, column 7 comes out at x =
// 0.1125, z = 0.
Vec3 keyCentre(int row, int column) {
  return {-0.5f * kPitch * static_cast<float>(kColumns - 1) + kPitch * static_cast<float>(column), kCaseTop + 0.5f * kKeyHeight,
          0.45f - kPitch * static_cast<float>(row)};
}

// Each call makes a new material. It is double-sided because the sheet turns its underside up as
// it rolls.
std::shared_ptr<Material> slime() {
  auto m = Material::make("slime", kSlimeGreen);
  m->transparent = true;
  m->doubleSided = true;
  return m;
}

// Goo is never quite flat.
float wobble(float x, float z) { return 0.012f * std::sin(x * 7.f + z * 3.f) + 0.008f * std::sin(z * 11.f - x * 2.f); }

// The edge of the band nearest the player. Band 0 runs from z = 0.275 to 0.55 at the back; band 3
// starts at -0.55, the front.
float bandNear(int band) { return 0.5f * kSlimeSize.y - kSlimeSize.y * static_cast<float>(band + 1) / kBands; }

// Four bands of slime, each its own strip of vertices. At rest every band is
// a blob at the keyboard's left end; blend shape `band` smears it across.
std::shared_ptr<Mesh> slimeBands() {
  constexpr int columns = 40, rows = 4;
  // positions holds the blob at rest and spread the smeared place of the same vertex; their
  // difference becomes the blend shape.
  std::vector<Vec3> positions, spread;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
  std::vector<int> bandOf;
  for (int band = 0; band < kBands; ++band) {
    const float near = bandNear(band), depth = kSlimeSize.y / kBands;
    // Neighbouring bands repeat the vertices on their common edge, so one can be smeared while the
    // next stays a blob.
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= columns; ++i) {
        const float u = static_cast<float>(i) / columns, v = static_cast<float>(j) / rows;
        const float x = (u - 0.5f) * kSlimeSize.x, z = near + v * depth;
        spread.emplace_back(x, wobble(x, z), z);
        // Zero along the front and back edges and over the right-hand part, from u of about 0.7,
        // where min holds the sine's argument at half a turn.
        const float dome = std::sin(3.14159f * v) * std::sin(3.14159f * std::min(1.f, u * 1.3f + 0.1f));
        // At rest a band is squeezed into 0.22 of width at the left and the middle 70 percent of
        // its depth, which leaves gaps between the blobs.
        positions.emplace_back(-0.5f * kSlimeSize.x + 0.05f + u * 0.22f, 0.05f * dome, near + depth * (0.15f + 0.7f * v));
        uvs.emplace_back(u, (static_cast<float>(band) + v) / kBands);
        bandOf.push_back(band);
      }
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) {
        // Corners of one cell: a and b on row j, d and c above them on row j + 1. Both triangles
        // wind the same way, so the normals computed later face up.
        const std::uint32_t a = first + j * (columns + 1) + i, b = a + 1, c = a + columns + 2, d = a + columns + 1;
        indices.insert(indices.end(), {a, c, b, a, d, c});
      }
  }
  auto mesh = std::make_shared<Mesh>("slime bands");
  // Not moved from, unlike the uvs and indices, because the delta loop below still reads
  // positions.
  mesh->setPositions(positions);
  mesh->setUvs(std::move(uvs));
  mesh->setIndices(std::move(indices));
  mesh->recalculateNormals();
  for (int band = 0; band < kBands; ++band) {
    BlendShape shape;
    shape.name = "Spread" + std::to_string(band + 1);
    // Deltas cover every vertex of the mesh and stay zero outside this shape's own band, so the
    // four shapes can be driven independently.
    shape.positionDeltas.resize(positions.size(), Vec3(0.f));
    for (std::size_t v = 0; v < positions.size(); ++v)
      if (bandOf[v] == band) shape.positionDeltas[v] = spread[v] - positions[v];
    mesh->addBlendShape(std::move(shape));
  }
  return mesh;
}

// The spread slime as one sheet that rolls up from the front: a little, past
// the middle, then off the keyboard and away.
std::shared_ptr<Mesh> slimeSheet() {
  auto mesh = surfacePatch(
      "slime sheet",
      [](float u, float v) {
        // Same extent and wobble as the fully spread bands, so swapping one mesh for the other
        // leaves the slime's surface where it was.
        const float x = (u - 0.5f) * kSlimeSize.x, z = (v - 0.5f) * kSlimeSize.y;
        return Vec3(x, wobble(x, z), z);
      },
      48, 18, [](const Vec3&) { return Vec3(0.f, 1.f, 0.f); });
  // The front edge, z = -0.55. The three stages roll up to z = -0.15, 0.25 and 0.6; the last lies
  // past the back edge at 0.55, so the whole sheet is rolled before the added offset carries it up
  // and back.
  const float front = -0.5f * kSlimeSize.y;
  peeling::addStage(*mesh, "EdgeLifts", [front](const Vec3& p) { return peeling::rolledUp(p, front, front + 0.4f, 0.06f); });
  peeling::addStage(*mesh, "HalfRolled", [front](const Vec3& p) { return peeling::rolledUp(p, front, front + 0.8f, 0.08f); });
  peeling::addStage(*mesh, "PulledAway", [front](const Vec3& p) {
    return peeling::rolledUp(p, front, -front + 0.05f, 0.1f) + Vec3(0.f, 3.2f, 2.4f);
  });
  return mesh;
}

// An arrow lying over the keyboard that slides left to right: swipe here.
GameObject& swipeHint(const std::string& name, Transform& parent, float z) {
  GameObject& hint = GameObject::create(name, &parent);
  const Vec3 from{-1.2f, kSlimeY + 0.12f, z};
  hint.transform().setLocalPosition(from);
  // Turns the arrow's own +y, where the head sits, to point along +x.
  hint.transform().setLocalEulerAngles({0.f, 0.f, -90.f});
  const auto yellow = solid("swipe hint", {1.f, 0.82f, 0.2f, 1.f});
  // A cylinder with three sides serves as the triangular head.
  part("Head", hint.transform(), meshes::cylinder(0.09f, 0.02f, 3), yellow, {0.f, 0.18f, 0.f}, {90.f, 0.f, 0.f});
  part("Shaft", hint.transform(), meshes::box({0.05f, 0.3f, 0.02f}), yellow);
  // Runs from x = -1.2 to 1.2 and jumps back to the start, so the arrow only ever moves in the
  // swipe's direction.
  tweens().moveLocalX(hint.transform(), 1.2f, 1.2f).ease(Ease::InOutSine).loops(-1, LoopType::Restart);
  hint.setActive(false);
  return hint;
}

// Pointers to components that stay with their game objects. keys and keyPlaces run in parallel, in
// the order of kLooseKeys.
struct Keyboard {
  BoxCollider* caseCollider = nullptr;
  std::vector<DragSystem*> keys;
  std::vector<Vec3> keyPlaces;
};

Keyboard buildKeyboard(Transform& root) {
  Keyboard kb;
  GameObject& board = GameObject::create("Keyboard", &root);
  GameObject& casing = part("Case", board.transform(), meshes::box({kKeyboardSize.x, kCaseTop, kKeyboardSize.y}),
                            solid("keyboard case", {0.17f, 0.18f, 0.22f, 1.f}), {0.f, 0.5f * kCaseTop, 0.f});
  kb.caseCollider = &casing.addComponent<BoxCollider>(Vec3(kKeyboardSize.x, kCaseTop, kKeyboardSize.y));
  const auto keyMesh = meshes::box({0.19f, kKeyHeight, 0.19f});
  const auto grey = solid("key", kKeyGrey);
  const auto isLoose = [](int r, int c) {
    for (const LooseKey& k : kLooseKeys)
      if (k.row == r && k.column == c) return true;
    return false;
  };
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      // These six places belong to the space bar, added after the loop.
      if (r == kRows - 1 && c >= 4 && c <= 9) continue;
      if (!isLoose(r, c)) part("Key", board.transform(), keyMesh, grey, keyCentre(r, c));
    }
  // Six pitches less one gap of 0.035 is 1.315, exactly from the left edge of column 4 to the
  // right edge of column 9.
  part("SpaceBar", board.transform(), meshes::box({6.f * kPitch - 0.035f, kKeyHeight, 0.19f}), grey,
       (keyCentre(kRows - 1, 4) + keyCentre(kRows - 1, 9)) * 0.5f);
  Transform& loose = GameObject::create("Keys", &root).transform();
  const auto stem = solid("key stem", {0.08f, 0.08f, 0.1f, 1.f});
  const auto orange = solid("loose key", kLooseKey);
  for (const LooseKey& k : kLooseKeys) {
    const Vec3 at = keyCentre(k.row, k.column);
    // The stem ends at 0.14, below the key's top, so it is hidden until the key is pulled off.
    part("Stem", board.transform(), meshes::cylinder(0.03f, 0.04f, 10), stem, {at.x, kCaseTop + 0.02f, at.z});
    GameObject& key = part(k.name, loose, keyMesh, orange, at);
    key.setTag("Item");
    // Reaches 0.08 above the key's top, which makes the thin key easier to pick.
    key.addComponent<BoxCollider>(Vec3(0.19f, 0.15f, 0.19f), Vec3(0.f, 0.04f, 0.f));
    Rigidbody& body = key.addComponent<Rigidbody>();
    // Kinematic, so gravity does not move the key; its place is set by the drag and the scripts.
    body.setKinematic(true);
    DragSystem& drag = key.addComponent<DragSystem>();
    drag.ClampEnabled = true;
    drag.minClampZ = -1.1f;
    drag.maxClampZ = 0.9f;
    kb.keys.push_back(&drag);
    kb.keyPlaces.push_back(at);
  }
  return kb;
}

// A drop zone over `centre`, `size` across, that the keys' bodies fall into.
CollitionDetection& keyZone(const std::string& name, Transform& root, const Vec3& centre, const Vec3& size) {
  GameObject& zone = GameObject::create(name, &root);
  // The zone is a large box over the keys, and on this layer it does not catch the rays meant for
  // them.
  zone.setLayer(Layers::ignoreRaycast);
  zone.transform().setLocalPosition(centre);
  zone.addComponent<BoxCollider>(size).setTrigger(true);
  return zone.addComponent<CollitionDetection>();
}

GameObject& buildTray(Transform& root) {
  Transform& tray = GameObject::create("Tray", &root).transform();
  tray.setLocalPosition(kTrayCentre);
  const auto blue = solid("tray", {0.35f, 0.66f, 0.92f, 1.f});
  part("Bottom", tray, meshes::box({0.85f, 0.04f, 1.25f}), blue, {0.f, 0.02f, 0.f});
  for (float side : {-1.f, 1.f}) {
    part("Side", tray, meshes::box({0.04f, 0.12f, 1.25f}), blue, {side * 0.405f, 0.06f, 0.f});
    part("End", tray, meshes::box({0.85f, 0.12f, 0.04f}), blue, {0.f, 0.06f, side * 0.605f});
  }
  // Parented to the root and centred 0.3 above the tray, so heights inside it count from there.
  CollitionDetection& zone = keyZone("TrayZone", root, kTrayCentre + Vec3(0.f, 0.3f, 0.f), {0.85f, 0.6f, 1.25f});
  zone.LevelCompletebool = false;
  for (int i = 0; i < 3; ++i) {
    GameObject& slot = GameObject::create("Slot" + std::to_string(i), &zone.transform());
    // Taking off the 0.3 puts the key's centre at 0.075, half a key above the tray's bottom plate.
    // The slots lie at z = 0.38, 0 and -0.38.
    slot.transform().setLocalPosition({0.f, 0.04f + 0.5f * kKeyHeight - 0.3f, 0.38f - 0.38f * static_cast<float>(i)});
  }
  return zone.gameObject();
}

// The keyboard's mouse on its pad, beyond the tray: this is a desk.
void buildMouse(Transform& root) {
  // Scenery only: none of these parts gets a collider.
  part("MousePad", root, meshes::box({0.9f, 0.01f, 0.75f}), solid("mouse pad", {0.2f, 0.26f, 0.4f, 1.f}),
       {2.45f, 0.005f, 1.15f}, {0.f, -8.f, 0.f});
  part("Mouse", root, meshes::sphere(0.5f, 20, 14), solid("mouse", {0.92f, 0.93f, 0.95f, 1.f}), {2.45f, 0.05f, 1.15f},
       {0.f, -8.f, 0.f}, {0.3f, 0.14f, 0.46f});
  part("Cable", root, meshes::cylinder(0.012f, 0.9f, 8), solid("cable", {0.85f, 0.86f, 0.88f, 1.f}),
       {2.38f, 0.012f, 1.82f}, {90.f, 0.f, 0.f});
}

}  // namespace

void buildSlimyKeyboard(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  peeling::cameraRig(parts, kCameraPosition, kCameraAngles, {0.f, 0.45f, -0.45f});
  parts.stars->transform().setLocalPosition({0.f, 0.7f, 0.f});
  room(root, {0.62f, 0.45f, 0.3f, 1.f}, {0.82f, 0.88f, 0.93f, 1.f}, 2.2f);

  Level6Handler& level = parts.root->addComponent<Level6Handler>();
  Keyboard kb = buildKeyboard(root);
  level.MainDetectionColider = kb.caseCollider;
  for (DragSystem* key : kb.keys) level.IntractableObjects.emplace_back(key);

  // Stage 1: the slime bands and the swipe objects over them.
  GameObject& before = GameObject::create("Before", &root);
  // Both slime meshes are modelled round height 0 and lifted to kSlimeY by their objects.
  before.transform().setLocalPosition({0.f, kSlimeY, 0.f});
  auto& bands = before.addComponent<SkinnedMeshRenderer>(slimeBands(), slime());
  level.Before = &bands;
  GameObject& part1 = GameObject::create("Part1Collider", &root);
  level.Part1Collider = &part1;
  std::vector<GameObject*> hints, swipes;
  for (int band = 0; band < kBands; ++band) {
    const float z = bandNear(band) + 0.5f * kSlimeSize.y / kBands;
    hints.push_back(&swipeHint("SwipeHint" + std::to_string(band + 1), root, z));
    GameObject& swipe = GameObject::create("Swipe" + std::to_string(band + 1), &part1.transform());
    swipe.transform().setLocalPosition({0.f, kSlimeY + 0.05f, z});
    swipe.addComponent<BoxCollider>(Vec3(kKeyboardSize.x, 0.1f, kSlimeSize.y / kBands));
    // Just the back band can be swiped at first; each detector is given the next one's object
    // further down.
    swipe.setActive(band == 0);
    swipes.push_back(&swipe);
  }
  hints[0]->setActive(true);
  // A second loop, because a detector points at the hint and swipe object of the following band,
  // which must already exist.
  for (int band = 0; band < kBands; ++band) {
    SwipeDetectorLevel6& d = swipes[band]->addComponent<SwipeDetectorLevel6>();
    d.Sckin = &bands;
    // The same number as the band's blend shape in slimeBands, and exactly one of the four flags
    // below is set to match it.
    d.index = band;
    d.first = band == 0;
    d.Second = band == 1;
    d.Third = band == 2;
    d.Fourth = band == 3;
    d.Pointer = hints[band];
    // The last band has no successor, so it names its own hint twice and leaves nextCollider at
    // its default.
    d.Pointer2 = band + 1 < kBands ? hints[band + 1] : hints[band];
    if (band + 1 < kBands) d.nextCollider = swipes[band + 1];
  }

  // Stage 2: the spread sheet, held to roll it off, and the drips it leaves on show.
  GameObject& after = GameObject::create("After", &root);
  after.transform().setLocalPosition({0.f, kSlimeY, 0.f});
  auto& sheet = after.addComponent<SkinnedMeshRenderer>(slimeSheet(), slime());
  // Hidden at first, as the bands occupy the same place.
  after.setActive(false);
  level.After = &sheet;
  GameObject& part2 = GameObject::create("Part2Collider", &root);
  GameObject& grip = GameObject::create("SlimeGrip", &part2.transform());
  grip.transform().setLocalPosition({0.f, kSlimeY + 0.06f, 0.f});
  grip.addComponent<BoxCollider>(Vec3(kKeyboardSize.x, 0.12f, kKeyboardSize.y));
  SwipeDetector& peel = grip.addComponent<SwipeDetector>();
  peel.Item = &sheet;
  peel.Level6 = true;
  // A child of Part2Collider, so it stays hidden until that object is switched on.
  peel.Pointer = &peeling::holdHint("HoldHint", part2.transform(), {0.f, kSlimeY + 0.06f, -0.4f}, 0.45f);
  part2.setActive(false);
  level.Part2Collider = &part2;

  GameObject& drips = GameObject::create("SlimeDrips", &root);
  const auto goo = slime();
  for (int i = 0; i < 5; ++i) {
    // Five drips from x = -1.3 to 1.18, centred just beyond the case's front face at z = -0.625,
    // with lengths alternating between 0.16 and 0.2.
    const float x = -1.3f + 0.62f * static_cast<float>(i);
    part("Drip", drips.transform(), meshes::sphere(0.5f, 12, 8), goo, {x, kCaseTop * 0.6f, -0.64f}, Vec3(0.f),
         {0.09f, 0.16f + 0.04f * static_cast<float>(i % 2), 0.07f});
  }
  GameObject& bubbles = GameObject::create("SlimeBubbles", &drips.transform());
  bubbles.transform().setLocalPosition({0.f, kSlimeY, 0.f});
  ParticleEffect& fizz = bubbles.addComponent<ParticleEffect>(ParticleStyle::Bubbles);
  fizz.settings().looping = true;
  // Also hides the bubbles, which are a child of the drips.
  drips.setActive(false);
  level.DemoKeyBoard = &drips;

  // What the slime leaves: grime over the keys, and the hint to pull the keys out.
  GameObject& grimy = GameObject::create("GrimyKeyboard", &root);
  PaintLayer::Settings grime;
  grime.resolution = 128;
  grime.look = LayerLook::Dirt;
  grime.start = {StartState::Kind::Smudges, 5u, 34};
  PaintLayer& dirt = paintSurface("Grime", grimy.transform(), peeling::sheet("grime", {3.25f, 1.2f}, 24, 10),
                                  skin("grime"), grime);
  // 0.006 above the key tops, enough to keep the two surfaces from flickering through each other.
  dirt.transform().setLocalPosition({0.f, kKeyTop + 0.006f, 0.f});
  // The bar counts only once the grime is on show.
  Image* bar = peeling::barShowing(parts, dirt.gameObject(), dirt);
  level.FillingBar = bar;
  level.MainLayer = &dirt.gameObject();
  // Placed 0.2 above the first loose key, KeyE. As a child of GrimyKeyboard it is shown and hidden
  // along with the grime.
  level.Tetorial1 = &hintArrow("KeyHint", grimy.transform(), kb.keyPlaces[0] + Vec3(0.f, 0.2f, 0.f), 0.4f);
  grimy.setActive(false);
  level.MainKeyBoard = &grimy;

  buildTray(root);
  buildMouse(root);
  CollitionDetection& board = keyZone("KeyboardZone", root, {0.f, 0.3f, 0.f}, {kKeyboardSize.x, 0.6f, kKeyboardSize.y});
  board.LevelCompletebool = true;
  for (std::size_t i = 0; i < kb.keys.size(); ++i) {
    // Each place carries the name of its key, so renaming a loose key renames its place too.
    GameObject& place = GameObject::create(kb.keys[i]->gameObject().name(), &board.transform());
    // Undoes the zone's own height of 0.3, so the place coincides with where the key began.
    place.transform().setLocalPosition(kb.keyPlaces[i] - Vec3(0.f, 0.3f, 0.f));
  }
  // The keys sit inside this box from the start, so it stays off until they are to be put back.
  board.gameObject().setActive(false);
  level.FinalBoxCollider = &board.gameObject();
  GameObject& putBack = hintArrow("PutBackHint", root, kTrayCentre + Vec3(0.f, 0.3f, 0.f), 0.45f);
  putBack.setActive(false);
  level.Finaltetorial = &putBack;

  // Given the script's local target and the desk position it should fall on, both for the same
  // scale; change the scale here and in the call below together.
  GameObject& brushRig = peeling::rig("BrushRig", root, kBrushInLocal, kBrushInWorld, kBrushRigScale);
  level.Burish = &peeling::scrubBrush(brushRig.transform(), kBrushParked, kBrushRigScale, dirt, {-2.6f, 0.2f, -1.3f},
                                      {2.0f, 1.2f, 0.9f});
  level.Cam = parts.camera;
}

}  // namespace spruce
