#pragma once
// Plays a two-tool level of the real gameplay scene through the input
// queue, the way a player does: press on a tool, drag it so its tip passes
// over every part of the surface that still needs work, let go. The pointer
// is a mouse or the first finger. The player reads the scene (where the tip
// is, what the layer still lacks) only to decide where to move the pointer;
// everything that happens goes through Input::queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "game/interaction/SmoothDrag3DObject.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/PaintTool.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace spruce::test {

enum class Pointer { Mouse, Touch };

class LevelPlayer {
 public:
  LevelPlayer(Engine& engine, Pointer pointer) : engine_(engine), pointer_(pointer) {}

  // Presses on `tool`'s tip (unless the pointer is down already) and works `layer`
  // with it until `done` or `frameLimit` frames; paint lays the layer on,
  // erase takes it off. The pointer stays down. False when the limit came first.
  bool work(GameObject& tool, const PaintLayer& layer, PaintMode mode, const std::function<bool()>& done,
            int frameLimit) {
    Surface surface(layer);
    const PaintTool* painter = tool.getComponentInChildren<PaintTool>();
    const SmoothDrag3DObject* drag = tool.getComponent<SmoothDrag3DObject>();
    if (!painter || !drag) {
      ADD_FAILURE() << tool.name() << " has no paint tool or drag";
      return false;
    }
    if (!pressed_) {
      press(screenOf(painter->tipPosition()));
      engine_.frame(1.0 / 60.0);
    }
    std::optional<std::size_t> target;
    int framesOnTarget = 0;
    std::vector<bool> skipped(surface.samples.size(), false);
    for (int frame = 0; frame < frameLimit; ++frame) {
      if (done()) return true;
      if (!target || surface.isDone(*target, layer, mode) || ++framesOnTarget > kFramesPerTarget) {
        if (target && framesOnTarget > kFramesPerTarget) skipped[*target] = true;
        target = surface.next(layer, mode, skipped, target);
        framesOnTarget = 0;
        if (!target) std::fill(skipped.begin(), skipped.end(), false);
      }
      if (target) moveTowards(tool, *drag, *painter, surface.world(*target));
      engine_.frame(1.0 / 60.0);
    }
    return done();
  }

  void press(Vec2 at) {
    position_ = at;
    pressed_ = true;
    send(InputEventType::Down, TouchPhase::Began);
  }
  void release() {
    pressed_ = false;
    send(InputEventType::Up, TouchPhase::Ended);
  }

 private:
  static constexpr int kFramesPerTarget = 40;
  // How far a hand moves the pointer in one frame, in pixels.
  static constexpr float kMaxStep = 45.f;

