/*
 * Builds the laundry scene from code: textures and meshes are generated first, then assembled into
 * a room, a washing machine with a hinged door, five pieces of clothing, a basket, hint arrows and
 * a few loose props. The level script is added to the root before the builders run, because they
 * fill its fields as they go: the machine, the door, the clothes with their clean materials, the
 * drop zones and the pointers. The clothes must come before the pointers, since one arrow is
 * placed from the first piece. Positions are in the root's space, which the drop zones convert
 * where needed.
 */
#include "content/levels/LaundryDay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "content/Surfaces.h"
#include "game/interaction/SmoothDrag3D.h"
#include "game/levels/ClickOpenDoor.h"
#include "game/levels/CollitionObject.h"
#include "game/levels/Drag3DXY.h"
#include "game/levels/WashingMachineLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/VirtualCamera.h"

namespace spruce {

namespace {

using surfaces::Dice;
using surfaces::repeated;
using surfaces::tileTexture;
using surfaces::toRgba;

constexpr float kPi = 3.14159265359f;

// The layout, in the level's own space: the machine stands with its back to
// the wall at the origin, its front towards the camera (-z).
constexpr Vec3 kCameraPosition{0.45f, 3.1f, -5.5f};
// Pitched 25 degrees down, so the floor, the porthole and the basket's mouth share one view.
constexpr Vec3 kCameraAngles{25.f, 0.f, 0.f};
constexpr float kFieldOfView = 50.f;
constexpr Vec2 kBodySize{2.f, 2.42f};  // width and height of the cabinet
constexpr float kBodyDepth = 1.8f;
// Half of the cabinet's depth in front of the origin; keep it at -kBodyDepth / 2, or the front
// plate parts from the side walls.
constexpr float kFrontZ = -0.9f;
constexpr Vec3 kPortCentre{0.f, 1.05f, kFrontZ};
// The hole in the front plate, the drum, the chrome ring and the door are sized from this, and the
// hinge is placed from it.
constexpr float kPortRadius = 0.6f;
// Used by the door's clips and by the arrow over the open door, so both follow a change.
constexpr float kDoorOpenAngle = 105.f;
constexpr Vec3 kBasketCentre{2.45f, 0.f, -1.7f};
constexpr float kBasketRadius = 0.72f;
constexpr float kBasketHeight = 0.8f;

// --- Textures ---------------------------------------------------------------

// Cloth threads over and under; a dirty piece carries muddy blotches too.
std::shared_ptr<Texture> fabricTexture(std::uint32_t seed, bool stained) {
  constexpr int n = 64;
  auto texture = std::make_shared<Texture>(stained ? "DirtyFabric" : "Fabric", n, n);
  // The seed decides where the stains fall and how large they are; an unstained cloth rolls
  // nothing and looks the same for any seed.
  Dice dice(seed);
  struct Stain {
    Vec2 at;
    float radius;
  };
  std::vector<Stain> stains;
  if (stained)
    for (int i = 0; i < 7; ++i) stains.push_back({{dice.range(0.f, n), dice.range(0.f, n)}, dice.range(4.f, 11.f)});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Squares of two texels alternate between full and 0.9 brightness, which reads as threads
      // once the material's colour tints them.
      const bool over = ((x / 2) + (y / 2)) % 2 == 0;
      Vec3 c(over ? 1.f : 0.9f);
      for (const Stain& s : stains) {
        const float d = glm::length(Vec2(x, y) - s.at) / s.radius;
        // Full mud, 0.75, holds out to 0.2 of the radius and fades to nothing at 1.2. A stain of
        // radius 10 is solid for 2 texels and gone at 12; halfway, at 7, it is 0.375. Overlapping
        // stains mix one after another and so darken towards the mud colour.
        const float mud = std::clamp(1.2f - d, 0.f, 1.f) * 0.75f;
        c = glm::mix(c, Vec3(0.42f, 0.3f, 0.18f), mud);
      }
      texture->setPixel(x, y, toRgba(c));
    }
  return texture;
}

// Woven strands for the basket.
std::shared_ptr<Texture> wickerTexture() {
  constexpr int n = 64;
  auto texture = std::make_shared<Texture>("Wicker", n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Squares of 8 texels take turns running across and up. The side of the texture holds eight
      // of them, an even number, so the pattern carries on when it repeats.
      const bool across = ((x / 8) + (y / 8)) % 2 == 0;
      const float along = across ? static_cast<float>(y % 8) : static_cast<float>(x % 8);
      // Shades each strand as if round: 0.75 at its first texel, 1 at the fifth, where the sine
      // peaks, and darker again towards the next strand.
      const float rounded = 0.75f + 0.25f * std::sin(along / 8.f * kPi);
      texture->setPixel(x, y, toRgba(Vec3(1.f, 0.93f, 0.82f) * rounded));
    }
  return texture;
}

std::shared_ptr<Material> paint(const std::string& name, const Vec4& color,
                                std::shared_ptr<Texture> texture = nullptr) {
  return Material::make(name, color, std::move(texture));
}

// --- Meshes -----------------------------------------------------------------

// Accumulates triangles and winds each to face the way its outside points.
struct MeshMaker {
  // Positions and uvs grow together, one entry each per vertex, and the indices point into both.
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;

