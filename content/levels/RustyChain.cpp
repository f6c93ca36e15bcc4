/*
 * Builds the whole level scene from code: a bike frame with two sprockets, a chain band wrapped
 * round them, a spray can and a brush. ChainPath turns a fraction of the loop into a point and an
 * outward direction; chainSide widens that into a flat band and chainColor paints the links on it.
 * buildBike makes the chain and fills the Coats that lie over it. buildRustyChain must run
 * buildBike before it binds the tools, because paintsWith dereferences those coats. It ends by
 * giving the tools, coats and hint to the Level2 script.
 */
#include "content/levels/RustyChain.h"

#include <cmath>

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

constexpr float kTau = 6.28318530718f;
// The chain runs in the plane z = -0.05 round the chainring (left) and the
// rear cog (right), its side towards the camera.
constexpr Vec2 kRing{-0.75f, 0.6f};
constexpr float kRingRadius = 0.46f;
constexpr Vec2 kCog{0.85f, 0.72f};
constexpr float kCogRadius = 0.26f;
constexpr float kChainZ = -0.05f;
// The band is centred on the sprocket radii and reaches 0.075 to either side, so round the ring it
// spans radii 0.385 to 0.535.
constexpr float kChainWidth = 0.15f;
constexpr float kLinkPitch = 0.1f;
// Used for the camera, the band's facing and the coats' viewer, which must agree on one viewpoint.
constexpr Vec3 kCameraPosition{0.f, 0.78f, -2.05f};
constexpr Vec3 kCameraAngles{3.f, 0.f, 0.f};
// The degreaser can sets itself down at local (0.443, 0.094, -0.218), on the
// floor to the right. The brush's parent is named "11", so it plays the
// small-brush loop; turned so its +z points up, at 1.3 times the brush's
// size, it brings the brush to local (-0.1448, 1.1615, 0.7936) in front of the
// chain and sends it to (-0.668, 2.016, 1.918), up off the top edge.
constexpr Vec3 kCanRig{1.157f, 0.106f, -0.282f};
// A local (x, y, z) lands at the rig's position plus 1.3 * (x, z, -y). The brush's working spot,
// local (-0.1448, 1.1615, 0.7936), therefore comes out near (0, 0.85, -0.55).
constexpr Vec3 kBrushRig{0.188f, -0.182f, 0.96f};
constexpr Vec3 kBrushRigAngles{-90.f, 0.f, 0.f};
constexpr float kBrushRigScale = 1.3f;

// Turns v anticlockwise for positive radians: (1, 0) turned by a quarter circle gives (0, 1).
Vec2 rotated(Vec2 v, float radians) {
  return {v.x * std::cos(radians) - v.y * std::sin(radians), v.x * std::sin(radians) + v.y * std::cos(radians)};
}

// The chain's path: along the top from the ring to the cog, round the cog,
// back along the bottom and round the ring, by length.
class ChainPath {
 public:
  // Both straight runs are outer tangents of the two circles, so each touches ring and cog at the
  // same angle. That normal's component along the centre line equals the difference in radii:
  // acos(0.2 / 1.604) puts it about 82.8 degrees either side of the line. The cog must stay to the
  // right of the ring, or the atan2 angles may wrap and spoil the arc lengths.
  ChainPath() {
    const Vec2 d = kCog - kRing;
    const float distance = glm::length(d);
    const float gamma = std::acos((kRingRadius - kCogRadius) / distance);
    top_ = rotated(d / distance, gamma);
    bottom_ = rotated(d / distance, -gamma);
    topAngle_ = std::atan2(top_.y, top_.x);
    bottomAngle_ = std::atan2(bottom_.y, bottom_.x);
    lengths_[0] = glm::distance(kRing + top_ * kRingRadius, kCog + top_ * kCogRadius);
    // The chain wraps about 166 degrees of the cog and the remaining 194 of the ring.
    lengths_[1] = kCogRadius * (topAngle_ - bottomAngle_);
    lengths_[2] = glm::distance(kCog + bottom_ * kCogRadius, kRing + bottom_ * kRingRadius);
    lengths_[3] = kRingRadius * (kTau - (topAngle_ - bottomAngle_));
    for (float l : lengths_) total_ += l;
  }
  float length() const { return total_; }
  // The point at fraction s of the way round, and the way out of the loop there.
  void at(float s, Vec2& point, Vec2& out) const {
    float left = glm::fract(s) * total_;
    // Walks off whole stretches until the rest fits in one. Stopping at part 3 keeps rounding at
    // the very end of the loop from reading past lengths_.
    int part = 0;
    while (part < 3 && left > lengths_[part]) left -= lengths_[part++];
    const float t = left / lengths_[part];
    switch (part) {
      case 0:
        out = top_;
        point = glm::mix(kRing + top_ * kRingRadius, kCog + top_ * kCogRadius, t);
        return;
      case 1: {
        const float a = topAngle_ - t * (topAngle_ - bottomAngle_);
        out = {std::cos(a), std::sin(a)};
        point = kCog + out * kCogRadius;
        return;
      }
      case 2:
        out = bottom_;
        point = glm::mix(kCog + bottom_ * kCogRadius, kRing + bottom_ * kRingRadius, t);
        return;
      default: {
        // The angle keeps falling, clockwise as on the cog, and ends a full turn below topAngle_,
        // which is where part 0 begins.
        const float a = bottomAngle_ - t * (kTau - (topAngle_ - bottomAngle_));
        out = {std::cos(a), std::sin(a)};
        point = kRing + out * kRingRadius;
        return;
      }
    }
  }

