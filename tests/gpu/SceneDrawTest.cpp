#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/render/ParticleEffect.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "core/LabelledCases.h"
#include "gpu/RenderFixture.h"

namespace spruce::test {
namespace {

constexpr int kCentreX = 160, kCentreY = 90;

// Where a predicate holds across the frame: the extent of the matching pixels.
struct Extent {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  int width() const { return maxX - minX + 1; }
  int height() const { return maxY - minY + 1; }
};

template <class Predicate>
Extent extentOf(const FrameImage& image, Predicate matches) {
  Extent e;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (matches(toColor(image.pixel(x, y)))) {
        e.minX = std::min(e.minX, x);
        e.maxX = std::max(e.maxX, x);
        e.minY = std::min(e.minY, y);
        e.maxY = std::max(e.maxY, y);
      }
  return e;
}

class SceneDrawTest : public RenderTest {};

TEST_F(SceneDrawTest, ALitBoxStandsOutInItsOwnColour) {
  addCamera({0.2f, 0.25f, 0.35f, 1.f});
  MeshRenderer& box = addMesh("Box", meshes::box(Vec3(2.f)), Material::make("Red", {0.9f, 0.15f, 0.1f, 1.f}));
  box.transform().setEulerAngles({20.f, 30.f, 0.f});
  const FrameImage frame = draw();

  const Color centre = toColor(frame.pixel(kCentreX, kCentreY));
  const Color background = toColor(frame.pixel(5, kCentreY));
  EXPECT_GT(centre.r, centre.g + 0.3f);
  EXPECT_GT(centre.r, centre.b + 0.3f);
  EXPECT_GT(centre.brightness(), background.brightness());
  EXPECT_GT(background.b, background.r);  // the camera's blue shows around the box
}

TEST_F(SceneDrawTest, TheFaceTowardsTheLightIsTheBrightest) {
  addCamera();
  // Seen from above and in front, the top takes the light and the front less of it.
  Camera& camera = *Camera::main();
  camera.transform().setPosition({0.f, 4.f, -4.f});
  camera.transform().setEulerAngles({45.f, 0.f, 0.f});
  addMesh("Box", meshes::box(Vec3(2.f)), Material::make("White", Vec4(0.8f)));
  const FrameImage frame = draw();
  const Color top = toColor(frame.pixel(kCentreX, kCentreY + 20));
  const Color front = toColor(frame.pixel(kCentreX, kCentreY - 20));
  EXPECT_GT(top.brightness(), front.brightness() + 0.1f);
  EXPECT_GT(front.brightness(), 0.6f);  // the side away from the light is still readable
}

TEST_F(SceneDrawTest, BackgroundIsAGradientOfTheCameraColour) {
  addCamera({0.2f, 0.4f, 0.8f, 1.f});
  const FrameImage frame = draw();
  const Color top = toColor(frame.pixel(kCentreX, 175));
  const Color bottom = toColor(frame.pixel(kCentreX, 4));
  EXPECT_GT(top.brightness(), bottom.brightness() + 0.1f);
  for (Color c : {top, bottom}) {
    EXPECT_GT(c.b, c.g);
    EXPECT_GT(c.g, c.r);
  }
}

TEST_F(SceneDrawTest, ASolidColourBackdropIsTheCameraColourEverywhere) {
  addCamera({0.2f, 0.4f, 0.8f, 1.f}).setBackdrop(Backdrop::SolidColor);
  addMesh("Box", meshes::box(Vec3(1.f)), Material::make("Red", {0.9f, 0.1f, 0.1f, 1.f}));
  const FrameImage frame = draw();
  for (int y : {4, 175}) EXPECT_TRUE(near(toColor(frame.pixel(kCentreX, y)), {0.2f, 0.4f, 0.8f}, 0.01f)) << y;
  EXPECT_GT(toColor(frame.pixel(kCentreX, kCentreY)).r, 0.5f);  // the box is drawn over it
}

TEST_F(SceneDrawTest, ObjectsOutsideTheViewAreNotDrawn) {
  addCamera();
  addMesh("In view", meshes::box(), Material::make("A"));
  addMesh("Behind", meshes::box(), Material::make("B"), {0.f, 0.f, -20.f});
  addMesh("Far left", meshes::box(), Material::make("C"), {-100.f, 0.f, 0.f});
  draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1);
}

TEST_F(SceneDrawTest, InactiveAndDisabledRenderersAreNotDrawn) {
  addCamera();
  addMesh("Shown", meshes::box(), Material::make("A"));
  addMesh("Inactive", meshes::box(), Material::make("B")).gameObject().setActive(false);
  addMesh("Disabled", meshes::box(), Material::make("C")).setEnabled(false);
  draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1);
}

