#include <gtest/gtest.h>

#include <functional>

#include "core/LabelledCases.h"
#include "gpu/RenderFixture.h"
#include "platform/gpu/StillLayer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace spruce::test {
namespace {

// A room (a textured floor with mud on it, and a box, which stand still) and
// a ball that moves every frame, drawn by the game's renderer, which starts frames from a
// copy of what stood still, and by one that draws everything every frame.
class StillCopyTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RendererSettings everyFrame = rendererSettings();
    everyFrame.keepStill = false;
    reference = std::make_unique<Renderer>(everyFrame);
    ASSERT_TRUE(reference->ok()) << reference->error();
    camera = &addCamera();
    camera->setBackdrop(Backdrop::SolidColor);
    tiles = std::make_shared<Texture>("Tiles", 8, 8, Rgba8{200, 180, 150, 255});
    for (int i = 0; i < 8; ++i) tiles->setPixel(i, i, {60, 40, 30, 255});
    floor = &addMesh("Floor", meshes::plane(Vec2{8.f}), Material::make("Floor", Vec4(1.f), tiles), {0.f, -1.f, 0.f});
    // The mud is a skin the floor carries: drawn in the floor's pass, it is in the copy with it.
    mud = std::make_shared<Texture>("Mud", 16, 16, Rgba8{0, 0, 0, 255});
    for (int i = 0; i < 16; ++i) mud->setPixel(i, 4, {255, 255, 255, 255});
    mudLook = std::make_shared<Texture>("MudLook", 4, 4, Rgba8{90, 60, 30, 255});
    auto mudSkin = Material::make("Mud", {1.f, 1.f, 1.f, 0.f});
    mudSkin->transparent = true;
    mudSkin->maskTexture = mud;
    mudSkin->layerTexture = mudLook;
    addMesh("MudSkin", meshes::plane(Vec2{8.f}), mudSkin, {0.f, -0.99f, 0.f}).setLayerBelow(floor);
    mask = std::make_shared<Texture>("Mask", 16, 16, Rgba8{0, 0, 0, 255});
    auto painted = Material::make("Box", {0.2f, 0.5f, 0.9f, 1.f});
    painted->maskTexture = mask;
    painted->layerColor = {0.9f, 0.8f, 0.1f, 1.f};
    box = &addMesh("Box", meshes::box(Vec3(1.2f)), painted, {-0.8f, 0.f, 0.f}, {0.f, 30.f, 0.f});
    ball = &addMesh("Ball", meshes::sphere(0.4f), Material::make("Ball", {0.9f, 0.2f, 0.2f, 1.f}), {1.f, 0.f, -1.f});
  }
  void TearDown() override {
    reference.reset();
    RenderTest::TearDown();
  }

  // One frame, the ball a little further on; how far the two renderers' pictures are apart.
  Difference frame() {
    ++step;
    ball->transform().setPosition({1.f, 0.3f * std::sin(0.2f * static_cast<float>(step)), -1.f});
    const FrameImage kept = draw();
    reference->render(engine);
    return compare(kept, reference->readFrame());
  }
  // Frames until the still meshes come from the copy.
  void settle() {
    for (int i = 0; i <= StillLayer::kSteadyFrames + 1; ++i) frame();
  }
  // Frames that each look as the renderer that draws everything draws them.
  void expectFramesAsWhole(int frames) {
    for (int i = 0; i < frames; ++i) {
      SCOPED_TRACE(i);
      EXPECT_LE(frame().largest, 2);
    }
  }

  // Changes reach these from a table of cases.
 public:
  std::unique_ptr<Renderer> reference;
  Camera* camera = nullptr;
  std::shared_ptr<Texture> tiles, mask, mud, mudLook;
  MeshRenderer* floor = nullptr;
  MeshRenderer* box = nullptr;
  MeshRenderer* ball = nullptr;
  int step = 0;
};