 private:
  // Unit normals pointing out of the loop along the top and bottom runs.
  Vec2 top_, bottom_;
  float topAngle_ = 0.f, bottomAngle_ = 0.f;
  // In travel order: top run, cog arc, bottom run, ring arc. The cases in at() rely on this order.
  float lengths_[4] = {};
  float total_ = 0.f;
};

// Built once on first use, since the mesh callbacks ask for it at every sample.
const ChainPath& chainPath() {
  static const ChainPath path;
  return path;
}

// The side of the chain: s runs round the loop, w across from its inside to its outside.
Vec3 chainSide(float s, float w) {
  Vec2 point, out;
  chainPath().at(s, point, out);
  // w = 0.5 is the path itself; 0 and 1 lie half a width inside and outside it.
  const Vec2 p = point + out * ((w - 0.5f) * kChainWidth);
  return {p.x, p.y, kChainZ};
}

// Link plates, waisted between the rollers, outer and inner plates in turn.
Vec4 chainColor(float s, float w) {
  const float links = chainPath().length() / kLinkPitch;
  const float along = s * links;
  const float f = along - std::floor(along);
  const bool outer = static_cast<int>(std::floor(along)) % 2 == 0;
  // The dark margin is 0.06 of the width at a roller and 0.22 halfway between two, so there the
  // plate covers only w from 0.22 to 0.78.
  const float waist = 0.06f + 0.16f * std::sin(f * 3.14159265f);
  if (w < waist || w > 1.f - waist) return {0.2f, 0.2f, 0.22f, 1.f};
  // Measured in scene units rather than in s and w, so that the roller comes out round. It is
  // centred on the nearer end of the link.
  const float roller = glm::length(Vec2(std::min(f, 1.f - f) * kLinkPitch, (w - 0.5f) * kChainWidth));
  if (roller < 0.022f) return {0.86f, 0.87f, 0.9f, 1.f};
  return outer ? Vec4{0.72f, 0.74f, 0.78f, 1.f} : Vec4{0.58f, 0.6f, 0.64f, 1.f};
}

void buildSprocket(Transform& parent, const std::string& name, Vec2 centre, float radius) {
  GameObject& sprocket = GameObject::create(name, &parent);
  sprocket.transform().setLocalPosition({centre.x, centre.y, 0.02f});
  const auto steel = solid("sprocket", {0.36f, 0.37f, 0.4f, 1.f});
  part("Disc", sprocket.transform(), meshes::cylinder(radius - 0.02f, 0.03f, 40), steel, Vec3(0.f), {90.f, 0.f, 0.f});
  // One tooth per link pitch, rounded down: 28 on the chainring and 16 on the cog.
  const int teeth = static_cast<int>(radius * kTau / kLinkPitch);
  for (int i = 0; i < teeth; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(teeth);
    // The box is tall along y, so turning it by its angle less 90 degrees points that side
    // outwards.
    part("Tooth", sprocket.transform(), meshes::box({0.04f, 0.05f, 0.03f}), steel,
         {(radius + 0.01f) * std::cos(a), (radius + 0.01f) * std::sin(a), 0.f}, {0.f, 0.f, glm::degrees(a) - 90.f});
  }
  part("Hub", sprocket.transform(), meshes::cylinder(0.07f, 0.06f, 20), solid("hub", {0.75f, 0.76f, 0.8f, 1.f}),
       {0.f, 0.f, -0.02f}, {90.f, 0.f, 0.f});
}

