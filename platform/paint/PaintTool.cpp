#include "platform/paint/PaintTool.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintLayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace spruce {

namespace {
// At most 2^12 rays between one frame's tip and the next.
constexpr int maxDepth = 12;
// Rays closer together than this on screen see the same thing.
constexpr float finestPixels = 1.f;
// Spacing of the search for a layer between two misses before any layer was seen.
constexpr float defaultSearchPixels = 8.f;
}  // namespace

Vec3 PaintTool::tipPosition() const {
  const GameObject* tipObject = tip.get();
  return (tipObject ? tipObject->transform() : transform()).transformPoint(tipOffset);
}

void PaintTool::lateUpdate() {
  const bool working = inUse ? inUse() : Engine::current().system<Input>().pointerHeld();
  if (!working) {
    lastTip_.reset();
    return;
  }
  const Camera* camera = Camera::main();
  if (!camera) {
    if (!warnedNoCamera_) logWarning("paint tool '", gameObject().name(), "' cannot paint: there is no main camera");
    warnedNoCamera_ = true;
    lastTip_.reset();
    return;
  }
  const Vec3 tipWorld = tipPosition();
  const Vec3 screen = camera->worldToScreenPoint(tipWorld);
  // Behind the camera the tip has no screen point, and the stroke breaks.
  if (!(screen.z > 0.f)) {
    lastTip_.reset();
    return;
  }
  const Sample here = cast(*camera, Vec2(screen));
  // The last tip is seen again through this frame's camera, which may have moved.
  const Vec3 before = lastTip_ ? camera->worldToScreenPoint(*lastTip_) : Vec3(0.f);
  if (lastTip_ && before.z > 0.f) {
    fill(*camera, cast(*camera, Vec2(before)), here, 0);
  } else {
    stampAt(here);
  }
  lastTip_ = tipWorld;
}

void PaintTool::onDisable() { lastTip_.reset(); }

PaintTool::Sample PaintTool::cast(const Camera& camera, const Vec2& screen) const {
  Sample s;
  s.screen = screen;
  // Colliders that are not layers this tool may touch (the tool's own, say) do not stop the ray.
  const Ray ray = camera.screenPointToRay(screen);
  const PhysicsWorld::ColliderFilter touchable = [this](const Collider& c) {
    const PaintLayer* layer = c.gameObject().getComponent<PaintLayer>();
    return layer && layer->isActiveAndEnabled() && mayTouch(*layer);
  };
  RaycastHit hit;
  if (Engine::current().system<PhysicsWorld>().raycastWhere(ray, camera.farClipPlane(), hit, raycastMask, touchable)) {
    s.layer = hit.object->getComponent<PaintLayer>();
    s.uv = hit.uv;
  }
  return s;
}

bool PaintTool::mayTouch(const PaintLayer& layer) const {
  return targets.empty() ||
         std::any_of(targets.begin(), targets.end(), [&](const Ref<PaintLayer>& t) { return t.get() == &layer; });
}

void PaintTool::fill(const Camera& camera, const Sample& from, const Sample& to, int depth) {
  if (depth < maxDepth && !closeEnough(from, to)) {
    const Sample middle = cast(camera, (from.screen + to.screen) * 0.5f);
    fill(camera, from, middle, depth + 1);
    fill(camera, middle, to, depth + 1);
    return;
  }
  stampAt(to);
}

bool PaintTool::closeEnough(const Sample& a, const Sample& b) {
  const float pixels = glm::length(b.screen - a.screen);
  if (pixels <= finestPixels) return true;
  if (a.layer && a.layer == b.layer) {
    // Stamps half a radius apart overlap enough to leave no texel between them.
    const float uvGap = glm::length(b.uv - a.uv);
    const bool close = uvGap <= brush.radius * 0.5f;
    if (close && uvGap > 0.f) pixelsPerUv_ = pixels / uvGap;
    return close;
  }
  if (!a.layer && !b.layer) {
    const float search = pixelsPerUv_ > 0.f ? brush.radius * 0.5f * pixelsPerUv_ : defaultSearchPixels;
    return pixels <= std::max(search, finestPixels);
  }
  // A layer's edge lies between them: close in on it.
  return false;
}

void PaintTool::stampAt(const Sample& s) const {
  if (s.layer) s.layer->stamp(s.uv, brush);
}

}  // namespace spruce
