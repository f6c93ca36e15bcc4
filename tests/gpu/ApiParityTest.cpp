// The renderer draws the same pictures through desktop OpenGL and OpenGL ES:
// each scene is built once and drawn by a renderer on each API in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "gpu/RenderFixture.h"

namespace spruce::test {
namespace {

// The window, Screen and the canvas's reference resolution all take this size. Both frames must
// match in size, because compare() walks the two buffers with the first one's length.
constexpr int kWidth = 320, kHeight = 180;

// The share of pixels that differ from the top-left one: a blank frame would match anything.
double drawnShare(const FrameImage& f) {
  long drawn = 0;
  // The three channel differences are summed before the test against 24, so a pixel 8 levels off
  // in each channel (sum 24) still counts as background and one more level makes it drawn. Alpha
  // is left out.
  for (std::size_t p = 0; p + 3 < f.rgba.size(); p += 4)
    drawn += std::abs(f.rgba[p] - f.rgba[0]) + std::abs(f.rgba[p + 1] - f.rgba[1]) +
                 std::abs(f.rgba[p + 2] - f.rgba[2]) >
             24;
  // An empty frame gives 0.0 / 0.0, which is NaN; no comparison with it holds, so the caller's
  // EXPECT_GT fails as it should.
  return static_cast<double>(drawn) / static_cast<double>(f.rgba.size() / 4);
}

// Squares are 4 texels wide whatever the size: 16 gives a 4 by 4 board, 8 gives 2 by 2. The corner
// square at (0, 0) has an even sum and takes `b`.
std::shared_ptr<Texture> checker(int size, Rgba8 a, Rgba8 b) {
  auto t = std::make_shared<Texture>("Checker", size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->setPixel(x, y, (x / 4 + y / 4) % 2 ? a : b);
  return t;
}

// Lit, flat-shaded, instanced, textured, double-sided and see-through meshes over the gradient.
void meshes() {
  addCamera({0.3f, 0.45f, 0.7f, 1.f});
  addMesh("Lit", meshes::box(Vec3(1.2f)), Material::make("Red", {0.9f, 0.2f, 0.1f, 1.f}), {-2.2f, 0.8f, 0.f},
          {20.f, 35.f, 0.f});
  auto flat = meshes::box(Vec3(1.2f));
  // Taking the normals away changes the mesh itself, so this box cannot be shared with the lit one
  // above.
  flat->setNormals({});
  addMesh("Flat", flat, Material::make("Green", {0.2f, 0.8f, 0.3f, 1.f}), {0.f, 0.8f, 0.f}, {-25.f, 40.f, 10.f});
  // One mesh under materials that differ only in colour is what lets the three balls go in a
  // single instanced draw; a sphere built for each would not test that path.
  auto shared = meshes::sphere(0.45f);
  for (int i = 0; i < 3; ++i)
    addMesh("Batched", shared, Material::make("Ball", {0.2f + 0.3f * static_cast<float>(i), 0.3f, 0.9f, 1.f}),
            {1.6f + 0.7f * static_cast<float>(i), 0.9f, 0.f});
  auto tiles = Material::make("Tiles", Vec4(1.f));
  tiles->texture = checker(16, {240, 240, 230, 255}, {60, 90, 160, 255});
  addMesh("Textured", meshes::quad(Vec2(1.6f)), tiles, {-2.f, -0.9f, 0.f}, {-30.f, 20.f, 0.f});
  auto both = Material::make("BothSides", {1.f, 0.8f, 0.2f, 1.f});
  // Turned by 150 degrees, the quad shows its back. Single-sided it would vanish from both
  // pictures alike, and the comparison would still pass.
  both->doubleSided = true;
  addMesh("Back", meshes::quad(Vec2(1.4f)), both, {0.f, -0.9f, 0.f}, {0.f, 150.f, 0.f});
  auto glass = Material::make("Glass", {0.6f, 0.9f, 1.f, 0.45f});
  glass->transparent = true;
  addMesh("Glass", meshes::quad(Vec2(1.8f)), glass, {2.f, -0.7f, -0.5f}, {0.f, 0.f, 15.f});
}

// A paint layer through a soft mask, over a lit plate and a see-through one.
void paintLayers() {
  addCamera({0.f, 0.f, 0.f, 1.f});
  auto mask = std::make_shared<Texture>("Mask", 64, 64, Rgba8{0, 0, 0, 255});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The clamp's lower end matters: at x + y = 0 the value is -40, which would wrap to 216 in a
      // byte. The mask stays 0 up to x + y = 20 and climbs to 212 at the far corner, so the layer
      // is blended at many strengths and nowhere fully opaque.
      const auto level = static_cast<std::uint8_t>(std::clamp((x + y) * 2 - 40, 0, 255));
      mask->setPixel(x, y, {level, level, level, 255});
    }
  auto plate = Material::make("Plate", {0.2f, 0.6f, 0.9f, 1.f});
  plate->maskTexture = mask;
  plate->layerColor = {0.45f, 0.3f, 0.1f, 1.f};
  addMesh("Plate", meshes::quad(Vec2(2.5f)), plate, {-1.4f, 0.f, 0.f}, {-20.f, 15.f, 0.f});
  // An alpha of 0 hides the base colour, leaving only the layer to be seen where the mask lets it
  // through. The opaque plate it blends with lies 0.1 farther from the camera, so the two do not
  // compete for the same depth.
  auto dirt = Material::make("Dirt", {1.f, 1.f, 1.f, 0.f});
  dirt->transparent = true;
  dirt->unlit = true;
  dirt->maskTexture = mask;
  dirt->layerTexture = checker(8, {200, 100, 50, 255}, {120, 60, 20, 255});
  addMesh("Under", meshes::quad(Vec2(2.5f)), Material::make("Under", {0.9f, 0.9f, 0.9f, 1.f}), {1.4f, 0.f, 0.1f});
  addMesh("Dirt", meshes::quad(Vec2(2.5f)), dirt, {1.4f, 0.f, 0.f});
}

// Particles of every drawn shape, and sprites.
void billboards() {
  addCamera({0.05f, 0.05f, 0.1f, 1.f});
  const ParticleStyle styles[] = {ParticleStyle::Spray, ParticleStyle::Stars, ParticleStyle::Bubbles,
                                  ParticleStyle::Confetti};
  float x = -2.4f;
  for (ParticleStyle style : styles) {
    ParticleSettings settings = ParticleSettings::preset(style);
    // One particle with no speed, gravity or emitter radius stays at its object's position, and a
    // lifetime of 10 seconds far outlasts the single 1/60 second step the test takes.
    settings.burstCount = 1;
    settings.emissionRate = 0.f;
    settings.startSpeed = 0.f;
    settings.gravity = Vec3(0.f);
    settings.startSize = 1.2f;
    settings.lifetime = 10.f;
    settings.emitterRadius = 0.f;
    GameObject& o = GameObject::create("Particles");
    o.transform().setPosition({x, 0.6f, 0.f});
    o.addComponent<ParticleEffect>(settings);
    x += 1.6f;
  }
  GameObject& sprite = GameObject::create("Sprite");
  sprite.transform().setPosition({0.f, -1.1f, 0.f});
  sprite.addComponent<SpriteRenderer>(Sprite::plain({1.f, 0.5f, 0.2f, 1.f}, Vec2(1.5f, 0.8f)));
}

// Rounded panels, a radial fill, a sprite and text.
void ui() {
  Engine::current().system<UiSystem>();
  addCamera({0.2f, 0.2f, 0.25f, 1.f});
  Canvas& canvas = createCanvas("Canvas");
  canvas.setReferenceResolution({static_cast<float>(kWidth), static_cast<float>(kHeight)});
  // Places an image relative to the canvas centre and hands back its address, so that shape and
  // fill can be set in the same statement or after it.
  const auto place = [&](Image& i, Vec2 size, Vec2 position) {
    i.gameObject().getComponent<RectTransform>()->place(Vec2(0.5f), size, position);
    return &i;
  };
  place(createImage("Panel", canvas.transform(), {0.12f, 0.2f, 0.33f, 0.94f}), {280.f, 150.f}, {})->cornerRadius = 24.f;
  Image* dial = place(createImage("Dial", canvas.transform(), {1.f, 0.78f, 0.25f, 1.f}), {60.f, 60.f}, {-90.f, 20.f});
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = FillOrigin::Top;
  dial->setFillAmount(0.62f);
  // Half of the 60 unit side, which rounds the square into a disc. The bar's 9 is likewise half
  // its height and gives it round ends.
  dial->cornerRadius = 30.f;
  Image* bar = place(createImage("Bar", canvas.transform(), {0.3f, 0.72f, 0.42f, 1.f}), {160.f, 18.f}, {40.f, -45.f});
  bar->fillMethod = FillMethod::Horizontal;
  bar->setFillAmount(0.7f);
  bar->cornerRadius = 9.f;
  Image* picture = place(createImage("Picture", canvas.transform(), Vec4(1.f)), {50.f, 50.f}, {90.f, 25.f});
  picture->sprite = Sprite::fromTexture(checker(16, {255, 255, 255, 255}, {220, 60, 60, 255}));
  Text& label = createText("Label", canvas.transform(), "Spruce 42%");
  label.gameObject().getComponent<RectTransform>()->place(Vec2(0.5f), {160.f, 40.f}, {0.f, 20.f});
}

// `name` becomes part of the test's name and of the PNG file names, so it must be unique and hold
// only letters, digits and underscores. `build` is run inside the test body, when the fixture's
// engine exists to receive the objects.
struct ParityCase {
  const char* name;
  void (*build)();
};

// Built on EngineTest rather than RenderTest, since a window and renderer are opened per API while
// the engine and its scene outlive both.
class ApiParityTest : public EngineTest, public ::testing::WithParamInterface<ParityCase> {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already chosen in the environment. This has to come before
    // keepDriverLoaded(), which starts SDL's video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    keepDriverLoaded();
    Screen::setSize(kWidth, kHeight);
  }