void buildBike(Transform& root, Coats& coats) {
  room(root, {0.45f, 0.42f, 0.4f, 1.f}, {0.82f, 0.78f, 0.72f, 1.f}, 0.6f);
  const auto frame = solid("frame", {0.1f, 0.62f, 0.66f, 1.f});
  // The cylinder stands along y, hence the 90 degrees taken off the angle between the centres. At
  // z = 0.16 the tube passes behind both sprockets.
  const Vec2 stay = kCog - kRing;
  part("Chainstay", root, meshes::cylinder(0.04f, glm::length(stay), 16), frame,
       {(kRing.x + kCog.x) * 0.5f, (kRing.y + kCog.y) * 0.5f, 0.16f},
       {0.f, 0.f, glm::degrees(std::atan2(stay.y, stay.x)) - 90.f});
  part("SeatTube", root, meshes::cylinder(0.045f, 1.6f, 16), frame, {kRing.x + 0.35f, kRing.y + 0.75f, 0.18f},
       {0.f, 0.f, -25.f});
  part("Crank", root, meshes::box({0.08f, 0.55f, 0.04f}), solid("crank", {0.2f, 0.2f, 0.22f, 1.f}),
       {kRing.x + 0.1f, kRing.y - 0.24f, -0.14f}, {0.f, 0.f, 20.f});
  part("Pedal", root, meshes::box({0.3f, 0.06f, 0.12f}), solid("pedal", {0.15f, 0.15f, 0.16f, 1.f}),
       {kRing.x + 0.19f, kRing.y - 0.48f, -0.2f});
  buildSprocket(root, "Chainring", kRing, kRingRadius);
  buildSprocket(root, "Cog", kCog, kCogRadius);

  GameObject& chain = GameObject::create("Chain", &root);
  // The material under this mesh is plain white; the link pattern comes from chainColor.
  const auto side = foldedBand("chain", chainSide, 6, 120, 10, towards(kCameraPosition), chainColor);
  MeshRenderer& links = *part("Links", chain.transform(), side, solid("chain", Vec4(1.f))).getComponent<MeshRenderer>();

  CoatLooks looks;
  looks.grime = LayerLook::Rust;
  looks.grimeStart = {StartState::Kind::Dirty, 1u, 0};
  looks.grimeTint = {1.f, 1.f, 1.f, 0.92f};
  looks.cleaner = LayerLook::Foam;
  looks.cleanerTint = {0.97f, 1.f, 0.78f, 1.f};
  looks.viewer = kCameraPosition;
  coats = coatSurface(chain.transform(), links, looks);
}

GameObject& buildDegreaser(Transform& rig) {
  ToolSettings settings;
  settings.name = "Chemical";
  settings.cleanSound = true;
  // Limits in the rig's space, which is only shifted from the root's: x from -2.4 to 0.5 is about
  // -1.24 to 1.66 in the scene. The set-down spot at x = 0.443 has to stay inside.
  settings.clampMin = {-2.4f, -0.1f, -2.f};
  settings.clampMax = {0.5f, 1.5f, 2.f};
  settings.effect = ParticleStyle::Spray;
  settings.effectPosition = {0.f, 0.25f, 0.1f};
  settings.effectEuler = {90.f, 0.f, 0.f};
  GameObject& can = makeTool(rig, settings, {-0.26f, 0.84f, -0.32f}, {0.f, -25.f, 0.f});
  part("Can", can.transform(),
       lathe("degreaser can", {{0.f, -0.22f}, {0.09f, -0.22f}, {0.09f, 0.14f}, {0.05f, 0.2f}, {0.f, 0.2f}}),
       solid("can", {0.95f, 0.75f, 0.1f, 1.f}));
  part("Label", can.transform(), meshes::cylinder(0.092f, 0.14f, 24), solid("label", {0.15f, 0.2f, 0.3f, 1.f}),
       {0.f, -0.04f, 0.f});
  part("Cap", can.transform(), meshes::cylinder(0.035f, 0.05f, 16), solid("cap", {0.9f, 0.15f, 0.12f, 1.f}),
       {0.f, 0.22f, 0.f});
  part("Straw", can.transform(), meshes::cylinder(0.01f, 0.14f, 8), solid("straw", {0.9f, 0.15f, 0.12f, 1.f}),
       {0.f, 0.23f, 0.07f}, {90.f, 0.f, 0.f});
  can.addComponent<BoxCollider>(Vec3(0.2f, 0.5f, 0.3f), Vec3(0.f, 0.f, 0.03f));
  return can;
}