TEST_F(StillCopyTest, FramesFromTheCopyLookAsFramesDrawnWhole) {
  expectFramesAsWhole(3 * StillLayer::kSteadyFrames);
  EXPECT_EQ(renderer->scene().meshesRestored(), 2) << "the floor and the box come from the copy";
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1) << "only the ball is drawn";
  EXPECT_EQ(reference->scene().meshesRestored(), 0);
}

// A mesh that moves is taken out of the copy by drawing the copy again where
// it was; once it stands still again, it is drawn into the copy.
TEST_F(StillCopyTest, AMeshThatMovesLeavesTheCopyAndJoinsItWhenItStops) {
  settle();
  box->transform().setPosition({-0.4f, 0.f, 1.f});
  expectFramesAsWhole(StillLayer::kSteadyFrames);
  EXPECT_EQ(renderer->scene().meshesRestored(), 1) << "the floor";
  EXPECT_EQ(renderer->scene().meshesDrawn(), 2) << "the box, not yet still, and the ball";
  expectFramesAsWhole(2);
  EXPECT_EQ(renderer->scene().meshesRestored(), 2);
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1);
}

// A painted wall of many triangles goes into the copy in pieces: a stroke on
// it draws again only the pieces under the stroke, and each frame still looks
// as it does drawn whole.
TEST_F(StillCopyTest, AStrokeOnABigPaintedSurfaceDrawsOnlyThePiecesUnderItAgain) {
  auto wallMask = std::make_shared<Texture>("WallMask", 64, 64, Rgba8{0, 0, 0, 255});
  auto wall = Material::make("Wall", {0.8f, 0.8f, 0.85f, 1.f});
  wall->maskTexture = wallMask;
  wall->layerTexture = std::make_shared<Texture>("WallLook", 4, 4, Rgba8{120, 200, 90, 255});
  addMesh("Wall", meshes::plane(Vec2{6.f}, 16), wall, {0.f, 0.f, 3.f}, {-90.f, 0.f, 0.f});
  // Pieces are tracked from the first frame the view holds, so they take a frame longer.
  settle();
  frame();
  const int restored = renderer->scene().meshesRestored();
  ASSERT_GT(restored, 10) << "the wall's pieces, the floor and the box";

  // A stroke in one corner of the wall's mask.
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 8; ++x) wallMask->setPixel(x, y, {255, 255, 255, 255});
  expectFramesAsWhole(1);
  EXPECT_GE(renderer->scene().meshesRestored(), restored - 2) << "the piece under the stroke, and a neighbour at most";
  expectFramesAsWhole(StillLayer::kSteadyFrames + 2);
  EXPECT_EQ(renderer->scene().meshesRestored(), restored);

  // Changed everywhere, with nothing to say where, every piece is drawn again.
  wallMask->fill({255, 255, 255, 255});
  wallMask->clearDirty();
  expectFramesAsWhole(1);
  EXPECT_LE(renderer->scene().meshesRestored(), 2) << "the floor and the box";
}

// A mesh bent by a blend shape, a cloth say, goes into the copy while it keeps
// its shape. Bent, it reaches past its mesh's bounds; when it straightens, the
// copy is mended where the bent shape was. A shape that only turns its normals
// takes it out of the copy too.
TEST_F(StillCopyTest, ABentMeshLeavesTheCopyWhenItBendsAndIsMendedWhereItReached) {
  auto cloth = meshes::quad(Vec2(1.f));
  std::vector<Vec3> up(cloth->vertexCount(), Vec3(0.f, 1.5f, 0.f));
  cloth->addBlendShape({"lift", up, {}});
  // Turns the cloth's normals, and so its shading, within the same bounds.
  std::vector<Vec3> tilt(cloth->vertexCount(), Vec3(0.f, 1.5f, 1.f));
  cloth->addBlendShape({"tilt", std::vector<Vec3>(cloth->vertexCount(), Vec3(0.f)), tilt});
  GameObject& o = GameObject::create("Cloth");
  o.transform().setPosition({-1.5f, -0.5f, -1.f});
  auto& bent = o.addComponent<SkinnedMeshRenderer>(cloth, Material::make("Cloth", {0.9f, 0.6f, 0.2f, 1.f}));
  bent.setBlendShapeWeight(0, 100.f);
  settle();
  ASSERT_EQ(renderer->scene().meshesRestored(), 3) << "the floor, the box and the cloth";
  bent.setBlendShapeWeight(0, 0.f);
  expectFramesAsWhole(StillLayer::kSteadyFrames);
  EXPECT_EQ(renderer->scene().meshesRestored(), 2) << "the cloth straightened, and not yet still";
  expectFramesAsWhole(2);
  EXPECT_EQ(renderer->scene().meshesRestored(), 3);
  bent.setBlendShapeWeight(1, 100.f);
  expectFramesAsWhole(1);
  EXPECT_EQ(renderer->scene().meshesRestored(), 2) << "shaded anew, the cloth left the copy";
}

