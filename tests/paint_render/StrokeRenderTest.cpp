// A brush stroke across a dirty surface, drawn by the real renderer: the
// stroke's path shows the clean surface and the rest stays dirty.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paint/PaintLayer.h"
#include "platform/paint/PaintTool.h"
#include "platform/physics/MeshCollider.h"
#include "gpu/RenderFixture.h"

namespace spruce::test {
namespace {

using StrokeRenderTest = RenderTest;

TEST_F(StrokeRenderTest, TheStrokesPathShowsTheCleanSurface) {
  Camera& camera = addCamera();
  const Vec4 clean{0.2f, 0.6f, 0.95f, 1.f};
  auto mesh = meshes::quad(Vec2{4.f});
  GameObject* surface = nullptr;
  {
    Engine::BuildScope scope;
    MeshRenderer& r = addMesh("Tile", mesh, Material::make("Tile", clean));
    surface = &r.gameObject();
    surface->addComponent<MeshCollider>(CollisionMesh{mesh->positions(), mesh->uvs(), mesh->indices()});
    PaintLayer::Settings dirt;
    dirt.look = LayerLook::Dirt;
    surface->addComponent<PaintLayer>(dirt);
  }
  PaintLayer& layer = *surface->getComponent<PaintLayer>();
  ASSERT_FLOAT_EQ(layer.coverage(), 1.f);

  // The sponge sweeps across the middle, just in front of the surface, over half a second.
  GameObject& sponge = GameObject::create("Sponge");
  PaintTool& tool = sponge.addComponent<PaintTool>();
  tool.brush = {PaintMode::Erase, 0.08f, 0.2f, 1.f};
  bool scrubbing = true;
  tool.inUse = [&] { return scrubbing; };
  for (int i = 0; i <= 30; ++i) {
    sponge.transform().setPosition({-1.8f + 3.6f * static_cast<float>(i) / 30.f, 0.f, -0.05f});
    engine.frame(1.0 / 60.0);
  }
  scrubbing = false;
  const FrameImage frame = draw();
  std::string error;
  const auto out = std::filesystem::path(SPRUCE_BINARY_DIR) / "screenshots" / "paint-stroke.png";
  std::filesystem::create_directories(out.parent_path());
  EXPECT_TRUE(writePng(out.string(), frame, error)) << error;

  const auto pixelAt = [&](const Vec3& world) {
    const Vec3 p = camera.worldToScreenPoint(world);
    return toColor(frame.pixel(static_cast<int>(p.x), static_cast<int>(p.y)));
  };
  EXPECT_LT(layer.coverage(), 0.9f);
  EXPECT_GT(layer.coverage(), 0.6f) << "only a band was scrubbed";
  // Lighting shades both, so compare hues: the clean tile is blue, the dirt brown.
  const auto blue = [](Color c) { return c.b > c.r + 0.3f && c.b > c.g; };
  const auto brown = [](Color c) { return c.r > c.b && c.g > c.b; };
  for (float x : {-1.2f, 0.f, 1.2f}) EXPECT_TRUE(blue(pixelAt({x, 0.f, 0.f}))) << "on the path at " << x;
  for (float y : {-1.4f, 1.4f}) EXPECT_TRUE(brown(pixelAt({0.f, y, 0.f}))) << "off the path at " << y;
}

}  // namespace
}  // namespace spruce::test