// Boxes of one mesh in several colours, one of them turned and stretched so
// that its normals need the full normal matrix.
class BatchedDrawTest : public SceneDrawTest {
 protected:
  void SetUp() override {
    SceneDrawTest::SetUp();
    addCamera();
    auto mesh = meshes::box(Vec3(0.8f));
    const Vec4 colours[] = {{0.9f, 0.2f, 0.1f, 1.f}, {0.1f, 0.8f, 0.2f, 1.f}, {0.2f, 0.3f, 0.9f, 1.f}};
    for (int i = 0; i < 3; ++i)
      boxes[i] = &addMesh(std::string("Box").append(std::to_string(i)), mesh,
                          Material::make(std::string("M").append(std::to_string(i)), colours[i]),
                          {static_cast<float>(i - 1) * 1.5f, 0.f, 0.f});
    boxes[2]->transform().setEulerAngles({25.f, 40.f, 10.f});
    boxes[2]->transform().setLocalScale({1.4f, 0.7f, 1.f});
  }
  // The pixel at the middle of each box.
  std::array<Color, 3> centres(const FrameImage& frame) const {
    const float unitPixels = 180.f / (2.f * 5.f * std::tan(glm::radians(30.f)));
    std::array<Color, 3> out;
    for (int i = 0; i < 3; ++i)
      out[i] = toColor(frame.pixel(kCentreX + static_cast<int>((i - 1) * 1.5f * unitPixels), kCentreY));
    return out;
  }
  MeshRenderer* boxes[3] = {};
};

TEST_F(BatchedDrawTest, MeshesSharingAMeshGoInOneDrawAndLookAsTheyDoAlone) {
  const std::array<Color, 3> together = centres(draw());
  EXPECT_EQ(renderer->scene().meshesDrawn(), 3);
  EXPECT_EQ(renderer->scene().meshDrawCalls(), 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    for (int j = 0; j < 3; ++j) boxes[j]->gameObject().setActive(i == j);
    const Color alone = centres(draw())[i];
    EXPECT_EQ(renderer->scene().meshDrawCalls(), 1);
    EXPECT_TRUE(near(together[i], {alone.r, alone.g, alone.b}, 0.01f));
  }
  EXPECT_GT(together[0].r, together[0].g + 0.3f);
  EXPECT_GT(together[1].g, together[1].r + 0.3f);
  EXPECT_GT(together[2].b, together[2].r + 0.3f);
}

TEST_F(BatchedDrawTest, ADifferentTextureOrSidednessKeepsAMeshOutOfTheBatch) {
  boxes[1]->material()->doubleSided = true;
  boxes[2]->material()->texture = std::make_shared<Texture>("Grey", 2, 2, Rgba8{128, 128, 128, 255});
  draw();
  EXPECT_EQ(renderer->scene().meshDrawCalls(), 3);
}

