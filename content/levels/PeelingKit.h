#pragma once
// What the two peeling levels (the slimy keyboard, the sticker laptop) share:
// rigs that put the numbers their scripts tween to where they look right,
// the scrubbing brush that slides in for the cleaning stage, and skinned
// sheets whose blend shapes lift and roll a flat sheet off its surface.
#include <functional>
#include <memory>
#include <string>

#include "content/levels/LevelRoster.h"
#include "platform/math/Math.h"
#include "platform/paint/PaintLayer.h"
#include "platform/render/Mesh.h"

namespace spruce {

class GameObject;
class Image;
class Transform;

namespace peeling {

// A node under `parent` scaled by `scale` and placed so that the point
// `local` in its space lands on `world` (in the parent's space).
GameObject& rig(const std::string& name, Transform& parent, const Vec3& local, const Vec3& world, float scale = 1.f);

// Puts the level's virtual camera at `position` with `euler`, under a rig
// placed so that the closing view the level's script tweens it to lies
// `pullBack` from there.
GameObject& cameraRig(const LevelParts& parts, const Vec3& position, const Vec3& euler, const Vec3& pullBack);

// The scrubbing brush: a tool blocked until its level frees it, parked at
// `parked` (its rig's space), with its effect as child 0, a bobbing hint as
// child 1 (hidden), a box collider, and a tip that erases `dirt`.
GameObject& scrubBrush(Transform& rig, const Vec3& parked, float rigScale, PaintLayer& dirt, const Vec3& clampMinWorld,
                       const Vec3& clampMaxWorld);

// A bobbing arrow over `position` with a ring round its tip that swells and
// shrinks like a finger pressing: touch here and hold.
GameObject& holdHint(const std::string& name, Transform& parent, const Vec3& position, float size);

// The gameplay screen's progress bar (logged when the screen has none), made
// to show how much of `layer` is left by a CoverageBar on `host`.
Image* barShowing(const LevelParts& parts, GameObject& host, PaintLayer& layer);

// A flat sheet in the xz plane, `size` across, its top at y = 0, with UVs over
// it, coloured `color`.
std::shared_ptr<Mesh> sheet(const std::string& name, const Vec2& size, int columns, int rows);
// Where each vertex of `mesh` goes for a shape.
using Shaping = std::function<Vec3(const Vec3& position)>;
// Adds the shape that moves every vertex from where the shapes before it
// (all at 100) leave it to `to(base)`; returns its index.
int addStage(Mesh& mesh, const std::string& name, const Shaping& to);
// Adds the shape that moves every vertex of the base mesh by `offset(base)`;
// returns its index.
int addOffset(Mesh& mesh, const std::string& name, const Shaping& offset);
// A sheet's vertices rolled up from the edge at z = `from` towards +z, the
// roll's front at z = `front`: what lies behind the front lies flat, the rest
// winds round a roll of `radius` sitting on the sheet at the front.
Vec3 rolledUp(const Vec3& p, float from, float front, float radius);

}  // namespace peeling
}  // namespace spruce