  // Points spread over the layer's UV square, each with its place on the surface.
  struct Surface {
    static constexpr int kGrid = 32;
    explicit Surface(const PaintLayer& layer) : object(layer.gameObject()) {
      const CollisionMesh& mesh = object.getComponent<MeshCollider>()->mesh();
      for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
          const Vec2 uv((static_cast<float>(i) + 0.5f) / kGrid, (static_cast<float>(j) + 0.5f) / kGrid);
          if (const auto local = pointAt(mesh, uv)) {
            samples.push_back(uv);
            locals.push_back(*local);
          }
        }
    }
    // Where on the mesh a UV lies, found by its triangle.
    static std::optional<Vec3> pointAt(const CollisionMesh& mesh, Vec2 uv) {
      for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vec2 e0 = mesh.uvs[b] - mesh.uvs[a], e1 = mesh.uvs[c] - mesh.uvs[a], p = uv - mesh.uvs[a];
        const float det = e0.x * e1.y - e0.y * e1.x;
        if (std::abs(det) < 1e-12f) continue;
        const float s = (p.x * e1.y - p.y * e1.x) / det, r = (e0.x * p.y - e0.y * p.x) / det;
        if (s < -1e-5f || r < -1e-5f || s + r > 1.f + 1e-5f) continue;
        return mesh.positions[a] + (mesh.positions[b] - mesh.positions[a]) * s +
               (mesh.positions[c] - mesh.positions[a]) * r;
      }
      return std::nullopt;
    }
    bool isDone(std::size_t i, const PaintLayer& layer, PaintMode mode) const {
      const int n = layer.resolution();
      const int x = std::min(n - 1, static_cast<int>(samples[i].x * static_cast<float>(n)));
      const int y = std::min(n - 1, static_cast<int>(samples[i].y * static_cast<float>(n)));
      const bool painted = layer.mask().at(x, y) >= CoverageMask::paintedThreshold;
      return mode == PaintMode::Paint ? painted : !painted;
    }
    // The nearest sample still to do, from the last one (or the first in the grid).
    std::optional<std::size_t> next(const PaintLayer& layer, PaintMode mode, const std::vector<bool>& skipped,
                                    std::optional<std::size_t> from) const {
      const Vec2 here = from ? samples[*from] : Vec2(0.f);
      std::optional<std::size_t> best;
      float bestDistance = 0.f;
      for (std::size_t i = 0; i < samples.size(); ++i) {
        if (skipped[i] || isDone(i, layer, mode)) continue;
        const float d = glm::distance(samples[i], here);
        if (!best || d < bestDistance) {
          best = i;
          bestDistance = d;
        }
      }
      return best;
    }
    Vec3 world(std::size_t i) const { return object.transform().transformPoint(locals[i]); }

    const GameObject& object;
    std::vector<Vec2> samples;
    std::vector<Vec3> locals;
  };

  Vec2 screenOf(const Vec3& world) const {
    const Camera* camera = Camera::main();
    return camera ? Vec2(camera->worldToScreenPoint(world)) : Vec2(0.f);
  }

  // Moves the pointer to where the drag will carry the tip in front of
  // `aim`, minding the axes the drag holds still: the tip can only slide on
  // the plane those leave it, and the pointer is put where the drag's plane
  // point gives the wanted values on the axes it does move.
  void moveTowards(const GameObject& tool, const SmoothDrag3DObject& drag, const PaintTool& painter, const Vec3& aim) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Transform* parent = tool.transform().parent();
    const auto toLocal = [parent](const Vec3& w) { return parent ? parent->inverseTransformPoint(w) : w; };
    const auto toLocalVector = [parent](const Vec3& w) { return parent ? parent->inverseTransformVector(w) : w; };
    std::optional<int> held;
    if (drag.restrictYAxisDrag) held = 1;
    else if (!drag.ClampNotUse && !drag.zUse) held = 2;
    const Vec3 forward = camera->transform().forward();
    Vec3 slide = -forward;
    if (held) {
      Vec3 axis(0.f);
      axis[*held] = 1.f;
      slide = parent ? glm::normalize(parent->transformDirection(axis)) : axis;
    }
    const Vec3 tip = painter.tipPosition();
    const Ray ray = camera->screenPointToRay(screenOf(aim));
    const float along = glm::dot(ray.direction, slide);
    if (std::abs(along) < 1e-6f) return;
    const Vec3 wantedTool = tool.transform().position() + (ray.at(glm::dot(tip - ray.origin, slide) / along) - tip);
    Vec3 grab;
    if (!held) {
      grab = wantedTool - (parent ? parent->transformVector(drag.localOffset) : drag.localOffset);
    } else {
      // Two free axes, two unknowns: where on the drag's plane through the tool the pointer must point.
      const Vec3 side = glm::normalize(std::abs(forward.y) < 0.99f ? glm::cross(axis::up, forward)
                                                                     : glm::cross(axis::right, forward));
      const Vec3 rise = glm::cross(forward, side);
      const Vec3 a = toLocalVector(side), b = toLocalVector(rise);
      const Vec3 from = toLocal(tool.transform().position()) + drag.localOffset;
      const Vec3 want = toLocal(wantedTool) - from;
      const int i = *held == 0 ? 1 : 0, j = *held == 2 ? 1 : 2;
      const float det = a[i] * b[j] - a[j] * b[i];
      if (std::abs(det) < 1e-6f) return;
      const float s = (want[i] * b[j] - want[j] * b[i]) / det, r = (a[i] * want[j] - a[j] * want[i]) / det;
      grab = tool.transform().position() + side * s + rise * r;
    }
    Vec2 to = screenOf(grab);
    const Vec2 step = to - position_;
    if (glm::length(step) > kMaxStep) to = position_ + glm::normalize(step) * kMaxStep;
    position_ = glm::clamp(to, Vec2(1.f), Vec2(static_cast<float>(Screen::width() - 1),
                                               static_cast<float>(Screen::height() - 1)));
    send(InputEventType::Move, TouchPhase::Moved);
  }

  void send(InputEventType mouse, TouchPhase finger) {
    InputEvent e;
    e.t = engine_.time().unscaledTime;
    e.x = position_.x;
    e.y = position_.y;
    if (pointer_ == Pointer::Mouse) {
      e.type = mouse;
    } else {
      e.type = InputEventType::Touch;
      e.phase = finger;
    }
    engine_.system<Input>().queue(e);
  }

  Engine& engine_;
  Pointer pointer_;
  Vec2 position_{0.f};
  bool pressed_ = false;
};

}  // namespace spruce::test