// A round mesh small on screen is drawn through a coarser stand-in, and the
// picture is the one the full mesh draws but for pixels along its edge.
TEST_F(SceneDrawTest, SmallRoundMeshesDrawFewerTrianglesAndLookTheSame) {
  addCamera();
  const auto sphere = meshes::sphere(1.f);
  ASSERT_EQ(sphere->coarser().size(), 2u);
  // Without stand-ins: the same data set again drops them.
  auto full = std::make_shared<Mesh>(*sphere);
  full->setNormals(sphere->normals());
  ASSERT_TRUE(full->coarser().empty());
  struct Case {
    float distance;  // from the camera to the sphere's centre
    std::size_t triangles;
  };
  const Case cases[] = {{4.f, sphere->triangleCount()},
                        {8.f, sphere->triangleCount()},
                        {20.f, sphere->coarser()[0].mesh->triangleCount()},
                        {60.f, sphere->coarser()[1].mesh->triangleCount()}};
  MeshRenderer& ball = addMesh("Ball", sphere, Material::make("Ball", {0.9f, 0.5f, 0.2f, 1.f}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    ball.transform().setPosition({0.f, 0.f, c.distance - 5.f});
    ball.setMesh(sphere);
    const FrameImage drawn = draw();
    EXPECT_EQ(renderer->scene().trianglesDrawn(), static_cast<int>(c.triangles));
    ball.setMesh(full);
    const FrameImage reference = draw();
    EXPECT_EQ(renderer->scene().trianglesDrawn(), static_cast<int>(sphere->triangleCount()));
    // No more pixels change than lie along the sphere's outline.
    const float radiusPixels = 90.f / std::tan(glm::radians(30.f)) / c.distance;
    EXPECT_LE(compare(drawn, reference).offShare * 320 * 180, 2.f * glm::pi<float>() * radiusPixels);
  }
}

// Shapes whose normals barely turn across a face are lit at their vertices,
// and so are shapes whose faces turn them further but are small on screen;
// that looks as lighting per pixel does. A double-sided material
// keeps the lighting per pixel (which side faces the viewer is known only
// there) and draws a closed shape the same, so it serves as the reference.
TEST_F(SceneDrawTest, LightingAtTheVerticesLooksAsLightingPerPixel) {
  addCamera();
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 angles;
    float distance;  // from the camera
    bool round;
    int most;  // levels in 255 the two may differ by
  };
  const Case cases[] = {{"box", meshes::box(Vec3(2.2f)), {25.f, 35.f, 0.f}, 5.f, false, 3},
                        {"sphere", meshes::sphere(1.6f), {10.f, 20.f, 0.f}, 5.f, true, 3},
                        {"cylinder", meshes::cylinder(1.2f, 2.4f), {30.f, 10.f, 0.f}, 5.f, true, 3},
                        {"small coarse sphere", meshes::sphere(1.6f, 12, 8), {10.f, 20.f, 0.f}, 18.f, true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto material = Material::make("Paint", {0.8f, 0.6f, 0.3f, 1.f});
    MeshRenderer& shape = addMesh(c.name, c.mesh, material, {0.f, 0.f, c.distance - 5.f}, c.angles);
    const FrameImage atVertices = draw();
    material->doubleSided = true;
    const FrameImage perPixel = draw();
    const Difference d = compare(atVertices, perPixel);
    EXPECT_LE(d.largest, c.most);
    // Round shapes come out a level or two apart: else both frames were drawn the same way.
    if (c.round) {
      EXPECT_GT(d.largest, 0);
    }
    EXPECT_GT(extentOf(perPixel, [](const Color& p) { return p.r > p.b + 0.2f; }).width(), 20);
    shape.gameObject().setActive(false);
  }
}

TEST_F(SceneDrawTest, ATexturedMeshShowsItsTextureTintedByItsColour) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  // Two texels of each colour, so that filtering leaves each quarter's middle alone.
  auto halves = std::make_shared<Texture>("Halves", 4, 1, Rgba8{255, 255, 255, 255});
  halves->setPixel(0, 0, {255, 0, 0, 255});
  halves->setPixel(1, 0, {255, 0, 0, 255});
  auto material = Material::make("Tinted", {1.f, 1.f, 0.5f, 1.f});
  material->unlit = true;
  material->texture = halves;
  addMesh("Plate", meshes::quad(Vec2(3.f)), material);
  const FrameImage frame = draw();
  const int quarter = static_cast<int>(0.75f * 180.f / (2.f * 5.f * std::tan(glm::radians(30.f))));  // 3/4 unit
  EXPECT_TRUE(near(toColor(frame.pixel(kCentreX - quarter, kCentreY)), {1.f, 0.f, 0.f}));
  EXPECT_TRUE(near(toColor(frame.pixel(kCentreX + quarter, kCentreY)), {1.f, 1.f, 0.5f}));
}

TEST_F(SceneDrawTest, TransparentSurfacesBlendBackToFront) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  // The near one is made first, so drawing in creation order would be wrong.
  auto red = Material::make("Red", {1.f, 0.f, 0.f, 0.5f});
  red->transparent = true;
  auto blue = Material::make("Blue", {0.f, 0.f, 1.f, 0.5f});
  blue->transparent = true;
  red->unlit = blue->unlit = true;
  addMesh("Near", meshes::quad(Vec2(2.f)), red, {0.f, 0.f, -1.f});
  addMesh("Far", meshes::quad(Vec2(2.f)), blue, {0.f, 0.f, 1.f});
  const Color c = toColor(draw().pixel(kCentreX, kCentreY));
  EXPECT_TRUE(near(c, {0.5f, 0.f, 0.25f}));
}

