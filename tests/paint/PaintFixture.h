#pragma once
// Scenes for paint tests: a main camera at the origin looking along +z, 2 x 2
// layer quads in front of it, and tools whose "in use" flag the test holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/LabelledCases.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/PaintTool.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

namespace spruce::test {

inline Camera& makeMainCamera() {
  Screen::setSize(1280, 720);
  GameObject& o = GameObject::create("Main Camera");
  o.setTag("MainCamera");
  return o.addComponent<Camera>();
}

// A 2 x 2 quad in its object's xy plane; UV (0, 0) at its lower left, (1, 1) at its upper right.
inline CollisionMesh quadCollisionMesh() {
  return {{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}};
}

// Where a UV of a layer quad is in the world.
inline Vec3 onQuad(const GameObject& quad, const Vec2& uv) {
  return quad.transform().transformPoint({uv.x * 2.f - 1.f, uv.y * 2.f - 1.f, 0.f});
}

inline PaintLayer& makeLayerQuad(const std::string& name, const Vec3& position, PaintLayer::Settings settings = {},
                                 float yawDegrees = 0.f) {
  Engine::BuildScope scope;
  GameObject& o = GameObject::create(name);
  o.transform().setPosition(position);
  o.transform().setEulerAngles({0.f, yawDegrees, 0.f});
  o.addComponent<MeshCollider>(quadCollisionMesh());
  o.addComponent<MeshRenderer>(meshes::quad(Vec2{2.f}), Material::make(name));
  return o.addComponent<PaintLayer>(settings);
}

inline PaintTool& makeTool(const std::string& name, const Brush& brush, const bool& inUse) {
  PaintTool& tool = GameObject::create(name).addComponent<PaintTool>();
  tool.brush = brush;
  tool.inUse = [&inUse] { return inUse; };
  return tool;
}

inline PaintLayer::Settings startingAs(StartState::Kind kind, int resolution = 256) {
  PaintLayer::Settings s;
  s.resolution = resolution;
  s.start.kind = kind;
  return s;
}

// How far texel (x, y)'s centre is from the segment between two UVs, in texels.
inline float texelDistance(const CoverageMask& mask, int x, int y, Vec2 from, Vec2 to) {
  const float n = static_cast<float>(mask.resolution());
  const Vec2 p{(static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n};
  const Vec2 d = to - from;
  const float t = glm::clamp(glm::dot(p - from, d) / glm::dot(d, d), 0.f, 1.f);
  return glm::length(p - (from + d * t)) * n;
}

// Texels within `reach` texels of the segment between two UVs that do not hold `value`.
inline int texelsNear(const CoverageMask& mask, Vec2 from, Vec2 to, float reach, std::uint8_t value) {
  int count = 0;
  for (int y = 0; y < mask.resolution(); ++y)
    for (int x = 0; x < mask.resolution(); ++x)
      count += texelDistance(mask, x, y, from, to) <= reach && mask.at(x, y) != value;
  return count;
}

// Texels farther than `reach` texels from the segment that do not hold `value`.
inline int texelsAway(const CoverageMask& mask, Vec2 from, Vec2 to, float reach, std::uint8_t value) {
  int count = 0;
  for (int y = 0; y < mask.resolution(); ++y)
    for (int x = 0; x < mask.resolution(); ++x)
      count += texelDistance(mask, x, y, from, to) > reach && mask.at(x, y) != value;
  return count;
}

class PaintTest : public EngineTest {
 protected:
  PaintTest() { makeMainCamera(); }

  // Runs one frame with the tool's tip at `tip`.
  void frameAt(PaintTool& tool, const Vec3& tip) {
    tool.transform().setPosition(tip);
    frames(1);
  }

  bool toolInUse = true;
};

}  // namespace spruce::test