  // One frame of the scene drawn by a renderer of its own on a context of `api`.
  std::optional<FrameImage> drawThrough(GraphicsApi api, double seconds) {
    std::string error;
    GlWindowSettings settings;
    settings.hidden = true;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.api = api;
    auto window = GlWindow::open(settings, error);
    if (!window) {
      // ASSERT macros return void and cannot be used in a function with a result, so the failure
      // is recorded by hand and the caller checks the empty optional.
      ADD_FAILURE() << error;
      return std::nullopt;
    }
    // Without this check, a request for ES answered by a desktop context would compare desktop
    // OpenGL with itself.
    EXPECT_EQ(window->es(), api == GraphicsApi::Es) << window->description();
    // Declared after the window, so it is destroyed first, while the context it draws on still
    // exists.
    Renderer renderer;
    if (!renderer.ok()) {
      ADD_FAILURE() << window->description() << ": " << renderer.error();
      return std::nullopt;
    }
    engine.system<RenderSystem>().attach(&renderer);
    engine.frame(seconds);
    // The render system holds a plain pointer to a local; it must be detached before this function
    // returns, as the engine lives on to the next draw.
    engine.system<RenderSystem>().attach(nullptr);
    return renderer.readFrame();
  }

  // Kept in the build folder when the pictures differ, to look at.
  static void keep(const FrameImage& frame, const std::string& name) {
    const auto dir = std::filesystem::path(SPRUCE_BINARY_DIR) / "api-parity";
    std::filesystem::create_directories(dir);
    std::string error;
    // A failed write is not reported: the test has already failed by the time pictures are kept.
    writePng((dir / name).string(), frame, error);
  }
};

TEST_P(ApiParityTest, DesktopAndEsDrawTheSamePicture) {
  GetParam().build();
  // The first frame starts the scene; the second, of no time, draws the same moment again.
  const auto desktop = drawThrough(GraphicsApi::Desktop, 1.0 / 60.0);
  const auto es = drawThrough(GraphicsApi::Es, 0.0);
  // Stops here if either draw failed, before the optionals are dereferenced.
  ASSERT_TRUE(desktop && es);
  ASSERT_EQ(desktop->width, es->width);
  ASSERT_EQ(desktop->height, es->height);
  EXPECT_GT(drawnShare(*desktop), 0.1) << "the scene draws next to nothing, so the comparison would say little";
  // Of the 57600 pixels, at most 115 may be more than 8 levels apart (0.002 of them is 115.2), and
  // the second limit caps how far even those may stray.
  const Difference d = compare(*desktop, *es);
  // Rasterizers may round a derivative or an edge differently, never a colour.
  EXPECT_LT(d.offShare, 0.002) << "largest channel difference " << d.largest;
  EXPECT_LE(d.largest, 64);
  // True after any failed expectation above, including the one on the context's API, so the
  // pictures are also kept when they match but something else went wrong.
  if (HasFailure()) {
    keep(*desktop, std::string(GetParam().name) + "-desktop.png");
    keep(*es, std::string(GetParam().name) + "-es.png");
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ApiParityTest,
                         ::testing::Values(ParityCase{"Meshes", meshes}, ParityCase{"PaintLayers", paintLayers},
                                           ParityCase{"Billboards", billboards}, ParityCase{"Ui", ui}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spruce::test