TEST_F(SceneDrawTest, ADoubleSidedQuadShowsItsBackSingleSidedOneDoesNot) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  auto one = Material::make("One", {1.f, 1.f, 0.f, 1.f});
  auto both = Material::make("Both", {0.f, 1.f, 1.f, 1.f});
  both->doubleSided = true;
  one->unlit = both->unlit = true;
  // Quads face -z, towards the camera; turned round they show their backs.
  addMesh("Single", meshes::quad(), one, {-1.f, 0.f, 0.f}).transform().setEulerAngles({0.f, 180.f, 0.f});
  addMesh("Double", meshes::quad(), both, {1.f, 0.f, 0.f}).transform().setEulerAngles({0.f, 180.f, 0.f});
  addMesh("Front", meshes::quad(), one, {0.f, 1.2f, 0.f});
  const FrameImage frame = draw();
  const float unitPixels = 180.f / (2.f * 5.f * std::tan(glm::radians(30.f)));  // pixels per unit at z = 0
  const auto at = [&](float x, float y) {
    return toColor(frame.pixel(kCentreX + static_cast<int>(x * unitPixels), kCentreY + static_cast<int>(y * unitPixels)));
  };
  EXPECT_TRUE(near(at(-1.f, 0.f), {0.f, 0.f, 0.f}));
  EXPECT_TRUE(near(at(1.f, 0.f), {0.f, 1.f, 1.f}));
  EXPECT_TRUE(near(at(0.f, 1.2f), {1.f, 1.f, 0.f}));
}

TEST_F(SceneDrawTest, ASquareStaysSquareWhenTheScreenChangesShape) {
  Camera& camera = addCamera({0.f, 0.f, 0.f, 1.f});
  camera.setOrthographic(true);
  camera.setOrthographicSize(2.f);
  auto white = Material::make("White", Vec4(1.f));
  white->unlit = true;
  addMesh("Square", meshes::quad(Vec2(1.f)), white);
  const auto lit = [](Color c) { return c.brightness() > 1.5f; };
  for (auto [w, h] : {std::pair{320, 180}, std::pair{180, 320}, std::pair{400, 400}}) {
    Screen::setSize(w, h);
    const FrameImage frame = draw();
    ASSERT_EQ(frame.width, w);
    ASSERT_EQ(frame.height, h);
    const Extent square = extentOf(frame, lit);
    EXPECT_NEAR(square.width(), square.height(), 1) << w << "x" << h;
    EXPECT_NEAR(square.height(), h / 4, 1) << "a unit is a quarter of the height at size 2";
  }
}

TEST_F(SceneDrawTest, BlendShapesMoveTheDrawnMeshAndUploadOnlyOnChange) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  auto mesh = meshes::quad(Vec2(1.f));
  BlendShape right{"Right", std::vector<Vec3>(mesh->vertexCount(), Vec3{2.f, 0.f, 0.f}), {}};
  mesh->addBlendShape(right);
  auto material = Material::make("White", Vec4(1.f));
  material->unlit = true;
  GameObject& o = GameObject::create("Skinned");
  auto& skinned = o.addComponent<SkinnedMeshRenderer>(mesh, material);
  const float unitPixels = 180.f / (2.f * 5.f * std::tan(glm::radians(30.f)));
  const int shifted = kCentreX + static_cast<int>(2.f * unitPixels);

  FrameImage frame = draw();
  EXPECT_GT(toColor(frame.pixel(kCentreX, kCentreY)).brightness(), 2.5f);
  EXPECT_LT(toColor(frame.pixel(shifted, kCentreY)).brightness(), 0.1f);
  const auto uploads = renderer->meshBuffers().blendUploads();

  skinned.setBlendShapeWeight(0, 100.f);
  frame = draw();
  EXPECT_LT(toColor(frame.pixel(kCentreX, kCentreY)).brightness(), 0.1f);
  EXPECT_GT(toColor(frame.pixel(shifted, kCentreY)).brightness(), 2.5f);
  EXPECT_EQ(renderer->meshBuffers().blendUploads(), uploads + 1);

  draw();
  draw();
  EXPECT_EQ(renderer->meshBuffers().blendUploads(), uploads + 1);
}

TEST_F(SceneDrawTest, MeshesWithoutNormalsAreShadedFlat) {
  addCamera();
  auto mesh = meshes::box(Vec3(2.f));
  mesh->setNormals({});
  MeshRenderer& box = addMesh("Box", mesh, Material::make("Green", {0.1f, 0.8f, 0.1f, 1.f}));
  box.transform().setEulerAngles({20.f, 30.f, 0.f});
  const Color c = toColor(draw().pixel(kCentreX, kCentreY));
  EXPECT_GT(c.g, c.r + 0.3f);
  EXPECT_GT(c.g, c.b + 0.3f);
}