  // Returns the new vertex's index. Equal points are not merged, so a caller gets separate corners
  // by adding a point twice.
  std::uint32_t vertex(const Vec3& p, const Vec2& uv) {
    positions.push_back(p);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outside) {
    // Just the sign of the dot product counts, so `outside` need not be of unit length nor exactly
    // square to the face. It must not lie in the face's plane, where the sign says nothing.
    if (glm::dot(faceNormal(positions[a], positions[b], positions[c]), outside) < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // Moves the gathered arrays into the mesh, so call it once, as the last step.
  std::shared_ptr<Mesh> finish(const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->setPositions(std::move(positions));
    mesh->setUvs(std::move(uvs));
    mesh->setIndices(std::move(indices));
    mesh->recalculateNormals();
    return mesh;
  }
};

// A flat plate in the x-y plane facing -z with a round hole at `hole`
// (relative to the plate's centre). Rays from the hole's centre meet the
// outline at the sampled angles and at the four corners, so the edges stay straight.
std::shared_ptr<Mesh> plateWithHole(const Vec2& size, const Vec2& hole, float radius) {
  // The hole has to lie wholly inside the plate. On the machine it is centred 0.24 below the
  // middle of a plate 2.42 high, which leaves 1.21 - 0.24 - 0.6 = 0.37 under it.
  const Vec2 half = size * 0.5f;
  std::vector<float> angles;
  constexpr int kSteps = 64;
  for (int i = 0; i < kSteps; ++i) angles.push_back(2.f * kPi * static_cast<float>(i) / kSteps);
  for (const Vec2 corner :
       {Vec2(half.x, half.y), Vec2(-half.x, half.y), Vec2(-half.x, -half.y), Vec2(half.x, -half.y)}) {
    float a = std::atan2(corner.y - hole.y, corner.x - hole.x);
    // atan2 gives -pi to pi; lifting the negative angles into 0 to 2 pi puts the corners in the
    // same range as the steps, so that sorting yields one trip round the hole.
    angles.push_back(a < 0.f ? a + 2.f * kPi : a);
  }
  std::sort(angles.begin(), angles.end());
  const auto uvOf = [&](const Vec2& p) { return (p + half) / size; };
  MeshMaker m;
  std::vector<std::uint32_t> inner, outer;
  for (float a : angles) {
    const Vec2 dir(std::cos(a), std::sin(a));
    const Vec2 in = hole + dir * radius;
    // The nearest crossing of the ray with the rectangle's sides.
    float reach = 1e9f;
    // A side that the ray runs almost parallel to is skipped, which avoids dividing by nearly
    // zero. The direction has unit length, so at least one test passes and replaces the 1e9. With
    // the machine's plate, the ray straight up leaves at 1.21 + 0.24 = 1.45.
    if (dir.x > 1e-6f) reach = std::min(reach, (half.x - hole.x) / dir.x);
    if (dir.x < -1e-6f) reach = std::min(reach, (-half.x - hole.x) / dir.x);
    if (dir.y > 1e-6f) reach = std::min(reach, (half.y - hole.y) / dir.y);
    if (dir.y < -1e-6f) reach = std::min(reach, (-half.y - hole.y) / dir.y);
    const Vec2 out = hole + dir * reach;
    inner.push_back(m.vertex(Vec3(in, 0.f), uvOf(in)));
    outer.push_back(m.vertex(Vec3(out, 0.f), uvOf(out)));
  }
  const Vec3 front(0.f, 0.f, -1.f);
  // Neighbouring rays bound a four-sided strip, split into two triangles; the modulo closes the
  // ring from the last ray back to the first.
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const std::size_t j = (i + 1) % angles.size();
    m.triangle(inner[i], outer[i], outer[j], front);
    m.triangle(inner[i], outer[j], inner[j], front);
  }
  return m.finish("PlateWithHole");
}

// An open tube along z with its faces towards the axis: the inside of the drum.
std::shared_ptr<Mesh> innerTube(float radius, float length) {
  MeshMaker m;
  constexpr int kSteps = 40;
  std::vector<std::uint32_t> near, far;
  // One column more than there are steps: the last lies on the first but has u = 1 instead of 0.
  // Sharing them would squeeze the whole texture backwards into the final strip.
  for (int i = 0; i <= kSteps; ++i) {
    const float a = 2.f * kPi * static_cast<float>(i) / kSteps;
    const Vec3 rim(std::cos(a) * radius, std::sin(a) * radius, 0.f);
    const float u = static_cast<float>(i) / kSteps;
    near.push_back(m.vertex(rim + Vec3(0.f, 0.f, -length * 0.5f), {u, 0.f}));
    far.push_back(m.vertex(rim + Vec3(0.f, 0.f, length * 0.5f), {u, 1.f}));
  }
  for (int i = 0; i < kSteps; ++i) {
    // Taken at the strip's first edge. A strip turns by just 9 degrees, so this still points to
    // the inner side of both its triangles.
    const Vec3 inward = -Vec3(m.positions[near[i]].x, m.positions[near[i]].y, 0.f);
    m.triangle(near[i], far[i], far[i + 1], inward);
    m.triangle(near[i], far[i + 1], near[i + 1], inward);
  }
  return m.finish("InnerTube");
}

// A cone with its tip at the origin, pointing down, its base `height` above.
std::shared_ptr<Mesh> downCone(float radius, float height) {
  MeshMaker m;
  constexpr int kSteps = 24;
  const std::uint32_t baseCentre = m.vertex(Vec3(0.f, height, 0.f), {0.5f, 0.5f});
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = 2.f * kPi * static_cast<float>(i) / kSteps;
    const float a1 = 2.f * kPi * static_cast<float>(i + 1) / kSteps;
    const Vec3 p0(std::cos(a0) * radius, height, std::sin(a0) * radius);
    const Vec3 p1(std::cos(a1) * radius, height, std::sin(a1) * radius);
    // Every side gets its own tip and rim corners, and the base gets another pair, so the sides
    // and the base share no vertices.
    const std::uint32_t tip = m.vertex(Vec3(0.f), {0.5f, 0.f});
    const std::uint32_t s0 = m.vertex(p0, {0.f, 1.f}), s1 = m.vertex(p1, {1.f, 1.f});
    // Points outwards and somewhat up, while the side's true normal points outwards and down, yet
    // the two still agree in sign. For radius 0.16 and height 0.26 the dot product is about 0.16 *
    // 0.26 - 0.13 * 0.16, which is above zero.
    m.triangle(tip, s0, s1, (p0 + p1) * 0.5f - Vec3(0.f, height * 0.5f, 0.f));
    const std::uint32_t c0 = m.vertex(p0, {0.f, 0.f}), c1 = m.vertex(p1, {1.f, 0.f});
    m.triangle(baseCentre, c0, c1, Vec3(0.f, 1.f, 0.f));
  }
  return m.finish("Cone");
}

enum class Garment { Shirt, Trousers, Towel, Sock };

// Whether the garment's cloth covers (u, v) of its bounding square, both in
// [-0.5, 0.5]; +v is the collar or waist end.
bool covers(Garment kind, float u, float v) {
  // The outlines are mirrored through |u|, except for the sock, whose foot reaches to one side.
  const float au = std::abs(u);
  switch (kind) {
    case Garment::Shirt: {
      const bool body = au < 0.27f && v < 0.42f;
      // The sleeve's lower edge climbs as it leaves the body: v = 0.08 at |u| = 0.27 and about
      // 0.29 at the outer edge, 0.5.
      const bool sleeves = v > 0.08f && v < 0.42f && v > 0.08f + (au - 0.27f) * 0.9f;
      const bool collar = u * u + (v - 0.46f) * (v - 0.46f) < 0.11f * 0.11f;
      return (body || sleeves) && !collar;
    }
    case Garment::Trousers:
      // Above v = 0.28 is the waist in one piece; below it a gap 0.08 wide parts the legs, whose
      // outer edges narrow from 0.36 to about 0.31 at the bottom.
      return (v > 0.28f && au < 0.36f) || (v <= 0.28f && au > 0.04f && au < 0.36f - (0.28f - v) * 0.06f);
    case Garment::Towel:
      return true;
    case Garment::Sock:
      return (au < 0.2f && v > -0.12f) || (v <= -0.12f && u > -0.2f && u < 0.45f);
  }
  return false;
}

// A piece of cloth lying flat on x-z, facing up, with blend shape 0 folding
// it into a rumpled heap.
std::shared_ptr<Mesh> garmentMesh(Garment kind, const Vec2& size, std::uint32_t seed) {
  constexpr int kCells = 20;
  Dice dice(seed);
  // Shifts the ripples and wrinkles, so pieces with different seeds do not crumple alike.
  const float phase = dice.range(0.f, 6.f);
  std::vector<Vec3> flat, heap;
  std::vector<Vec2> uvs;
  for (int j = 0; j <= kCells; ++j)
    for (int i = 0; i <= kCells; ++i) {
      const float u = static_cast<float>(i) / kCells - 0.5f, v = static_cast<float>(j) / kCells - 0.5f;
      // At most 0.01 either way, less than the 0.012 the cloth is raised by, so the flat piece
      // stays above the plane it lies on.
      const float ripple = 0.01f * std::sin(9.f * u + phase) * std::cos(7.f * v);
      flat.emplace_back(u * size.x, 0.012f + ripple, v * size.y);
      uvs.emplace_back(u + 0.5f, v + 0.5f);
      // Wrapped round a lumpy ball: the middle of the cloth on top, its edges
      // tucked under, with wrinkles in the ball's radius.
      const float r = std::min(std::sqrt(u * u + v * v) * 2.f, 1.42f);
      const float around = std::atan2(v * size.y, u * size.x) + 0.35f * std::sin(5.f * r + phase);
      // The angle down from the top of the ball. The middle of the cloth is at 0, the middle of an
      // edge at about 71 degrees and a corner, where r is 1.414, at about 100, just past the
      // widest part.
      const float down = r / 1.42f * kPi * 0.56f;
      const float wrinkle = 1.f + 0.14f * std::sin(13.f * u + phase) * std::cos(11.f * v - phase) +
                            0.08f * std::sin(7.f * (u + v) + 2.f * phase);
      // The ball grows with the cloth's area: a shirt of 1.3 by 1.2 gives about 0.37 before
      // wrinkles. Its height factor runs from 1.3 at the top to about 0.41 at the corners, so the
      // heap does not sink below its origin.
      const float ball = 0.3f * std::sqrt(size.x * size.y) * wrinkle;
      heap.emplace_back(ball * std::sin(down) * std::cos(around), ball * (0.55f + 0.75f * std::cos(down)),
                        ball * std::sin(down) * std::sin(around));
    }
  std::vector<std::uint32_t> indices;
  // Matches the order in which the loops above add vertices, row after row of 21.
  const auto at = [](int i, int j) { return static_cast<std::uint32_t>(j * (kCells + 1) + i); };
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      const float u = (static_cast<float>(i) + 0.5f) / kCells - 0.5f,
                  v = (static_cast<float>(j) + 0.5f) / kCells - 0.5f;
      // Cells are kept or dropped whole by their centres, so outlines advance in steps of a
      // twentieth of the size. The vertices stay even where no cell uses them, which keeps the
      // numbering regular.
      if (!covers(kind, u, v)) continue;
      indices.insert(indices.end(),
                     {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
  auto mesh = std::make_shared<Mesh>("Garment");
  mesh->setPositions(flat);
  mesh->setUvs(uvs);
  mesh->setIndices(indices);
  mesh->recalculateNormals();
  // A throwaway mesh with the heap's positions and the same triangles, needed to obtain the
  // normals of the folded state.
  Mesh folded;
  folded.setPositions(heap);
  folded.setIndices(indices);
  folded.recalculateNormals();
  BlendShape crumple{"Crumpled", {}, {}};
  for (std::size_t k = 0; k < flat.size(); ++k) {
    // Shapes are stored as differences from the flat cloth, so full weight lands exactly on the
    // heap and zero weight on the flat piece. Both lists must be as long as the vertex list.
    crumple.positionDeltas.push_back(heap[k] - flat[k]);
    crumple.normalDeltas.push_back(folded.normals()[k] - mesh->normals()[k]);
  }
  mesh->addBlendShape(std::move(crumple));
  return mesh;
}

// --- Objects ----------------------------------------------------------------

GameObject& node(const std::string& name, Transform& parent, const Vec3& position, const Vec3& angles = Vec3(0.f)) {
  GameObject& o = GameObject::create(name, &parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalEulerAngles(angles);
  return o;
}

// Adds something to look at but no collider; whatever should be pressed or block a press gets its
// own.
GameObject& solid(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, const Vec3& position, const Vec3& angles = Vec3(0.f)) {
  GameObject& o = node(name, parent, position, angles);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

std::shared_ptr<AnimationClip> swingClip(const char* name, float from, float to) {
  auto clip = std::make_shared<AnimationClip>(name);
  // The empty path animates the object that carries the animator, here the door. Turning about y
  // swings it round its own origin, which is why that origin is the hinge.
  clip->track("", AnimatedProperty::LocalEulerAngles, Interpolation::Smooth)
      .key(0.f, Vec3(0.f, from, 0.f))
      .key(0.7f, Vec3(0.f, to, 0.f));
  return clip;
}

void buildRoom(Transform& root) {
  // Floor tiles of 0.8 and wall tiles of 0.5, four to a texture.
  auto floor = paint("Floor", Vec4(1.f), tileTexture(Vec3(0.8f, 0.74f, 0.66f), Vec3(0.58f, 0.54f, 0.5f), 7));
  // Four tiles of 0.8 make one texture 3.2 wide, so the floor repeats it 5 times across and 3.75
  // times in depth.
  GameObject& floorTiles =
      solid("Floor", root, repeated(meshes::plane(Vec2(16.f, 12.f)), Vec2(16.f, 12.f) / 3.2f), floor, Vec3(0.f, 0.f, -1.f));
  // Solid to presses: a piece dragged down through the floor is out of reach, not picked up blind.
  floorTiles.addComponent<BoxCollider>(Vec3(16.f, 0.2f, 12.f), Vec3(0.f, -0.1f, 0.f));
  auto wall = paint("Wall", Vec4(1.f), tileTexture(Vec3(0.58f, 0.78f, 0.82f), Vec3(0.86f, 0.9f, 0.9f), 11));
  solid("Wall", root, repeated(meshes::quad(Vec2(16.f, 8.f)), Vec2(16.f, 8.f) / 2.f), wall, Vec3(0.f, 4.f, 1.f));
  solid("Skirting", root, meshes::box(Vec3(16.f, 0.16f, 0.06f)), paint("Skirting", Vec4(0.95f, 0.95f, 0.93f, 1.f)),
        Vec3(0.f, 0.08f, 0.96f));
  // A shelf of folded towels at the left, so the wall is not bare.
  Transform& shelf = node("Shelf", root, Vec3(-3.1f, 2.6f, 0.78f)).transform();
  solid("Board", shelf, meshes::box(Vec3(1.6f, 0.06f, 0.4f)), paint("Board", Vec4(0.72f, 0.52f, 0.34f, 1.f)),
        Vec3(0.f));
  const Vec4 towels[] = {{0.98f, 0.6f, 0.62f, 1.f}, {0.55f, 0.78f, 0.95f, 1.f}, {0.98f, 0.9f, 0.55f, 1.f}};
  // The first towel's centre is half the board plus half a towel up, 0.03 + 0.06 = 0.09, and each
  // next one lies a towel's thickness higher. The odd one is shifted by 0.05 so the pile looks
  // hand-stacked.
  for (int i = 0; i < 3; ++i)
    solid("Towel" + std::to_string(i), shelf, meshes::box(Vec3(0.5f, 0.12f, 0.34f)),
          paint("Towel", towels[i], fabricTexture(40u + static_cast<std::uint32_t>(i), false)),
          Vec3(-0.45f + 0.05f * static_cast<float>(i % 2), 0.09f + 0.12f * static_cast<float>(i), 0.f));
}

void buildMachine(Transform& root, WashingMachineLevel& level) {
  auto enamel = paint("Enamel", Vec4(0.95f, 0.96f, 0.98f, 1.f));
  auto chrome = paint("Chrome", Vec4(0.72f, 0.76f, 0.8f, 1.f));
  auto steel = paint("DrumSteel", Vec4(0.42f, 0.45f, 0.5f, 1.f));
  auto dark = paint("Dark", Vec4(0.16f, 0.18f, 0.22f, 1.f));

  GameObject& machine = node("Machine", root, Vec3(0.f));
  Transform& m = machine.transform();
  // The cabinet stands on a plinth 0.08 high, so its centre is at 0.08 + 1.21 = 1.29. Parts under
  // the body measure from there, parts under the machine from the floor.
  const float midY = 0.08f + kBodySize.y * 0.5f;
  GameObject& body = node("Body", m, Vec3(0.f, midY, 0.f));
  // A plain box over the whole cabinet; the hole in the front plate has no counterpart in it.
  body.addComponent<BoxCollider>(Vec3(kBodySize, kBodyDepth));
  Transform& b = body.transform();
  // A hollow cabinet: the front plate has the porthole cut out so the drum shows.
  solid("Front", b, plateWithHole(kBodySize, Vec2(kPortCentre.x, kPortCentre.y - midY), kPortRadius), enamel,
        Vec3(0.f, 0.f, kFrontZ));
  const float t = 0.04f;
  solid("Left", b, meshes::box(Vec3(t, kBodySize.y, kBodyDepth)), enamel,
        Vec3(-kBodySize.x * 0.5f + t * 0.5f, 0.f, 0.f));
  solid("Right", b, meshes::box(Vec3(t, kBodySize.y, kBodyDepth)), enamel,
        Vec3(kBodySize.x * 0.5f - t * 0.5f, 0.f, 0.f));
  solid("Top", b, meshes::box(Vec3(kBodySize.x, t, kBodyDepth)), enamel, Vec3(0.f, kBodySize.y * 0.5f - t * 0.5f, 0.f));
  solid("Back", b, meshes::box(Vec3(kBodySize.x, kBodySize.y, t)), enamel,
        Vec3(0.f, 0.f, kBodyDepth * 0.5f - t * 0.5f));
  solid("Plinth", m, meshes::box(Vec3(kBodySize.x - 0.04f, 0.08f, kBodyDepth - 0.04f)), dark, Vec3(0.f, 0.04f, 0.f));

  // The control strip along the top of the front.
  const float panelY = 0.08f + kBodySize.y - 0.26f;
  solid("Panel", m, meshes::box(Vec3(kBodySize.x, 0.42f, 0.06f)), paint("Panel", Vec4(0.84f, 0.87f, 0.9f, 1.f)),
        Vec3(0.f, panelY, kFrontZ - 0.03f));
  solid("Display", m, meshes::box(Vec3(0.5f, 0.18f, 0.02f)), paint("Display", Vec4(0.1f, 0.35f, 0.3f, 1.f)),
        Vec3(0.3f, panelY, kFrontZ - 0.07f));
  // The cylinder's axis is upright by default; a quarter turn about x aims its round face at the
  // camera.
  solid("Knob", m, meshes::cylinder(0.14f, 0.07f), chrome, Vec3(-0.55f, panelY, kFrontZ - 0.09f), Vec3(90.f, 0.f, 0.f));
  solid("Drawer", m, meshes::box(Vec3(0.34f, 0.24f, 0.03f)), enamel, Vec3(-0.2f, panelY, kFrontZ - 0.07f));
  const Vec4 lights[] = {{0.3f, 0.85f, 0.45f, 1.f}, {0.98f, 0.7f, 0.2f, 1.f}};
  for (int i = 0; i < 2; ++i)
    solid("Button" + std::to_string(i), m, meshes::cylinder(0.05f, 0.04f), paint("Button", lights[i]),
          Vec3(0.72f + 0.16f * static_cast<float>(i), panelY, kFrontZ - 0.07f), Vec3(90.f, 0.f, 0.f));

  solid("Porthole", m, meshes::torus(kPortRadius + 0.03f, 0.06f, 48, 12), chrome, kPortCentre + Vec3(0.f, 0.f, -0.02f),
        Vec3(90.f, 0.f, 0.f));
  // Starts at the front plate and ends 0.8 behind it. The back disc, centred 0.45 + 0.34 = 0.79
  // behind the plate and slightly wider than the tube, closes that end.
  solid("DrumWall", m, innerTube(kPortRadius - 0.01f, 0.8f), steel, kPortCentre + Vec3(0.f, 0.f, 0.4f));
  // The drum turns while the machine runs: its back and paddles show it.
  GameObject& drum = node("Drum", m, kPortCentre + Vec3(0.f, 0.f, 0.45f));
  solid("DrumBack", drum.transform(), meshes::cylinder(kPortRadius, 0.04f, 40), dark, Vec3(0.f, 0.f, 0.34f),
        Vec3(90.f, 0.f, 0.f));
  for (int i = 0; i < 3; ++i) {
    // Paddles at 90, 210 and 330 degrees, each turned by the same angle so its 0.1 side points
    // along the radius. They reach from 0.48 to 0.58, just inside the wall at 0.59.
    const float a = 90.f + 120.f * static_cast<float>(i);
    const float r = kPortRadius - 0.07f, rad = a * kPi / 180.f;
    solid("Paddle" + std::to_string(i), drum.transform(), meshes::box(Vec3(0.1f, 0.12f, 0.66f)), chrome,
          Vec3(std::cos(rad) * r, std::sin(rad) * r, 0.f), Vec3(0.f, 0.f, a));
  }
  auto run = std::make_shared<AnimationClip>("Run", true);
  // The keys are positions near zero, not offsets, so the machine's node has to stand at its
  // parent's origin; its place in the room would otherwise be overwritten.
  run->track("", AnimatedProperty::LocalPosition)
      .key(0.f, Vec3(0.f))
      .key(0.06f, Vec3(0.012f, 0.004f, 0.f))
      .key(0.13f, Vec3(-0.012f, 0.f, 0.f))
      .key(0.2f, Vec3(0.f, 0.004f, 0.f))
      .key(0.26f, Vec3(0.f));
  // Found by name, so the drum's node must stay called "Drum" directly under the machine. A
  // quarter turn each 0.26 seconds ends at -360, the same pose as 0, so the loop has no jump.
  run->track("Drum", AnimatedProperty::LocalEulerAngles)
      .key(0.f, Vec3(0.f))
      .key(0.26f, Vec3(0.f, 0.f, -90.f))
      .key(0.52f, Vec3(0.f, 0.f, -180.f))
      .key(0.78f, Vec3(0.f, 0.f, -270.f))
      .key(1.04f, Vec3(0.f, 0.f, -360.f));
  Animator& motion = machine.addComponent<Animator>();
  motion.addState("Run", run);
  // Built at rest: the level receives the machine with its animator switched off.
  motion.setEnabled(false);
  level.Machine = &machine;

  // The door hangs on a hinge at the porthole's left; it swings out towards the player.
  const float hingeX = kPortCentre.x - kPortRadius - 0.08f;
  GameObject& door = node("Door", m, Vec3(hingeX, kPortCentre.y, kFrontZ - 0.07f));
  Transform& d = door.transform();
  const Vec3 middle(kPortCentre.x - hingeX, 0.f, 0.f);
  solid("Frame", d, meshes::torus(kPortRadius - 0.02f, 0.09f, 48, 12),
        paint("DoorFrame", Vec4(0.86f, 0.88f, 0.92f, 1.f)), middle, Vec3(90.f, 0.f, 0.f));
  auto glass = paint("Glass", Vec4(0.55f, 0.78f, 0.95f, 0.32f));
  glass->transparent = true;
  glass->doubleSided = true;
  solid("Glass", d, meshes::cylinder(kPortRadius - 0.08f, 0.02f, 40), glass, middle, Vec3(90.f, 0.f, 0.f));
  solid("Handle", d, meshes::box(Vec3(0.1f, 0.3f, 0.08f)), chrome, middle + Vec3(kPortRadius + 0.02f, 0.f, -0.05f));
  solid("Hinge", d, meshes::box(Vec3(0.1f, 0.36f, 0.08f)), chrome, Vec3(0.f));
  // On the hinge's node, so the pressable box swings along with the door.
  door.addComponent<BoxCollider>(Vec3(2.f * kPortRadius + 0.2f, 2.f * kPortRadius + 0.2f, 0.22f), middle);
  // The door starts in a state without a clip and then moves between the two swings. Nothing leads
  // back to "Closed", but the closing clip ends at the same angle of 0. States and conditions are
  // matched by these strings, so rename them together.
  Animator& swing = door.addComponent<Animator>();
  swing.addState("Closed");
  swing.addState("Opening", swingClip("Opening", 0.f, kDoorOpenAngle));
  swing.addState("Closing", swingClip("Closing", kDoorOpenAngle, 0.f));
  swing.addBool("Open");
  swing.addBool("Close");
  swing.addTransition("Closed", "Opening", "Open");
  swing.addTransition("Opening", "Closing", "Close");
  swing.addTransition("Closing", "Opening", "Open");
  level.MachineDoor = &door;

  // Hangs from the root, not the machine, so the shaking does not move it. It starts inactive and
  // is handed to the door's click script.
  GameObject& bubbles = node("Bubbles", root, kPortCentre + Vec3(0.f, -0.1f, 0.25f));
  ParticleSettings foam = ParticleSettings::preset(ParticleStyle::Bubbles);
  foam.looping = true;
  foam.emitterRadius = 0.35f;
  foam.spreadAngle = 60.f;
  foam.startSpeed = 0.35f;
  bubbles.addComponent<ParticleEffect>(foam);
  bubbles.setActive(false);
  door.addComponent<ClickOpenDoor>().BubblePartical = &bubbles;
}

// A trigger box reaching from `mouth` towards the camera, so a piece held
// anywhere over the mouth on screen lies inside it, with a slot child at each
// of `slots` (level space).
CollitionObject& dropZone(const std::string& name, Transform& root, const Vec3& mouth, const Vec2& across, float length,
                          const std::vector<Vec3>& slots) {
  // The level's camera point has to match the real camera, and the mouth must not coincide with
  // it, as the direction would then have no length.
  const Vec3 toCamera = glm::normalize(kCameraPosition - mouth);
  // Moving the centre by half the length leaves one end of the box at the mouth. For the drum the
  // camera is about 5.06 away, so a box of 2.8 covers a little over half the way.
  GameObject& zone = node(name, root, mouth + toCamera * (length * 0.5f));
  // Keeps rays for presses from stopping at this large invisible box in front of the scene.
  zone.setLayer(Layers::ignoreRaycast);
  // Aims the box's z axis along the line of sight, so `across` is measured square to it.
  zone.transform().setLocalRotation(glm::quatLookAtLH(toCamera, axis::up));
  zone.addComponent<BoxCollider>(Vec3(across, length)).setTrigger(true);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    GameObject& slot = GameObject::create("Slot" + std::to_string(i), &zone.transform());
    // The zone is tilted towards the camera, but the slots are set in world space to stay upright
    // at the given points. Place the zone first: moving it later would carry them along.
    slot.transform().setPositionAndRotation(root.transformPoint(slots[i]), root.rotation());
  }
  zone.setActive(false);
  return zone.addComponent<CollitionObject>();
}

void buildBasket(Transform& root, WashingMachineLevel& level) {
  auto wicker = paint("Wicker", Vec4(0.86f, 0.66f, 0.4f, 1.f), wickerTexture());
  // The tube has faces on its inside alone, and the camera also sees the basket from outside.
  wicker->doubleSided = true;
  Transform& basket = node("Basket", root, kBasketCentre).transform();
  solid("Side", basket, innerTube(kBasketRadius, kBasketHeight), wicker, Vec3(0.f, kBasketHeight * 0.5f, 0.f),
        Vec3(-90.f, 0.f, 0.f));
  solid("Bottom", basket, meshes::cylinder(kBasketRadius, 0.04f, 40),
        paint("BasketBottom", Vec4(0.55f, 0.4f, 0.25f, 1.f), wicker->texture), Vec3(0.f, 0.02f, 0.f));
  solid("Rim", basket, meshes::torus(kBasketRadius, 0.05f, 48, 10), paint("Rim", Vec4(0.7f, 0.5f, 0.3f, 1.f)),
        Vec3(0.f, kBasketHeight, 0.f));
  const Vec3 top = kBasketCentre + Vec3(0.f, kBasketHeight, 0.f);
  // One slot for each of the five pieces, winding round the middle and rising from 0.42 to 0.78,
  // so the pile stays under the rim at 0.8.
  std::vector<Vec3> slots;
  for (int i = 0; i < 5; ++i) {
    const float a = 1.3f * static_cast<float>(i);
    slots.push_back(kBasketCentre +
                    Vec3(0.18f * std::cos(a), 0.42f + 0.09f * static_cast<float>(i), 0.14f * std::sin(a)));
  }
  CollitionObject& zone = dropZone("FinalColider", root, top, Vec2(1.6f, 1.2f), 2.8f, slots);
  // Marks this as the last drop, which sets it apart from the drum's zone built by the same
  // helper.
  zone.final = true;
  zone.speed = -70.f;
  level.FinalColider = &zone.gameObject();
}

// What tells one piece from another: its outline, width and depth on the floor, tint, place in the
// level and turn about y in degrees.
struct PieceLook {
  const char* name;
  Garment kind;
  Vec2 size;
  Vec4 color;
  Vec3 position;
  float yaw;
};

void buildLaundry(Transform& root, WashingMachineLevel& level) {
  Transform& laundry = node("Laundry", root, Vec3(0.f)).transform();
  // The order matters: the level's clothes and clean materials are filled from it side by side,
  // and the first entry is the one a pointer marks.
  const PieceLook looks[] = {
      {"RedShirt", Garment::Shirt, {1.3f, 1.2f}, {0.9f, 0.22f, 0.2f, 1.f}, {-1.85f, 0.f, -1.5f}, 14.f},
      {"Jeans", Garment::Trousers, {1.1f, 1.4f}, {0.25f, 0.42f, 0.75f, 1.f}, {-0.75f, 0.f, -2.05f}, -20.f},
      {"YellowTowel", Garment::Towel, {1.3f, 0.9f}, {0.98f, 0.82f, 0.25f, 1.f}, {-2.55f, 0.f, -2.05f}, 8.f},
      {"GreenShirt", Garment::Shirt, {1.25f, 1.15f}, {0.3f, 0.75f, 0.4f, 1.f}, {-1.65f, 0.f, -2.5f}, -6.f},
      // Left in the drum from the last wash.
      {"PinkSock", Garment::Sock, {0.45f, 0.6f}, {0.95f, 0.5f, 0.68f, 1.f}, {0.15f, 0.58f, -0.5f}, 35.f},
  };
  for (std::size_t i = 0; i < std::size(looks); ++i) {
    const PieceLook& look = looks[i];
    // One seed serves the mesh and both textures of a piece.
    const auto seed = static_cast<std::uint32_t>(i + 1);
    GameObject& piece = node(look.name, laundry, look.position, Vec3(0.f, look.yaw, 0.f));
    piece.setTag("Item");
    auto dirty =
        paint(std::string(look.name) + "Dirty", look.color * Vec4(0.78f, 0.74f, 0.7f, 1.f), fabricTexture(seed, true));
    dirty->doubleSided = true;
    auto& mesh = piece.addComponent<SkinnedMeshRenderer>(garmentMesh(look.kind, look.size, seed), dirty);
    // Starts as a rumpled heap; lowering this weight spreads the cloth out flat.
    mesh.setBlendShapeWeight(0, 100.f);
    // Slightly brighter than the plain colour and capped at 1: the yellow towel's red of 0.98
    // would otherwise become 1.06. The material is not put on the piece here but kept for the
    // level.
    auto clean =
        paint(std::string(look.name) + "Clean", glm::min(look.color * 1.08f, Vec4(1.f)), fabricTexture(seed, false));
    clean->doubleSided = true;
    // Switched off to begin with, so a press finds no piece until its collider is enabled.
    piece.addComponent<BoxCollider>(Vec3(look.size.x, 0.3f, look.size.y), Vec3(0.f, 0.12f, 0.f)).setEnabled(false);
    Drag3DXY& drag = piece.addComponent<Drag3DXY>();
    // Wide enough to take in both the drum at x = 0 and the basket at x = 2.45, with the floor as
    // the lower limit.
    drag.xLimits = {-3.8f, 4.2f};
    drag.yLimits = {0.f, 3.2f};
    drag.zLimits = {-3.6f, 0.6f};
    level.Clothes.emplace_back(&piece);
    // Added in step with the clothes, so a piece and its clean look share an index.
    level.CleanMaterials.push_back(clean);
  }
}

// A bobbing arrow that points down at `target`.
GameObject& hintPointer(const std::string& name, Transform& root, const Vec3& target,
                        const std::shared_ptr<AnimationClip>& bob, const std::shared_ptr<Material>& orange) {
  // Two nodes on purpose: the outer one holds the target's place while the clip sets the inner
  // one's position. With a single node the bobbing would overwrite the target.
  GameObject& pointer = node(name, root, target);
  GameObject& arrow = node("Arrow", pointer.transform(), Vec3(0.f));
  // The cone's point is its origin, so at the lowest key it touches the target. The shaft begins
  // at 0.24, a little inside the cone, whose base is at 0.26.
  solid("Tip", arrow.transform(), downCone(0.16f, 0.26f), orange, Vec3(0.f));
  solid("Shaft", arrow.transform(), meshes::cylinder(0.06f, 0.4f), orange, Vec3(0.f, 0.44f, 0.f));
  Animator& animator = arrow.addComponent<Animator>();
  animator.addState("Bob", bob);
  pointer.setActive(false);
  return pointer;
}

void buildPointers(Transform& root, WashingMachineLevel& level) {
  // One clip and one material serve the five arrows, so editing either changes them together.
  auto bob = std::make_shared<AnimationClip>("Bob", true);
  bob->track("", AnimatedProperty::LocalPosition, Interpolation::Smooth)
      .key(0.f, Vec3(0.f, 0.2f, 0.f))
      .key(0.45f, Vec3(0.f))
      .key(0.9f, Vec3(0.f, 0.2f, 0.f));
  const float rad = kDoorOpenAngle * kPi / 180.f;
  // Where the door's centre ends up when open: the hinge at (-0.68, 1.05, -0.97) plus a 0.68 arm
  // turned by 105 degrees gives about (-0.86, 1.05, -1.63). It repeats the hinge's place from
  // buildMachine, so change both together.
  const Vec3 openDoor(kPortCentre.x - kPortRadius - 0.08f + (kPortRadius + 0.08f) * std::cos(rad), kPortCentre.y,
                      kFrontZ - 0.07f - (kPortRadius + 0.08f) * std::sin(rad));
  // The place in this list is the pointer's index in the level. Dropping the spare entry would
  // move the last one from 4 to 3.
  const Vec3 targets[] = {
      kPortCentre + Vec3(0.45f, 0.35f, -0.3f),                               // the closed door
      level.Clothes[0]->transform().localPosition() + Vec3(0.f, 0.3f, 0.f),  // the first piece
      openDoor + Vec3(0.f, 0.5f, 0.f),                                       // the open door
      kBasketCentre + Vec3(0.f, kBasketHeight + 0.3f, 0.f),                  // unused
      kPortCentre + Vec3(0.1f, -0.12f, -0.3f),                               // the washed piece at the opening
  };
  auto orange = paint("Pointer", Vec4(1.f, 0.58f, 0.12f, 1.f));
  for (std::size_t i = 0; i < std::size(targets); ++i)
    level.Pointers.emplace_back(&hintPointer("Pointer" + std::to_string(i), root, targets[i], bob, orange));
  // The player's first step is the closed door, so its arrow alone starts out visible.
  level.Pointers[0]->setActive(true);
}

// Washing things by the machine that can be lifted and spring back.
void buildProps(Transform& root) {
  Transform& props = node("Props", root, Vec3(0.f)).transform();
  GameObject& bottle = node("Detergent", props, Vec3(-1.5f, 0.f, 0.35f), Vec3(0.f, 20.f, 0.f));
  solid("Body", bottle.transform(), meshes::cylinder(0.18f, 0.5f), paint("Detergent", Vec4(0.2f, 0.55f, 0.95f, 1.f)),
        Vec3(0.f, 0.25f, 0.f));
  solid("Label", bottle.transform(), meshes::cylinder(0.185f, 0.18f), paint("Label", Vec4(0.97f, 0.97f, 1.f, 1.f)),
        Vec3(0.f, 0.26f, 0.f));
  solid("Cap", bottle.transform(), meshes::cylinder(0.08f, 0.1f), paint("Cap", Vec4(0.95f, 0.3f, 0.35f, 1.f)),
        Vec3(0.f, 0.55f, 0.f));
  GameObject& box = node("Softener", props, Vec3(-2.1f, 0.f, 0.5f), Vec3(0.f, -15.f, 0.f));
  solid("Carton", box.transform(), meshes::box(Vec3(0.46f, 0.34f, 0.28f)),
        paint("Carton", Vec4(0.98f, 0.75f, 0.3f, 1.f)), Vec3(0.f, 0.17f, 0.f));
  solid("Flower", box.transform(), meshes::sphere(0.07f), paint("Flower", Vec4(0.95f, 0.45f, 0.6f, 1.f)),
        Vec3(0.f, 0.2f, -0.14f));
  for (GameObject* prop : {&bottle, &box}) {
    const bool tall = prop == &bottle;
    // Each box rests on the floor: its centre is raised by half its height, 0.3 for the bottle and
    // 0.17 for the carton.
    prop->addComponent<BoxCollider>(tall ? Vec3(0.36f, 0.6f, 0.36f) : Vec3(0.46f, 0.34f, 0.28f),
                                    Vec3(0.f, tall ? 0.3f : 0.17f, 0.f));
    Rigidbody& body = prop->addComponent<Rigidbody>();
    // Kinematic and without gravity, the props stay put unless a script moves them.
    body.setKinematic(true);
    body.setUseGravity(false);
  }
  GameObject& lifter = node("PropLifter", root, Vec3(-1.8f, 0.4f, 0.4f));
  ParticleSettings sparkle = ParticleSettings::preset(ParticleStyle::Sparkle);
  sparkle.looping = true;
  // Stays quiet until it is told to play; the lifting script below holds a pointer to it for that.
  sparkle.playOnAwake = false;
  sparkle.emitterRadius = 0.6f;
  SmoothDrag3D& lift = lifter.addComponent<SmoothDrag3D>();
  lift.particle = &lifter.addComponent<ParticleEffect>(sparkle);
  lift.draggableLayer = Layers::mask(Layers::defaultLayer);
}

}  // namespace

void buildLaundryDay(const LevelParts& parts) {
  Transform& root = parts.root->transform();
  parts.camera->transform().setLocalPosition(kCameraPosition);
  parts.camera->transform().setLocalEulerAngles(kCameraAngles);
  parts.camera->getComponent<VirtualCamera>()->setFieldOfView(kFieldOfView);
  parts.stars->transform().setLocalPosition(kPortCentre + Vec3(0.f, 0.5f, -1.f));

  // Added before any builder runs, as they take it by reference and store their objects in it.
  WashingMachineLevel& level = parts.root->addComponent<WashingMachineLevel>();
  buildRoom(root);
  buildMachine(root, level);
  buildLaundry(root, level);

  // Four slots for the four pieces that start on the floor; the sock is in the drum already. They
  // circle the axis at half the drum's depth or so, climbing by 0.06 each, the first at (0.22,
  // 0.75, -0.45).
  std::vector<Vec3> drumSlots;
  for (int i = 0; i < 4; ++i) {
    const float a = 1.6f * static_cast<float>(i);
    drumSlots.push_back(kPortCentre + Vec3(0.22f * std::cos(a), -0.3f + 0.06f * static_cast<float>(i), 0.45f));
  }
  CollitionObject& drum = dropZone("DrumZone", root, kPortCentre, Vec2(1.2f), 2.8f, drumSlots);
  drum.speed = -45.f;
  level.Collider = &drum.gameObject();

  // Bare places without a trigger, 0.22 and 0.27 in front of the porthole, where washed pieces can
  // be shown one before the other.
  GameObject& opening = node("AftercleanPoints", root, Vec3(0.f));
  for (int i = 0; i < 2; ++i)
    node("Slot" + std::to_string(i), opening.transform(), kPortCentre + Vec3(0.f, -0.3f, -0.22f - 0.05f * i));
  level.AftercleanPoints = &opening;

  buildBasket(root, level);
  // Reads the first piece's position, so it must stay after buildLaundry; with no clothes yet,
  // that lookup would run off an empty list.
  buildPointers(root, level);
  buildProps(root);
}

}  // namespace spruce