// A copy of multisampled drawing keeps its samples, so edges over it blend as before.
class MultisampledStillCopyTest : public StillCopyTest {
  RendererSettings rendererSettings() const override {
    RendererSettings s;
    s.samples = 4;
    return s;
  }
};

TEST_F(MultisampledStillCopyTest, FramesFromTheCopyLookAsFramesDrawnWhole) {
  if (renderer->samples() == 0) GTEST_SKIP() << "this GPU has no multisampling";
  expectFramesAsWhole(3 * StillLayer::kSteadyFrames);
  EXPECT_EQ(renderer->scene().meshesRestored(), 2);
}

struct Change {
  const char* label;
  std::function<void(StillCopyTest&)> apply;
};

class StillCopyChangeTest : public StillCopyTest, public ::testing::WithParamInterface<Change> {};

// Each change shows in the very frame it is made, and the copy is made again
// once things stand still again.
TEST_P(StillCopyChangeTest, ShowsAtOnce) {
  settle();
  ASSERT_EQ(renderer->scene().meshesRestored(), 2);
  GetParam().apply(*this);
  expectFramesAsWhole(StillLayer::kSteadyFrames + 2);
  EXPECT_GT(renderer->scene().meshesRestored(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillCopyChangeTest,
    ::testing::Values(
        Change{"the box moves", [](StillCopyTest& t) { t.box->transform().setPosition({-1.2f, 0.3f, 0.5f}); }},
        Change{"the box turns", [](StillCopyTest& t) { t.box->transform().setEulerAngles({0.f, 75.f, 0.f}); }},
        Change{"its colour changes", [](StillCopyTest& t) { t.box->material()->color = {0.1f, 0.9f, 0.3f, 1.f}; }},
        Change{"its paint mask is painted", [](StillCopyTest& t) { t.mask->fill({255, 255, 255, 255}); }},
        Change{"the floor's picture changes", [](StillCopyTest& t) { t.tiles->fill({40, 90, 200, 255}); }},
        Change{"the mud on the floor is wiped", [](StillCopyTest& t) { t.mud->setPixel(3, 4, {0, 0, 0, 255}); }},
        Change{"the mud's look changes", [](StillCopyTest& t) { t.mudLook->fill({30, 160, 40, 255}); }},
        Change{"the mud is all wiped off", [](StillCopyTest& t) { t.mud->fill({0, 0, 0, 255}); }},
        Change{"the floor's mesh changes",
               [](StillCopyTest& t) {
                 Mesh& mesh = *t.floor->mesh();
                 std::vector<Vec3> lower = mesh.positions();
                 for (Vec3& p : lower) p.y -= 0.5f;
                 mesh.setPositions(std::move(lower));
               }},
        Change{"the box is put away", [](StillCopyTest& t) { t.box->gameObject().setActive(false); }},
        Change{"the camera turns", [](StillCopyTest& t) { t.camera->transform().setEulerAngles({5.f, -8.f, 0.f}); }},
        Change{"the background changes", [](StillCopyTest& t) { t.camera->setBackgroundColor({0.6f, 0.2f, 0.2f, 1.f}); }},
        Change{"the screen changes shape", [](StillCopyTest&) { Screen::setSize(240, 200); }}));

}  // namespace
}  // namespace spruce::test