TEST_F(SceneDrawTest, SpritesDrawInTheirColourAndHigherOrdersOnTop) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  GameObject& back = GameObject::create("Back");
  auto& backSprite = back.addComponent<SpriteRenderer>(Sprite::plain({1.f, 0.f, 0.f, 1.f}, Vec2(2.f)));
  backSprite.setSortingOrder(0);
  GameObject& front = GameObject::create("Front");
  front.transform().setPosition({0.5f, 0.f, 1.f});  // farther away, drawn on top by its order
  auto& frontSprite = front.addComponent<SpriteRenderer>(Sprite::plain({0.f, 1.f, 0.f, 1.f}, Vec2(1.f)));
  frontSprite.setSortingOrder(1);
  const FrameImage frame = draw();
  EXPECT_TRUE(near(toColor(frame.pixel(kCentreX - 30, kCentreY)), {1.f, 0.f, 0.f}));
  EXPECT_TRUE(near(toColor(frame.pixel(kCentreX + 10, kCentreY)), {0.f, 1.f, 0.f}));
}

TEST_F(SceneDrawTest, ParticlesShowAsBillboards) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  ParticleSettings settings = ParticleSettings::preset(ParticleStyle::Spray);
  settings.burstCount = 20;
  settings.emissionRate = 0.f;
  settings.startSpeed = 0.f;
  settings.gravity = Vec3(0.f);
  settings.startSize = 1.5f;
  settings.lifetime = 10.f;
  settings.colors = {Vec4(1.f)};
  settings.emitterRadius = 0.f;
  GameObject::create("Spray").addComponent<ParticleEffect>(settings);
  draw();
  const Color c = toColor(draw().pixel(kCentreX, kCentreY));
  EXPECT_GT(c.brightness(), 2.f);
}

// With samples, the pixels a slanted edge crosses take in-between shades.
class MultisampleTest : public RenderTest, public ::testing::WithParamInterface<int> {
 protected:
  RendererSettings rendererSettings() const override {
    RendererSettings s;
    s.samples = GetParam();
    return s;
  }
};

TEST_P(MultisampleTest, SmoothsSlantedEdgesOnlyWithSamples) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  auto white = Material::make("White", Vec4(1.f));
  white->unlit = true;
  addMesh("Diamond", meshes::quad(Vec2(2.f)), white).transform().setEulerAngles({0.f, 0.f, 30.f});
  const FrameImage frame = draw();
  EXPECT_EQ(renderer->samples(), GetParam());
  int between = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const float b = toColor(frame.pixel(x, y)).brightness();
      between += b > 0.2f && b < 2.8f;
    }
  if (GetParam() > 1)
    EXPECT_GT(between, 100);
  else
    EXPECT_EQ(between, 0);
  EXPECT_GT(toColor(frame.pixel(kCentreX, kCentreY)).brightness(), 2.9f);
}

INSTANTIATE_TEST_SUITE_P(Samples, MultisampleTest, ::testing::Values(0, 4));

// Paint layers: the look shows through the mask, the base elsewhere.
class PaintLayerDrawTest : public RenderTest {
 protected:
  // A mask over the quad's UVs: the left half covered, the right half bare.
  std::shared_ptr<Texture> halfMask() {
    auto mask = std::make_shared<Texture>("Mask", 64, 64, Rgba8{0, 0, 0, 255});
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 32; ++x) mask->setPixel(x, y, {255, 255, 255, 255});
    return mask;
  }
  // An unlit blue plate behind the quads at z = 0.
  static constexpr Vec3 kPlate{0.2f, 0.6f, 0.9f};
  void addPlate() {
    auto plate = Material::make("Plate", Vec4(kPlate, 1.f));
    plate->unlit = true;
    addMesh("Plate", meshes::quad(Vec2(3.f)), plate, {0.f, 0.f, 0.1f});
  }
  // A see-through skin, unlit: nothing but a paint layer through `mask`.
  static std::shared_ptr<Material> skin(const char* name, std::shared_ptr<Texture> mask) {
    auto m = Material::make(name, {1.f, 1.f, 1.f, 0.f});
    m->transparent = true;
    m->unlit = true;
    m->maskTexture = std::move(mask);
    return m;
  }
  Color at(const FrameImage& frame, float u, float v) {
    // The quad is 3 units wide at z = 0, and its u runs along +x.
    const float unitPixels = 180.f / (2.f * 5.f * std::tan(glm::radians(30.f)));
    return toColor(frame.pixel(kCentreX + static_cast<int>((u - 0.5f) * 3.f * unitPixels),
                               kCentreY + static_cast<int>((v - 0.5f) * 3.f * unitPixels)));
  }
};

