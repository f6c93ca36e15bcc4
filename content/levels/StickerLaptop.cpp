#include "content/levels/StickerLaptop.h"

#include <cmath>
#include <string>

#include "content/levels/PeelingKit.h"
#include "content/levels/TwoToolKit.h"
#include "game/levels/SwipeDetector.h"
#include "game/levels/Level7Handler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"

namespace spruce {

namespace {

using namespace twotool;

constexpr Vec3 kCameraPosition{0.f, 2.4f, -1.75f};
constexpr Vec3 kCameraAngles{50.f, 0.f, 0.f};
constexpr Vec2 kLidSize{2.8f, 1.9f};
constexpr float kLidTop = 0.11f;
// Where the sticker detectors bring the brush in, in its rig's space, and where that is over the desk.
constexpr Vec3 kBrushInLocal{-42.43163f, 1.713f, 0.2189121f};
constexpr Vec3 kBrushParked{-45.27f, 1.713f, 0.2189121f};
constexpr Vec3 kBrushInWorld{-1.1f, 0.35f, -0.6f};
constexpr float kBrushRigScale = 1.5f;

struct StickerLook {
  Vec2 at;
  Vec2 size;
  float yaw;
  Vec4 color;
  Vec4 centre;
  float bubble;  // how far its middle has lifted off, 0 to 100
};
constexpr StickerLook kStickers[] = {
    {{-0.95f, 0.42f}, {0.55f, 0.45f}, 10.f, {0.95f, 0.3f, 0.35f, 1.f}, {1.f, 0.85f, 0.3f, 1.f}, 60.f},
    {{-0.32f, 0.47f}, {0.48f, 0.48f}, -8.f, {0.3f, 0.62f, 0.95f, 1.f}, {1.f, 1.f, 1.f, 1.f}, 0.f},
    {{0.33f, 0.4f}, {0.52f, 0.42f}, 14.f, {0.35f, 0.8f, 0.4f, 1.f}, {0.98f, 0.95f, 0.4f, 1.f}, 100.f},
    {{0.97f, 0.45f}, {0.5f, 0.5f}, -12.f, {0.98f, 0.62f, 0.2f, 1.f}, {0.55f, 0.25f, 0.7f, 1.f}, 30.f},
    {{-0.97f, -0.4f}, {0.5f, 0.46f}, -15.f, {0.65f, 0.35f, 0.85f, 1.f}, {1.f, 0.75f, 0.85f, 1.f}, 80.f},
    {{-0.33f, -0.45f}, {0.55f, 0.44f}, 6.f, {1.f, 0.85f, 0.25f, 1.f}, {0.9f, 0.3f, 0.3f, 1.f}, 20.f},
    {{0.32f, -0.38f}, {0.46f, 0.46f}, -5.f, {0.2f, 0.75f, 0.75f, 1.f}, {1.f, 1.f, 1.f, 1.f}, 50.f},
    {{0.96f, -0.42f}, {0.52f, 0.44f}, 18.f, {0.95f, 0.45f, 0.65f, 1.f}, {0.3f, 0.55f, 0.95f, 1.f}, 90.f},
};

// A sticker: a coloured card with a round badge in the middle. How it lies
// is two shapes set in the scene: shape 0 lifts its front edge (the cue that
// it peels), shape 1 bubbles its middle. Shape 2 is the peel: the sticker
// rolls up from the front edge and is tossed over the back of the lid. A sticker's detector starts at shape 2, so each sticker is one
// held stage and counts once towards the level's eight.
std::shared_ptr<Mesh> stickerMesh(const StickerLook& look) {
  const Vec2 half = look.size * 0.5f;
  auto mesh = surfacePatch(
      "sticker", [half](float u, float v) { return Vec3((2.f * u - 1.f) * half.x, 0.f, (2.f * v - 1.f) * half.y); }, 32,
      28, [](const Vec3&) { return Vec3(0.f, 1.f, 0.f); },
      [look](float u, float v) {
        const float r = glm::length(Vec2(u - 0.5f, v - 0.5f));
        return r < 0.27f ? look.centre : (r < 0.31f ? Vec4(1.f) : look.color);
      });
  const float front = -half.y, back = half.y;
  const auto lifted = [front](const Vec3& p) { return peeling::rolledUp(p, front, front + 0.05f, 0.02f); };
  const auto bubble = [half](const Vec3& p) {
    return Vec3(0.f, 0.012f * std::max(0.f, 1.f - glm::length(Vec2(p.x / half.x, p.z / half.y))), 0.f);
  };
  peeling::addOffset(*mesh, "EdgeLifted", [&](const Vec3& p) { return lifted(p) - p; });
  peeling::addOffset(*mesh, "Bubbled", bubble);
  // Rolled up and dropped on the desk behind the laptop, where the peeled
  // stickers lie until the last one is off.
  peeling::addOffset(*mesh, "PeeledOff", [&](const Vec3& p) {
    return peeling::rolledUp(p, front, back + 0.01f, 0.06f) + Vec3(0.f, -0.1f, 1.25f) - lifted(p) - bubble(p);
  });
  return mesh;
}

PaintLayer::Settings glue() {
  PaintLayer::Settings s;
  s.resolution = 128;
  s.look = LayerLook::Dust;
  s.tint = {1.f, 0.93f, 0.68f, 1.f};
  s.start = {StartState::Kind::Smudges, 9u, 28};
  return s;
}

}  // namespace

void buildStickerLaptop(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  peeling::cameraRig(parts, kCameraPosition, kCameraAngles, {0.f, 0.45f, -0.45f});
  parts.stars->transform().setLocalPosition({0.f, 0.6f, 0.f});
  room(root, {0.45f, 0.5f, 0.58f, 1.f}, {0.93f, 0.9f, 0.84f, 1.f}, 2.4f);

  Level7Handler& level = parts.root->addComponent<Level7Handler>();
  Transform& laptop = GameObject::create("Laptop", &root).transform();
  part("Base", laptop, meshes::box({kLidSize.x, 0.06f, kLidSize.y}), solid("laptop base", {0.3f, 0.31f, 0.34f, 1.f}),
       {0.f, 0.03f, 0.f});
  part("Lid", laptop, meshes::box({kLidSize.x, 0.05f, kLidSize.y}), solid("laptop lid", {0.78f, 0.8f, 0.84f, 1.f}),
       {0.f, 0.085f, 0.f});
  // The hinge along the back and the ports on the left make it a laptop at a glance.
  const auto dark = solid("laptop trim", {0.16f, 0.17f, 0.19f, 1.f});
  part("Hinge", laptop, meshes::cylinder(0.035f, kLidSize.x - 0.5f, 20), dark, {0.f, 0.06f, 0.5f * kLidSize.y + 0.01f},
       {0.f, 0.f, 90.f});
  for (int i = 0; i < 3; ++i)
    part("Port", laptop, meshes::box({0.01f, 0.025f, 0.1f + 0.04f * static_cast<float>(i % 2)}), dark,
         {-0.5f * kLidSize.x - 0.003f, 0.03f, -0.5f + 0.22f * static_cast<float>(i)});
  part("Seam", laptop, meshes::box({kLidSize.x + 0.004f, 0.006f, kLidSize.y + 0.004f}), dark, {0.f, 0.06f, 0.f});
  part("Logo", laptop, meshes::cylinder(0.13f, 0.004f, 32), solid("logo", {0.95f, 0.96f, 0.98f, 1.f}),
       {0.f, kLidTop + 0.002f, 0.05f});

  // A mug beside the laptop: this is a desk.
  Transform& mug = GameObject::create("Mug", &root).transform();
  mug.setLocalPosition({1.95f, 0.f, 0.35f});
  const auto glaze = solid("mug", {0.93f, 0.42f, 0.3f, 1.f});
  part("Cup", mug, lathe("mug", {{0.f, 0.f}, {0.2f, 0.f}, {0.21f, 0.42f}, {0.19f, 0.42f}, {0.18f, 0.03f}, {0.f, 0.03f}}),
       glaze);
  part("Handle", mug, meshes::torus(0.1f, 0.025f, 20, 8), glaze, {0.23f, 0.22f, 0.f}, {90.f, 0.f, 0.f});
  part("Coffee", mug, meshes::cylinder(0.18f, 0.01f, 24), solid("coffee", {0.3f, 0.17f, 0.08f, 1.f}), {0.f, 0.36f, 0.f});

  // The glue the stickers leave: drawn from the start under them, then the
  // same smears as a layer the brush cleans.
  const auto glueSheet = peeling::sheet("glue", kLidSize - Vec2(0.1f), 28, 19);
  GameObject& marks = part("GlueMarks", laptop, glueSheet, skin("glue marks"), {0.f, kLidTop + 0.003f, 0.f});
  // A look only: its collider lets no ray stop on it.
  marks.setLayer(Layers::ignoreRaycast);
  marks.addComponent<MeshCollider>(CollisionMesh{glueSheet->positions(), glueSheet->uvs(), glueSheet->indices()});
  marks.addComponent<PaintLayer>(glue());
  level.DemoLayer = &marks;
  PaintLayer& layer = paintSurface("Glue", laptop, glueSheet, skin("glue"), glue());
  layer.transform().setLocalPosition({0.f, kLidTop + 0.003f, 0.f});
  layer.gameObject().getComponent<MeshCollider>()->setEnabled(false);
  layer.gameObject().setActive(false);
  level.MainLayer = &layer.gameObject();

  Image* bar = peeling::barShowing(parts, *parts.root, layer);
  level.FillingBar = bar;
  level.FillingBarPar = bar ? &bar->gameObject() : nullptr;

  GameObject& stickers = GameObject::create("Part1", &laptop);
  level.Part1 = &stickers;
  GameObject& hint =
      peeling::holdHint("PeelHint", root, Vec3(kStickers[0].at.x, kLidTop + 0.06f, kStickers[0].at.y), 0.4f);
  level.pointer = &hint;
  for (std::size_t i = 0; i < std::size(kStickers); ++i) {
    const StickerLook& look = kStickers[i];
    GameObject& sticker = GameObject::create("Sticker" + std::to_string(i + 1), &stickers.transform());
    sticker.transform().setLocalPosition({look.at.x, kLidTop + 0.006f + 0.0008f * static_cast<float>(i), look.at.y});
    sticker.transform().setLocalEulerAngles({0.f, look.yaw, 0.f});
    auto& mesh = sticker.addComponent<SkinnedMeshRenderer>(stickerMesh(look), Material::make("sticker"));
    mesh.material()->doubleSided = true;
    mesh.setBlendShapeWeight(0, 100.f);
    mesh.setBlendShapeWeight(1, look.bubble);
    sticker.addComponent<BoxCollider>(Vec3(look.size.x, 0.04f, look.size.y));
    SwipeDetector& peel = sticker.addComponent<SwipeDetector>();
    peel.Item = &mesh;
    peel.CounterForIndex = 2;
    peel.Pointer = &hint;
  }

  GameObject& brushRig = peeling::rig("BrushRig", root, kBrushInLocal, kBrushInWorld, kBrushRigScale);
  level.Burish = &peeling::scrubBrush(brushRig.transform(), kBrushParked, kBrushRigScale, layer, {-1.9f, 0.15f, -1.3f},
                                      {1.9f, 1.2f, 1.1f});
  level.Cam = parts.camera;
}

}  // namespace spruce
