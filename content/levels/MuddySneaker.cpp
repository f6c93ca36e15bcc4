/*
 * Builds the sneaker level: a curved shoe on newspaper, a brush that foams it and a sponge that
 * wipes it. The shoe's upper is computed from profile curves, and one function supplies both its
 * shape and its panel colours, so the two stay aligned. buildShoe hands back the grime and cleaner
 * coats, which buildMuddySneaker connects to the tools before passing everything to the level
 * script. Each tool hangs under its own rig object, so its positions are relative to that rig.
 */
#include "content/levels/MuddySneaker.h"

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
#include "platform/render/Texture.h"

namespace spruce {

namespace {

using namespace twotool;

// The shoe lies along x, toe to +x, its outer side towards the camera (-z).
constexpr float kHalfLength = 0.9f;
// Height where the upper starts. The Sole part in buildShoe is 0.14 thick and placed at y 0.07 to
// meet it, so change them together.
constexpr float kSoleTop = 0.14f;
constexpr Vec3 kCameraPosition{0.f, 1.12f, -1.95f};
constexpr Vec3 kCameraAngles{20.f, 0.f, 0.f};
// The brush parks at local (-3.501, 0.195, 0.132), off the left edge. The
// sponge arrives at local (-0.178, 0.371, 0), in front of the shoe's middle,
// and leaves for (-3.174, 0.236, 0.202), off the left edge.
constexpr Vec3 kBrushRig{-0.8f, 0.55f, -0.75f};
// In portrait the brush waits below the toe, its hint over it.
constexpr Vec3 kBrushPortrait{1.25f, -0.45f, 0.f};
constexpr Vec3 kHintAboveBrush{0.f, 0.15f, 0.f};
// Adding the arrival offset above puts the sponge at about (0.1, 0.6, -0.75) in the level.
constexpr Vec3 kSpongeRig{0.278f, 0.229f, -0.75f};

constexpr Vec4 kCanvas{0.2f, 0.3f, 0.58f, 1.f};
constexpr Vec4 kFoxing{0.96f, 0.96f, 0.94f, 1.f};
constexpr Vec4 kToeCap{0.94f, 0.94f, 0.92f, 1.f};
constexpr Vec4 kInside{0.12f, 0.13f, 0.17f, 1.f};
constexpr Vec4 kTongue{0.45f, 0.56f, 0.8f, 1.f};

// Piecewise smooth through (x, value) points sorted by x.
float through(std::initializer_list<Vec2> points, float x) {
  // Holds the end values outside the list and eases between neighbours with a smoothstep, so the
  // curve is level at each point. For topAt(-0.83), t is 0.25, the eased weight is 0.156 and the
  // result is 0.645. The list must not be empty. Two points with equal x cannot cause a division
  // by zero, because the earlier one has already matched.
  const Vec2* p = points.begin();
  if (x <= p[0].x) return p[0].y;
  for (std::size_t i = 1; i < points.size(); ++i)
    if (x <= p[i].x) {
      const float t = (x - p[i - 1].x) / (p[i].x - p[i - 1].x);
      return glm::mix(p[i - 1].y, p[i].y, t * t * (3.f - 2.f * t));
    }
  return p[points.size() - 1].y;
}

float topAt(float x) {
  return through({{-0.9f, 0.62f}, {-0.62f, 0.78f}, {-0.3f, 0.64f}, {0.35f, 0.45f}, {0.9f, 0.27f}}, x);
}
// The ankle opening sinks into the shoe.
bool inOpening(float x) { return x > -0.8f && x < -0.36f; }
float halfWidthAt(float x) { return through({{-0.9f, 0.26f}, {-0.2f, 0.33f}, {0.5f, 0.31f}, {0.9f, 0.27f}}, x); }

enum class Panel { Canvas, Foxing, ToeCap, Opening, Tongue };

// The upper: u runs heel to toe, v from the sole up the outer side and over
// the top a little past the middle. Heel and toe round off.
Vec3 upper(float u, float v, Panel* panel = nullptr) {
  const float x = -kHalfLength + 2.f * kHalfLength * u;
  const float h = topAt(x), w = halfWidthAt(x);
  const float sink = inOpening(x) ? 0.09f : 0.f;
  // The cross-section at this x as (z, y) points, from the outer side at -z over the top to the
  // inner side. In the ankle opening the middle drops by 0.09 and the last point by half that.
  const Vec2 points[] = {{-w, kSoleTop},
                         {-w, kSoleTop + 0.45f * (h - kSoleTop)},
                         {-w * 0.8f, h - 0.05f},
                         {0.f, h - sink},
                         {w * 0.55f, h - 0.03f - sink * 0.5f}};
  float lengths[4];
  float total = 0.f;
  // Measures the outline so that v is a share of its length, which spaces the mesh rows evenly
  // whatever the lengths of the four pieces.
  for (int i = 0; i < 4; ++i) total += lengths[i] = glm::distance(points[i], points[i + 1]);
  float left = v * total;
  // The walk stops at the last piece, so rounding at v = 1 cannot run past the array; the clamp
  // below absorbs the excess.
  int segment = 0;
  while (segment < 3 && left > lengths[segment]) left -= lengths[segment++];
  const float t = glm::clamp(left / lengths[segment], 0.f, 1.f);
  Vec2 p = glm::mix(points[segment], points[segment + 1], t);
  // Panels are chosen before the ends are rounded, and the first match wins: the foxing strip
  // therefore runs on below the toe cap. The strip covers 0.28 of a piece that rises 0.45 of the
  // side, about 13% of the height above the sole.
  if (panel) {
    const bool top = segment >= 2;
    if (segment == 0 && t < 0.28f)
      *panel = Panel::Foxing;
    else if (x > 0.58f)
      *panel = Panel::ToeCap;
    else if (top && inOpening(x) && (segment == 3 || t > 0.5f))
      *panel = Panel::Opening;
    else if (top && x >= -0.36f && x < 0.42f && (segment == 3 || t > 0.45f))
      *panel = Panel::Tongue;
    else
      *panel = Panel::Canvas;
  }
  // Rounds heel and toe along a quarter ellipse from |x| = 0.74 outwards. At x = 0.82, end is 0.5
  // and s about 0.87; at the tips s is 0, so the width closes to nothing while 35% of the height
  // above the sole remains.
  const float end = glm::clamp((std::abs(x) - 0.74f) / (kHalfLength - 0.74f), 0.f, 1.f);
  const float s = std::sqrt(1.f - end * end);
  p = Vec2(p.x * s, kSoleTop + (p.y - kSoleTop) * (0.35f + 0.65f * s));
  // p holds (z, y), hence the swapped order.
  return {x, p.y, p.x};
}

Vec4 upperColor(float u, float v) {
  Panel panel = Panel::Canvas;
  upper(u, v, &panel);
  switch (panel) {
    case Panel::Foxing: return kFoxing;
    case Panel::ToeCap: return kToeCap;
    case Panel::Opening: return kInside;
    case Panel::Tongue: return kTongue;
    default: return kCanvas;
  }
}

// Newsprint: columns of fine grey lines.
std::shared_ptr<Texture> newsprint() {
  constexpr int n = 256;
  // Every fifth row is inked, in columns 72 pixels wide with gaps of 8. The remainder test leaves
  // out one pixel in 13 along a row, which breaks the lines up like print.
  auto texture = std::make_shared<Texture>("newsprint", n, n, Rgba8{238, 235, 226, 255});
  for (int y = 8; y < n - 8; ++y)
    for (int x = 8; x < n - 8; ++x) {
      if (y % 5 == 0 && x % 80 < 72 && (x * 7 + y * 3) % 13 != 0) texture->setPixel(x, y, {185, 182, 174, 255});
    }
  return texture;
}

GameObject& buildShoe(Transform& parent, Coats& coats) {
  GameObject& shoe = GameObject::create("Sneaker", &parent);
  // The lambda is needed because upper takes a third, optional argument. Inside it the name still
  // means the function; after the next statements it means the local renderer.
  const auto shape = surfacePatch("sneaker upper", [](float u, float v) { return upper(u, v); }, 60, 36,
                                  towards(kCameraPosition), upperColor);
  auto canvas = solid("sneaker", Vec4(1.f));
  MeshRenderer& upper = *part("Upper", shoe.transform(), shape, canvas).getComponent<MeshRenderer>();
  // The unit-wide disc is stretched into an oval reaching x = 0.95 and z = 0.35, so it shows
  // slightly beyond the upper, whose limits are 0.9 and 0.33.
  part("Sole", shoe.transform(), meshes::cylinder(0.5f, 0.14f, 40), solid("sole", {0.97f, 0.97f, 0.95f, 1.f}),
       {0.f, 0.07f, 0.f}, Vec3(0.f), {1.9f, 1.f, 0.7f});
  part("Tread", shoe.transform(), meshes::cylinder(0.5f, 0.03f, 40), solid("tread", {0.55f, 0.35f, 0.2f, 1.f}),
       {0.f, 0.012f, 0.f}, Vec3(0.f), {1.92f, 1.f, 0.72f});
  const auto lace = solid("lace", {0.99f, 0.99f, 0.99f, 1.f});
  for (int i = 0; i < 5; ++i) {
    // Laces run from x = -0.24 to 0.32, within the tongue. No sink or end rounding applies there,
    // so topAt gives the true height of the middle line.
    const float x = -0.24f + 0.14f * static_cast<float>(i);
    part("Lace", shoe.transform(), meshes::box({0.045f, 0.035f, 0.4f}), lace, {x, topAt(x) + 0.012f, -0.02f},
         {0.f, 20.f, 0.f});
  }
  part("HeelTab", shoe.transform(), meshes::box({0.06f, 0.16f, 0.12f}), solid("heel tab", kFoxing),
       {-0.88f, 0.55f, 0.f});
  // Attached to the level rather than the shoe, so it is not part of the object used as the
  // portrait subject.
  part("Newspaper", parent, meshes::box({2.9f, 0.01f, 1.7f}), Material::make("newspaper", Vec4(1.f), newsprint()),
       {0.1f, 0.005f, 0.1f}, {0.f, 6.f, 0.f});

  CoatLooks looks;
  looks.grime = LayerLook::Dirt;
  looks.grimeStart = {StartState::Kind::Smudges, 3u, 22};
  looks.cleaner = LayerLook::Foam;
  looks.cleanerTint = {1.f, 0.98f, 0.93f, 1.f};
  looks.viewer = kCameraPosition;
  // Fills the caller's coats from the upper's renderer alone; the sole, laces and heel tab are not
  // passed in.
  coats = coatSurface(shoe.transform(), upper, looks);
  return shoe;
}

GameObject& buildBrush(Transform& rig) {
  ToolSettings settings;
  settings.name = "Brush";
  settings.dustCleanSound = true;
  // The portrait resting place, kBrushPortrait, has y = -0.45, exactly this lower limit, so
  // lowering one means lowering the other.
  settings.clampMin = {-0.4f, -0.45f, -2.f};
  settings.clampMax = {2.f, 0.5f, 2.f};
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {0.f, 0.f, 0.14f};
  GameObject& brush = makeTool(rig, settings, {1.6f, 0.3f, 0.f}, {8.f, -18.f, 0.f});
  const auto wood = solid("brush wood", {0.62f, 0.4f, 0.22f, 1.f});
  part("Block", brush.transform(), meshes::box({0.34f, 0.16f, 0.1f}), wood);
  part("Bristles", brush.transform(), meshes::box({0.32f, 0.14f, 0.08f}), solid("bristles", {0.93f, 0.82f, 0.55f, 1.f}),
       {0.f, 0.f, 0.085f});
  part("Handle", brush.transform(), meshes::cylinder(0.035f, 0.36f, 16), wood, {0.f, 0.11f, -0.02f},
       {0.f, 0.f, 90.f});
  // Wraps the block, handle and bristles: in z it spans -0.08 to 0.14, just past the bristle tips
  // at 0.125.
  brush.addComponent<BoxCollider>(Vec3(0.36f, 0.3f, 0.22f), Vec3(0.f, 0.03f, 0.03f));
  return brush;
}

GameObject& buildSponge(Transform& rig) {
  ToolSettings settings;
  settings.name = "Sponge";
  settings.dustCleanSound = true;
  // These limits must contain the sponge's arrival point, (-0.178, 0.371, 0) relative to its rig.
  settings.clampMin = {-1.4f, -0.15f, -2.f};
  settings.clampMax = {1.f, 0.85f, 2.f};
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {0.f, 0.f, 0.12f};
  GameObject& sponge = makeTool(rig, settings, {2.12f, -0.03f, 0.f}, {6.f, -12.f, 0.f});
  part("Foam", sponge.transform(), meshes::box({0.32f, 0.19f, 0.13f}), solid("sponge", {1.f, 0.86f, 0.25f, 1.f}));
  part("Scrub", sponge.transform(), meshes::box({0.32f, 0.19f, 0.04f}), solid("scrub pad", {0.2f, 0.62f, 0.3f, 1.f}),
       {0.f, 0.f, 0.085f});
  sponge.addComponent<BoxCollider>(Vec3(0.34f, 0.21f, 0.2f), Vec3(0.f, 0.f, 0.02f));
  // Starts hidden, and nothing in this builder shows it; the script receives it through
  // levelScript.
  sponge.setActive(false);
  return sponge;
}

}  // namespace

void buildMuddySneaker(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  parts.camera->transform().setLocalPosition(kCameraPosition);
  parts.camera->transform().setLocalEulerAngles(kCameraAngles);
  parts.stars->transform().setLocalPosition({0.f, 0.9f, 0.f});

  room(root, {0.64f, 0.47f, 0.32f, 1.f}, {0.93f, 0.86f, 0.72f, 1.f}, 1.6f);
  Coats coats;
  // Must come before the paintsWith calls, which dereference the coats filled in here.
  GameObject& shoe = buildShoe(root, coats);
  parts.camera->addComponent<PortraitLens>().subject = &shoe;

  GameObject& brushRig = GameObject::create("BrushRig", &root);
  brushRig.transform().setLocalPosition(kBrushRig);
  GameObject& spongeRig = GameObject::create("SpongeRig", &root);
  spongeRig.transform().setLocalPosition(kSpongeRig);
  GameObject& brush = buildBrush(brushRig.transform());
  GameObject& sponge = buildSponge(spongeRig.transform());
  // Contact point just in front of the bristle tips, in the brush's own space. One stroke lays
  // foam and removes grime at the same spot; the sponge erases both coats.
  const Vec3 bristles{0.f, 0.f, 0.13f};
  paintsWith(brush, *coats.cleaner, {PaintMode::Paint, 0.07f, 0.45f, 0.6f}, bristles);
  paintsWith(brush, *coats.grime, {PaintMode::Erase, 0.07f, 0.45f, 0.45f}, bristles);
  const Vec3 pad{0.f, 0.f, 0.11f};
  const Brush wipe{PaintMode::Erase, 0.08f, 0.4f, 0.65f};
  paintsWith(sponge, *coats.cleaner, wipe, pad);
  paintsWith(sponge, *coats.grime, wipe, pad);

  // A portrait view, narrowed to the shoe, loses its sides: the brush waits below the shoe's toe there.
  restsInPortraitAt(brush, kBrushPortrait);
  // Both positions sit 0.15 above the brush. In the wide view its start is rig plus (1.6, 0.3, 0),
  // or (0.8, 0.85, -0.75); the portrait sum gives (0.45, 0.25, -0.75). Moving the brush means
  // moving the first position by hand.
  GameObject& hint =
      hintArrow("Demolayer", root, {0.8f, 1.0f, -0.75f}, kBrushRig + kBrushPortrait + kHintAboveBrush, 0.4f);
  SmoothDrag3DObject* brushDrag = brush.getComponent<SmoothDrag3DObject>();
  brushDrag->Pointeruse = true;
  brushDrag->Pointer = &hint;
  sponge.getComponent<SmoothDrag3DObject>()->ClickBlock = true;

  // Comes last because it needs both tools and the finished coats. The script and the brush's drag
  // component share the same hint object.
  Level2& script = levelScript(parts, brush, sponge, coats);
  script.Demolayer = &hint;
  script.CarLevel = 2;
  script.Second = true;
}

}  // namespace spruce