TEST_F(PaintLayerDrawTest, PaintedPatchShowsTheLayerAndBarePatchTheBase) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  auto material = Material::make("Plate", {0.2f, 0.6f, 0.9f, 1.f});
  material->unlit = true;
  material->maskTexture = halfMask();
  material->layerColor = {0.45f, 0.3f, 0.1f, 1.f};
  addMesh("Plate", meshes::quad(Vec2(3.f)), material);
  const FrameImage frame = draw();
  EXPECT_TRUE(near(at(frame, 0.25f, 0.5f), {0.45f, 0.3f, 0.1f}));
  EXPECT_TRUE(near(at(frame, 0.75f, 0.5f), {0.2f, 0.6f, 0.9f}));
}

TEST_F(PaintLayerDrawTest, ALayerOverAnotherObjectShowsItThroughTheBarePatch) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  addPlate();
  auto dirt = skin("Dirt", halfMask());
  dirt->layerTexture = std::make_shared<Texture>("Look", 4, 4, Rgba8{200, 100, 50, 255});
  addMesh("Dirt", meshes::quad(Vec2(3.f)), dirt);
  const FrameImage frame = draw();
  EXPECT_TRUE(near(at(frame, 0.25f, 0.5f), {200 / 255.f, 100 / 255.f, 50 / 255.f}));
  EXPECT_TRUE(near(at(frame, 0.75f, 0.5f), kPlate));
}

// A layer of dirt over a plate: until something is on its mask, it changes
// no pixel, so it is not drawn at all.
TEST_F(PaintLayerDrawTest, ALayerWithNothingOnItsMaskIsNotDrawnUntilPainted) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  addPlate();
  auto dirt = skin("Dirt", std::make_shared<Texture>("Mask", 64, 64, Rgba8{0, 0, 0, 255}));
  dirt->layerColor = {0.45f, 0.3f, 0.1f, 1.f};
  addMesh("Dirt", meshes::quad(Vec2(3.f)), dirt);
  FrameImage frame = draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1);
  EXPECT_TRUE(near(at(frame, 0.25f, 0.5f), kPlate));

  for (int y = 28; y < 36; ++y)
    for (int x = 12; x < 20; ++x) dirt->maskTexture->setPixel(x, y, {255, 255, 255, 255});
  frame = draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 2);
  EXPECT_TRUE(near(at(frame, 16.f / 64.f, 32.f / 64.f), {0.45f, 0.3f, 0.1f}));

  dirt->maskTexture->fill({0, 0, 0, 255});
  draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1) << "wiped clean again";

  dirt->maskTexture = halfMask();
  dirt->color.w = 0.5f;  // a base that shows is drawn whatever the mask holds
  dirt->maskTexture->fill({0, 0, 0, 255});
  draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 2);
}

// Grime and foam as two skins over a plate, the foam's the upper one: drawn in
// one pass they look as they do drawn one after the other.
TEST_F(PaintLayerDrawTest, TwoSkinsOfOneSurfaceShareAPassAndLookTheSame) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  addPlate();
  auto topHalf = std::make_shared<Texture>("Top", 64, 64, Rgba8{0, 0, 0, 255});
  for (int y = 32; y < 64; ++y)
    for (int x = 0; x < 64; ++x) topHalf->setPixel(x, y, {200, 200, 200, 255});
  auto dirt = std::make_shared<Texture>("Look", 4, 4, Rgba8{160, 90, 40, 255});
  auto grimeLook = skin("Grime", halfMask());
  grimeLook->layerColor = {1.f, 1.f, 1.f, 0.9f};
  grimeLook->layerTexture = dirt;
  MeshRenderer& grime = addMesh("Grime", meshes::quad(Vec2(3.f)), grimeLook, {0.f, 0.f, 0.005f});
  auto foamLook = skin("Foam", topHalf);
  foamLook->layerColor = {0.9f, 1.f, 0.95f, 0.6f};
  MeshRenderer& foam = addMesh("Foam", meshes::quad(Vec2(3.f)), foamLook);

  const FrameImage apart = draw();
  const int callsApart = renderer->scene().meshDrawCalls();
  foam.setLayerBelow(&grime);
  const FrameImage together = draw();
  EXPECT_EQ(renderer->scene().meshDrawCalls(), callsApart - 1);
  EXPECT_EQ(renderer->scene().meshesDrawn(), 3);
  EXPECT_LE(compare(apart, together).largest, 2);
  // The quarters: the bare plate, grime alone, foam alone, foam over grime.
  const auto colour = [&](float u, float v) {
    const Color c = at(together, u, v);
    return Vec3(c.r, c.g, c.b);
  };
  EXPECT_TRUE(near(at(together, 0.75f, 0.25f), kPlate));
  EXPECT_FALSE(near(at(together, 0.25f, 0.25f), kPlate, 0.1f));
  EXPECT_FALSE(near(at(together, 0.75f, 0.75f), kPlate, 0.1f));
  EXPECT_FALSE(near(at(together, 0.25f, 0.75f), colour(0.75f, 0.75f), 0.05f));
  EXPECT_FALSE(near(at(together, 0.25f, 0.75f), colour(0.25f, 0.25f), 0.05f));

  // With the lower skin hidden, the upper one is drawn alone, as before.
  grime.gameObject().setActive(false);
  const FrameImage alone = draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 2);
  EXPECT_TRUE(near(at(alone, 0.75f, 0.75f), colour(0.75f, 0.75f)));
  EXPECT_TRUE(near(at(alone, 0.25f, 0.25f), kPlate));
}

