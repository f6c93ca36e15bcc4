#pragma once
// What the two-tool cleaning levels are built from: curved surface patches
// that carry the dirt and the cleaner as paint layers, props made of
// procedural meshes, tools that the player drags and that paint with their
// tips, and the level script wired to the gameplay screen's progress bar.
//
// Every paintable patch spans the whole of UV space over the part of the
// object the camera sees, so each texel of its layer can be reached by a
// tool: the bar can be filled to the top and emptied to the bottom.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/LevelRoster.h"
#include "platform/math/Math.h"
#include "platform/paint/CoverageMask.h"
#include "platform/paint/PaintLayer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/VirtualCamera.h"

namespace spruce {

class GameObject;
class Level2;
class PaintTool;
class MeshRenderer;
class Transform;
struct Material;

namespace twotool {

// A point of a surface for each (u, v) in [0, 1] x [0, 1].
using SurfaceFunction = std::function<Vec3(float u, float v)>;
// The way a surface's front faces at a point of it.
using Outward = std::function<Vec3(const Vec3& point)>;
// A vertex colour for each (u, v).
using SurfaceColor = std::function<Vec4(float u, float v)>;

// A grid of columns x rows quads over the surface, with UV (u, v) at each
// vertex, smooth normals, and its faces turned the way `outward` says.
std::shared_ptr<Mesh> surfacePatch(const std::string& name, const SurfaceFunction& at, int columns, int rows,
                                   const Outward& outward, const SurfaceColor& color = nullptr);
// A long, thin surface (a chain, a strip) folded into `bands` side-by-side
// strips of UV space, so that UV distances match distances on the surface
// and a round brush stays round. `at(s, w)` gives the point at fraction s
// along the surface and w across it.
std::shared_ptr<Mesh> foldedBand(const std::string& name, const SurfaceFunction& at, int bands, int columns,
                                 int rows, const Outward& outward, const SurfaceColor& color = nullptr);
// Faces towards a point (the camera's side of the patch).
Outward towards(const Vec3& viewer);
// Faces away from the y axis (a bottle, a tube).
Outward awayFromAxis();
// A surface of revolution about y through profile points (radius, height),
// listed bottom to top, facing away from the axis.
std::shared_ptr<Mesh> lathe(const std::string& name, const std::vector<Vec2>& profile, int segments = 28);
// A copy of the mesh pushed `distance` out along its normals: the skin a
// layer is drawn on over its surface.
std::shared_ptr<Mesh> skinOver(const Mesh& mesh, float distance);

// Smooth, lit materials; `skin` is invisible except where its layer covers it.
std::shared_ptr<Material> solid(const std::string& name, const Vec4& color);
std::shared_ptr<Material> skin(const std::string& name);

// An object drawing a mesh, placed under `parent`.
GameObject& part(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const Vec3& position = Vec3(0.f), const Vec3& euler = Vec3(0.f),
                 const Vec3& scale = Vec3(1.f));
// An object with a mesh, a mesh collider over it and a paint layer.
PaintLayer& paintSurface(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                         std::shared_ptr<Material> material, const PaintLayer::Settings& settings);

// The grime on a surface and the cleaner the first tool lays over it. Both
// are skins under one object, the level's main layer, so that when the level
// ends whatever is left of them goes at once.
struct Coats {
  GameObject* layer = nullptr;
  PaintLayer* grime = nullptr;
  PaintLayer* cleaner = nullptr;
};
struct CoatLooks {
  LayerLook grime = LayerLook::Dirt;
  Vec4 grimeTint{1.f};
  StartState grimeStart;
  LayerLook cleaner = LayerLook::Foam;
  Vec4 cleanerTint{1.f};
  int resolution = 128;
  // The camera's side, in the surface's space: the cleaner is drawn after
  // the grime when both cover a spot.
  Vec3 viewer{0.f, 0.f, -10.f};
};
// The skins lie on `surface`, a part of `parent` where the parent's space is
// its own, and are drawn in its pass.
Coats coatSurface(Transform& parent, MeshRenderer& surface, const CoatLooks& looks);

// How a tool is dragged and what it plays.
struct ToolSettings {
  std::string name;
  bool cleanSound = false;
  bool dustCleanSound = false;
  bool wiper = false;
  // Its drag box, in its parent's space.
  Vec3 clampMin{-5.f, -3.f, -2.f};
  Vec3 clampMax{5.f, 3.f, 2.f};
  ParticleStyle effect = ParticleStyle::Spray;
  // Where the effect sits and which way it blows (its up axis), in the tool's space.
  Vec3 effectPosition{0.f};
  Vec3 effectEuler{0.f};
};
// A tool under `parent` at a local position, with its effect as first
// child. Its look is added as further children by the caller.
GameObject& makeTool(Transform& parent, const ToolSettings& settings, const Vec3& position, const Vec3& euler);
// The tool paints (or cleans) `layer` under its tip while it is being
// dragged and is free to work: not blocked, and, for a tool with a box
// collider, with that contact on. `tipOffset` is in the tip object's space.
PaintTool& paintsWith(GameObject& tool, PaintLayer& layer, const Brush& brush, const Vec3& tipOffset,
                      GameObject* tip = nullptr);

// The tool paints (or cleans) both coats with the same tip: the cleaner with
// `onCleaner`, then the grime with `onGrime`.
void paintsCoats(GameObject& tool, const Coats& coats, const Brush& onCleaner, const Brush& onGrime,
                 const Vec3& tipOffset);
// A spray bottle's look on a tool made by makeTool: its bottle in
// `bottleColor`, a white head and trigger, a nozzle, and a box collider round
// them that the player presses to pick it up.
void sprayBottleLook(GameObject& spray, const Vec4& bottleColor);
// The tool shows `hint` until the player presses it.
void showsHint(GameObject& tool, GameObject& hint);

// Where a level's frame puts its camera, its star effect and the spot the
// first tool is parked at when the second comes in.
struct FramePlaces {
  Vec3 camera{0.f};
  Vec3 cameraAngles{0.f};
  Vec3 stars{0.f};
  Vec3 toolParking{0.f};
};
void placeFrame(const LevelParts& parts, const FramePlaces& places);
// A space under the level's root, placed and scaled, with the level's camera, star effect and parking
// spot moved into it at `places`: a level whose script tweens to fixed local poses is laid out in it.
Transform& levelSpace(const LevelParts& parts, const std::string& name, const Vec3& position, float scale,
                      const FramePlaces& places);

// A floor and a back wall at `wallZ`, solid to presses, so that a press
// anywhere on the scene lands on something and arms the tools.
void room(Transform& parent, const Vec4& floorColor, const Vec4& wallColor, float wallZ, float floorY = 0.f);

// A yellow arrow that bobs over a spot: the hint that shows what to do.
GameObject& hintArrow(const std::string& name, Transform& parent, const Vec3& position, float size = 1.f);
// The same arrow over `landscape` on a landscape screen and over `portrait` on a portrait one (see PortraitSpot).
GameObject& hintArrow(const std::string& name, Transform& parent, const Vec3& landscape, const Vec3& portrait,
                      float size);

// How the level's camera follows the second tool (or the group it follows):
// the tool roams the middle of the screen freely, the camera drifts after it
// when it nears the edge and stays close to its authored pose, so the object
// stays framed.
VirtualCamera::FollowRig toolFollowRig();

// The level script over the level's frame: tools, camera (following as
// toolFollowRig() says), the gameplay screen's progress bar, and the counter
// that fills it from the cleaner's coverage.
Level2& levelScript(const LevelParts& parts, GameObject& firstTool, GameObject& secondTool, const Coats& coats);
// The level script with a hint arrow named "Demolayer" over the scene, shown
// by the first tool and hidden when the transition starts.
Level2& hintedLevelScript(const LevelParts& parts, GameObject& firstTool, GameObject& secondTool, const Coats& coats,
                          const Vec3& hintPosition, float hintSize);

}  // namespace twotool
}  // namespace spruce