GameObject& buildChainBrush(Transform& rig) {
  ToolSettings settings;
  settings.name = "ChainBrush";
  settings.dustCleanSound = true;
  // In the turned parent: y is the depth, held at the brush's own; z runs up.
  settings.clampMin = {-1.22f, 1.15f, 0.14f};
  settings.clampMax = {1.01f, 1.17f, 1.3f};
  settings.effect = ParticleStyle::Bubbles;
  settings.effectPosition = {0.f, -0.02f, 0.12f};
  // The 90 degree turn and the inverse scale below cancel the rig's, so the brush parts can be
  // modelled upright and at scene size. This start lies near (1.9, 0.3, -0.55), to the right of
  // the chain.
  GameObject& brush = makeTool(rig, settings, {1.317f, 1.162f, 0.371f}, {90.f, 0.f, 0.f});
  brush.transform().setLocalScale(Vec3(1.f / kBrushRigScale));
  // The rig's z is the scene's height, and the clamp leaves it nearly all the travel besides x; y
  // has only 0.02 of play.
  brush.getComponent<SmoothDrag3DObject>()->zUse = true;
  const auto plastic = solid("chain brush", {0.85f, 0.2f, 0.35f, 1.f});
  part("Block", brush.transform(), meshes::box({0.26f, 0.1f, 0.08f}), plastic);
  part("Bristles", brush.transform(), meshes::box({0.24f, 0.08f, 0.08f}), solid("bristles", {0.15f, 0.15f, 0.16f, 1.f}),
       {0.f, 0.f, 0.075f});
  part("Handle", brush.transform(), meshes::box({0.06f, 0.32f, 0.05f}), plastic, {0.09f, -0.2f, -0.01f},
       {0.f, 0.f, -20.f});
  brush.addComponent<BoxCollider>(Vec3(0.3f, 0.5f, 0.2f), Vec3(0.f, -0.12f, 0.03f));
  // Starts hidden, as the degreaser has the first turn.
  brush.setActive(false);
  return brush;
}

}  // namespace

void buildRustyChain(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  parts.camera->transform().setLocalPosition(kCameraPosition);
  parts.camera->transform().setLocalEulerAngles(kCameraAngles);
  parts.stars->transform().setLocalPosition({0.f, 0.8f, -0.3f});

  // Filled by buildBike and read by the paintsWith calls and the script below.
  Coats coats;
  buildBike(root, coats);
  GameObject& canRig = GameObject::create("CanRig", &root);
  canRig.transform().setLocalPosition(kCanRig);
  GameObject& brushRig = GameObject::create("11", &root);
  brushRig.transform().setLocalPosition(kBrushRig);
  brushRig.transform().setLocalEulerAngles(kBrushRigAngles);
  brushRig.transform().setLocalScale(Vec3(kBrushRigScale));
  GameObject& can = buildDegreaser(canRig.transform());
  GameObject& brush = buildChainBrush(brushRig.transform());
  // Just past the straw's tip, which ends at z = 0.14 in the can's space.
  const Vec3 straw{0.f, 0.23f, 0.15f};
  paintsWith(can, *coats.cleaner, {PaintMode::Paint, 0.08f, 0.5f, 0.55f}, straw);
  // The spray also wears the rust down while it lays foam, with 0.35 as the last setting against
  // the foam's 0.55.
  paintsWith(can, *coats.grime, {PaintMode::Erase, 0.08f, 0.5f, 0.35f}, straw);
  const Vec3 bristles{0.f, 0.f, 0.12f};
  const Brush scrub{PaintMode::Erase, 0.08f, 0.4f, 0.6f};
  // One stroke takes off foam and rust together, with the same settings for both layers.
  paintsWith(brush, *coats.cleaner, scrub, bristles);
  paintsWith(brush, *coats.grime, scrub, bristles);

  // About 0.3 above the can's starting place, near (0.9, 0.95, -0.6) in the scene. The can's drag
  // and the level script share this one object.
  GameObject& hint = hintArrow("Demolayer", root, {0.9f, 1.24f, -0.6f}, 0.28f);
  SmoothDrag3DObject* canDrag = can.getComponent<SmoothDrag3DObject>();
  canDrag->Pointeruse = true;
  canDrag->Pointer = &hint;

  Level2& script = levelScript(parts, can, brush, coats);
  script.Demolayer = &hint;
  script.CarLevel = 5;
  script.Notuseeee = true;
  script.Five = true;
}

}  // namespace spruce