// Skins that name each other as the one below, by mistake, are each drawn on their own.
TEST_F(PaintLayerDrawTest, SkinsThatNameEachOtherInARingAreDrawnApart) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  addPlate();
  MeshRenderer& grime = addMesh("Grime", meshes::quad(Vec2(3.f)), skin("Grime", halfMask()), {0.f, 0.f, 0.005f});
  MeshRenderer& foam = addMesh("Foam", meshes::quad(Vec2(3.f)), skin("Foam", halfMask()));
  foam.setLayerBelow(&grime);
  grime.setLayerBelow(&foam);
  draw();
  EXPECT_EQ(renderer->scene().meshDrawCalls(), 3);
  EXPECT_EQ(renderer->scene().meshesDrawn(), 3);
}

// Over a plate that carries them: grime, and foam over the grime. Drawn in
// the plate's own pass, they look as they do drawn after it, whether the
// plate faces the camera or shows its back (the plate is double-sided, the
// skins are not, so from behind the plate shows bare).
struct Facing {
  const char* label;
  float turn;  // degrees round y; 180 shows the plate's back
};

class CarriedSkinsTest : public PaintLayerDrawTest, public ::testing::WithParamInterface<Facing> {};

TEST_P(CarriedSkinsTest, LookAsSkinsDrawnAfterTheirSurface) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  const float turn = GetParam().turn;
  const Vec3 front = Quat(glm::radians(Vec3(0.f, turn, 0.f))) * Vec3(0.f, 0.f, -1.f);
  const Vec3 angles(0.f, turn, 0.f), place(0.f, 0.f, 0.1f);
  auto plateLook = Material::make("Plate", Vec4(kPlate, 1.f));
  plateLook->unlit = true;
  plateLook->doubleSided = true;
  MeshRenderer& plate = addMesh("Plate", meshes::quad(Vec2(3.f)), plateLook, place, angles);
  auto grimeLook = skin("Grime", halfMask());
  grimeLook->layerColor = {1.f, 1.f, 1.f, 0.9f};
  grimeLook->layerTexture = std::make_shared<Texture>("Look", 4, 4, Rgba8{160, 90, 40, 255});
  MeshRenderer& grime = addMesh("Grime", meshes::quad(Vec2(3.f)), grimeLook, place + front * 0.005f, angles);
  auto topHalf = std::make_shared<Texture>("Top", 64, 64, Rgba8{0, 0, 0, 255});
  for (int y = 32; y < 64; ++y)
    for (int x = 0; x < 64; ++x) topHalf->setPixel(x, y, {200, 200, 200, 255});
  auto foamLook = skin("Foam", topHalf);
  foamLook->layerColor = {0.9f, 1.f, 0.95f, 0.6f};
  MeshRenderer& foam = addMesh("Foam", meshes::quad(Vec2(3.f)), foamLook, place + front * 0.01f, angles);
  foam.setLayerBelow(&grime);

  const FrameImage apart = draw();
  EXPECT_EQ(renderer->scene().meshDrawCalls(), 2) << "the plate, then the two skins in one pass";
  grime.setLayerBelow(&plate);
  const FrameImage carried = draw();
  EXPECT_EQ(renderer->scene().meshDrawCalls(), 1);
  EXPECT_EQ(renderer->scene().meshesDrawn(), 3);
  EXPECT_LE(compare(apart, carried).largest, 2);
  const bool facing = turn == 0.f;
  EXPECT_EQ(near(at(carried, 0.25f, 0.25f), kPlate, 0.1f), !facing) << "grime on the front only";
  EXPECT_EQ(near(at(carried, 0.75f, 0.75f), kPlate, 0.1f), !facing) << "foam on the front only";

  // Wiped clean, the foam alone is carried.
  grimeLook->maskTexture->fill({0, 0, 0, 255});
  const FrameImage foamOnly = draw();
  EXPECT_EQ(renderer->scene().meshDrawCalls(), 1);
  EXPECT_EQ(renderer->scene().meshesDrawn(), 2);
  EXPECT_TRUE(near(at(foamOnly, 0.25f, 0.25f), kPlate));
  EXPECT_EQ(near(at(foamOnly, 0.75f, 0.75f), kPlate, 0.1f), !facing);
}

INSTANTIATE_TEST_SUITE_P(Sides, CarriedSkinsTest,
                         ::testing::Values(Facing{"front", 0.f}, Facing{"back", 180.f}),
                         [](const auto& info) { return std::string(info.param.label); });

// A layer's mask, with or without a look of its own: what a stamp changes goes
// up alone, and shows in its look.
struct LayerUpload {
  const char* label;
  std::optional<Rgba8> look;
  Vec3 painted;
};

class MaskUploadTest : public PaintLayerDrawTest, public ::testing::WithParamInterface<LayerUpload> {};

TEST_P(MaskUploadTest, MaskChangesGoUpAsTheirDirtyRectangleOnly) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  auto material = Material::make("Plate", {0.2f, 0.6f, 0.9f, 1.f});
  material->unlit = true;
  material->maskTexture = halfMask();
  material->layerColor = {0.45f, 0.3f, 0.1f, 1.f};
  if (GetParam().look) material->layerTexture = std::make_shared<Texture>("Look", 4, 4, *GetParam().look);
  addMesh("Plate", meshes::quad(Vec2(3.f)), material);
  draw();
  EXPECT_TRUE(material->maskTexture->dirtyRect().empty());

  // Paint a patch of the bare half, as a stamp would.
  Texture& mask = *material->maskTexture;
  for (int y = 40; y < 56; ++y)
    for (int x = 40; x < 56; ++x) mask.data()[y * 64 + x] = {255, 255, 255, 255};
  mask.markChanged({40, 40, 16, 16});
  const auto before = renderer->textures().texelsUploaded();
  const FrameImage frame = draw();
  EXPECT_EQ(renderer->textures().lastUpload(), (PixelRect{40, 40, 16, 16}));
  EXPECT_EQ(renderer->textures().texelsUploaded() - before, 16u * 16u);
  EXPECT_TRUE(near(at(frame, 48.f / 64.f, 48.f / 64.f), GetParam().painted));
  EXPECT_TRUE(near(at(frame, 48.f / 64.f, 20.f / 64.f), {0.2f, 0.6f, 0.9f}));

  draw();  // nothing changed: nothing goes up
  EXPECT_EQ(renderer->textures().texelsUploaded() - before, 16u * 16u);
}

INSTANTIATE_TEST_SUITE_P(Looks, MaskUploadTest,
                         ::testing::Values(LayerUpload{"plain", std::nullopt, {0.45f, 0.3f, 0.1f}},
                                           LayerUpload{"withALook", Rgba8{255, 128, 0, 255}, {0.45f, 0.15f, 0.f}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneDrawTest, ScreenshotFilesStartWithTheTopRow) {
  addCamera({0.f, 0.f, 0.f, 1.f});
  auto white = Material::make("White", Vec4(1.f));
  white->unlit = true;
  addMesh("Top strip", meshes::quad({20.f, 0.5f}), white, {0.f, 2.6f, 0.f});
  const FrameImage frame = draw();
  EXPECT_GT(toColor(frame.pixel(kCentreX, 175)).brightness(), 2.5f);  // near the top of the screen
  EXPECT_LT(toColor(frame.pixel(kCentreX, 5)).brightness(), 0.1f);

  const std::string path = ::testing::TempDir() + "spruce-screenshot-test.png";
  std::string error;
  ASSERT_TRUE(writePng(path, frame, error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* file = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  const auto at = [&](int x, int row) { return file[(row * w + x) * 4]; };
  EXPECT_EQ(at(kCentreX, 4), 255);      // row 4 of the file is near the top: the strip
  EXPECT_EQ(at(kCentreX, h - 5), 0);    // and the bottom is dark
  EXPECT_EQ(file[(4 * w + kCentreX) * 4 + 3], 255);  // opaque
  stbi_image_free(file);
  std::remove(path.c_str());
}

TEST_F(SceneDrawTest, ScreenshotsOfAFolderThatIsNotThereFailWithTheReason) {
  addCamera();
  std::string error;
  EXPECT_FALSE(writePng("/no/such/folder/shot.png", draw(), error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace spruce::test
