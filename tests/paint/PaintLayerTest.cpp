/*
 * Checks PaintLayer as the owner of a coverage mask and of the texture that mirrors it, and the
 * look textures drawn on the layer. Start states and stamps change the mask; a change has to
 * appear in the mirror, whose dirty rectangle marks what waits for upload. Tests of what a stamp
 * marks call clearDirty() first, because a new or reset layer has its whole texture marked. Later
 * tests cover the renderer's material, the warning for a missing collider, and the colour,
 * contrast and seams of the looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "paint/PaintFixture.h"
#include "platform/paint/LayerLook.h"
#include "platform/paint/PaintLayer.h"

namespace spruce::test {
namespace {

class PaintLayerTest : public PaintTest {};

// Half soft, so a stamp also leaves partly erased texels; at the fixture's default resolution of
// 256 its radius is 12.8 texels.
const Brush eraser{PaintMode::Erase, 0.05f, 0.5f, 1.f};

bool mirrorMatchesMask(const PaintLayer& layer) {
  const auto& values = layer.mask().values();
  const auto& pixels = layer.maskTexture()->pixels();
  // All four channels carry the mask value. The loop runs over the mask, so the texture needs at
  // least as many pixels.
  for (std::size_t i = 0; i < values.size(); ++i)
    if (pixels[i] != Rgba8{values[i], values[i], values[i], values[i]}) return false;
  return true;
}

TEST_F(PaintLayerTest, StartStatesFillTheMaskAndItsMirror) {
  struct Case {
    StartState::Kind kind;
    float coverage;
  };
  for (const Case c : {Case{StartState::Kind::Clean, 0.f}, Case{StartState::Kind::Dirty, 1.f}}) {
    PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(c.kind, 64));
    EXPECT_FLOAT_EQ(layer.coverage(), c.coverage);
    EXPECT_TRUE(mirrorMatchesMask(layer));
    EXPECT_EQ(layer.maskTexture()->dirtyRect(), layer.maskTexture()->bounds()) << "never uploaded yet";
  }
}

TEST_F(PaintLayerTest, SmudgesFollowFromTheSeed) {
  PaintLayer::Settings settings = startingAs(StartState::Kind::Smudges);
  settings.start.seed = 42;
  PaintLayer& a = makeLayerQuad("A", {0, 0, 5}, settings);
  PaintLayer& b = makeLayerQuad("B", {0, 0, 6}, settings);
  // makeLayerQuad takes the settings by value, so a and b keep seed 42.
  settings.start.seed = 43;
  PaintLayer& c = makeLayerQuad("C", {0, 0, 7}, settings);

  EXPECT_EQ(a.mask().values(), b.mask().values());
  EXPECT_NE(a.mask().values(), c.mask().values());
  EXPECT_GT(a.coverage(), 0.02f);
  EXPECT_LT(a.coverage(), 0.8f);
  const auto& v = a.mask().values();
  EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](std::uint8_t x) { return x > 0 && x < 255; }))
      << "smudges have soft edges";
  EXPECT_TRUE(mirrorMatchesMask(a));
}

TEST_F(PaintLayerTest, ResetRestoresTheStartState) {
  PaintLayer::Settings settings = startingAs(StartState::Kind::Smudges);
  settings.start.seed = 5;
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, settings);
  const std::vector<std::uint8_t> start = layer.mask().values();
  const std::size_t painted = layer.paintedTexels();

  layer.stamp({0.5f, 0.5f}, {PaintMode::Paint, 0.3f, 0.f, 1.f});
  layer.reset({StartState::Kind::Clean});
  EXPECT_EQ(layer.paintedTexels(), 0u);
  EXPECT_EQ(layer.startState().kind, StartState::Kind::Clean);
  // A state given to reset() becomes the one a bare reset() returns to. The Clean reset replaced
  // the smudges, so they are put back with seed 5 here; otherwise the bare reset() below could not
  // give the values saved in start.
  layer.reset({StartState::Kind::Smudges, 5});
  layer.stamp({0.2f, 0.7f}, eraser);
  // Without this the rectangle might still be full from the previous reset, and the last check
  // would prove nothing about the bare reset().
  layer.maskTexture()->clearDirty();
  layer.reset();
  EXPECT_EQ(layer.mask().values(), start);
  EXPECT_EQ(layer.paintedTexels(), painted);
  EXPECT_TRUE(mirrorMatchesMask(layer));
  EXPECT_EQ(layer.maskTexture()->dirtyRect(), layer.maskTexture()->bounds());
}

// A layer of a hidden level makes its mask on first use; a reset that comes first must still decide its start.
TEST_F(PaintLayerTest, AStartStateGivenBeforeFirstUseIsTheOneItStartsFrom) {
  GameObject& level = GameObject::create("Level");
  level.setActive(false);
  PaintLayer* hidden = nullptr;
  {
    // Built straight into the hidden level, as a scene build does: it never wakes before it is shown.
    Engine::BuildScope scope;
    // makeLayerQuad opens a scope of its own; the outer one is still open when that ends, so the
    // layer gets its hidden parent before it could wake.
    hidden = &makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty, 64));
    hidden->transform().setParent(&level.transform());
  }
  PaintLayer& layer = *hidden;
  layer.reset({StartState::Kind::Smudges, 9});
  level.setActive(true);

  PaintLayer::Settings settings = startingAs(StartState::Kind::Smudges, 64);
  settings.start.seed = 9;
  // The same kind, seed and resolution on a layer that was active from the beginning give the
  // expected mask. Had the Dirty setting won, the hidden layer would be fully covered instead.
  const PaintLayer& fresh = makeLayerQuad("Fresh", {0, 0, 6}, settings);
  EXPECT_EQ(layer.resolution(), 64);
  EXPECT_EQ(layer.mask().values(), fresh.mask().values());
  EXPECT_TRUE(mirrorMatchesMask(layer));
  EXPECT_EQ(layer.maskTexture()->dirtyRect(), layer.maskTexture()->bounds()) << "all of it waits for its upload";
}

TEST_F(PaintLayerTest, InactiveLayerStampsNothing) {
  struct Case {
    const char* label;
    std::function<void(PaintLayer&)> switchOff, switchOn;
  };
  const Case cases[] = {
      {"ObjectInactive", [](PaintLayer& l) { l.gameObject().setActive(false); },
       [](PaintLayer& l) { l.gameObject().setActive(true); }},
      {"ComponentDisabled", [](PaintLayer& l) { l.setEnabled(false); }, [](PaintLayer& l) { l.setEnabled(true); }},
      {"ParentInactive", [](PaintLayer& l) { l.transform().parent()->gameObject().setActive(false); },
       [](PaintLayer& l) { l.transform().parent()->gameObject().setActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty, 64));
    // ParentInactive reaches for the parent, so there has to be one; the other cases simply carry
    // it along.
    layer.transform().setParent(&GameObject::create("Level").transform());
    layer.maskTexture()->clearDirty();
    const std::uint64_t version = layer.maskTexture()->version();

    c.switchOff(layer);
    EXPECT_TRUE(layer.stamp({0.5f, 0.5f}, eraser).empty());
    EXPECT_FLOAT_EQ(layer.coverage(), 1.f);
    EXPECT_EQ(layer.maskTexture()->version(), version);
    EXPECT_TRUE(layer.maskTexture()->dirtyRect().empty());

    c.switchOn(layer);
    EXPECT_FALSE(layer.stamp({0.5f, 0.5f}, eraser).empty());
    EXPECT_LT(layer.coverage(), 1.f);
  }
}

TEST_F(PaintLayerTest, DirtyRectCoversExactlyWhatTheStampsChanged) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Dirty));
  Texture& mirror = *layer.maskTexture();
  const int n = layer.resolution();
  // The first three stamps lie close together and the last hangs over the lower right corner, so
  // the fourth round needs one rectangle that spans both: the dirty area is a union, not a list.
  const std::vector<Vec2> stroke{{0.3f, 0.4f}, {0.32f, 0.41f}, {0.36f, 0.45f}, {0.99f, 0.02f}};
  for (std::size_t count = 1; count <= stroke.size(); ++count) {
    layer.reset();
    // reset() marks the whole texture, so clearing has to come after it and before the stamps.
    mirror.clearDirty();
    const std::vector<std::uint8_t> before = layer.mask().values();
    for (std::size_t i = 0; i < count; ++i) layer.stamp(stroke[i], eraser);

    int left = n, right = -1, bottom = n, top = -1;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        if (layer.mask().at(x, y) != before[static_cast<std::size_t>(y * n + x)]) {
          left = std::min(left, x);
          right = std::max(right, x);
          bottom = std::min(bottom, y);
          top = std::max(top, y);
        }
    ASSERT_GE(right, 0);
    EXPECT_EQ(mirror.dirtyRect(), (PixelRect{left, bottom, right - left + 1, top - bottom + 1})) << count << " stamps";
    EXPECT_TRUE(mirrorMatchesMask(layer));
  }
}

TEST_F(PaintLayerTest, StampThatChangesNothingLeavesTheMirrorAlone) {
  PaintLayer& layer = makeLayerQuad("MainLayer", {0, 0, 5}, startingAs(StartState::Kind::Clean));
  layer.maskTexture()->clearDirty();
  const std::uint64_t version = layer.maskTexture()->version();
  // Texels already at 0 can't be lowered, so the stamp reports an empty rectangle and no upload is
  // asked for.
  EXPECT_TRUE(layer.stamp({0.5f, 0.5f}, eraser).empty());
  EXPECT_TRUE(layer.maskTexture()->dirtyRect().empty());
  EXPECT_EQ(layer.maskTexture()->version(), version);
}

TEST_F(PaintLayerTest, RendererGetsItsOwnMaterialShowingTheLayer) {
  // Two renderers share this material. Only the one beside the layer may end up with a copy, or
  // painting one object would show on the other.
  auto shared = Material::make("Plate");
  PaintLayer* layer = nullptr;
  GameObject* other = nullptr;
  {
    Engine::BuildScope scope;
    GameObject& o = GameObject::create("MainLayer");
    o.addComponent<MeshCollider>(quadCollisionMesh());
    o.addComponent<MeshRenderer>(meshes::quad(), shared);
    PaintLayer::Settings settings;
    settings.look = LayerLook::Foam;
    settings.tint = {1, 1, 1, 0.5f};
    layer = &o.addComponent<PaintLayer>(settings);
    other = &GameObject::create("Plate");
    other->addComponent<MeshRenderer>(meshes::quad(), shared);
  }
  const Material* shown = layer->gameObject().getComponent<MeshRenderer>()->material();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, shared.get());
  EXPECT_EQ(shown->name, "Plate");
  EXPECT_EQ(shown->maskTexture, layer->maskTexture());
  EXPECT_EQ(shown->layerTexture, layerLookTexture(LayerLook::Foam));
  EXPECT_EQ(shown->layerColor, (Vec4{1, 1, 1, 0.5f}));
  EXPECT_EQ(shared->maskTexture, nullptr) << "the shared material is left alone";
  EXPECT_EQ(other->getComponent<MeshRenderer>()->material(), shared.get());

  // shown points at the layer's copy, so a new look has to be set on that object in place for the
  // last check to see it.
  layer->setLook(LayerLook::Rust);
  EXPECT_EQ(layer->gameObject().getComponent<MeshRenderer>()->material(), shown) << "no second copy";
  EXPECT_EQ(shown->layerTexture, layerLookTexture(LayerLook::Rust));
}

TEST_F(PaintLayerTest, LayerWithoutMeshColliderIsReported) {
  GameObject::create("Mainlayer").addComponent<PaintLayer>();
  EXPECT_TRUE(
      log->contains("paint layer 'Mainlayer' has no MeshCollider: no tool can reach it", LogLevel::Warning));
}

struct LookCase {
  const char* label;
  LayerLook look;
  // Checks the mean colour, 0..1 per channel.
  std::function<bool(const Vec4&)> colour;
};

// The checks are loose relations between channels of the mean, so small changes to a look don't
// break them. For Rust a mean of (0.5, 0.3, 0.2) passes, as 0.5 is above 1.5 * 0.3 = 0.45; with
// green at 0.35 it fails.
const LookCase lookCases[] = {
    {"Dirt", LayerLook::Dirt, [](const Vec4& c) { return c.x > c.y && c.y > c.z && c.x < 0.45f; }},
    {"Dust", LayerLook::Dust,
     [](const Vec4& c) { return c.x > 0.6f && std::abs(c.x - c.z) < 0.15f && std::abs(c.x - c.y) < 0.1f; }},
    {"Foam", LayerLook::Foam, [](const Vec4& c) { return c.x > 0.85f && c.y > 0.85f && c.z > 0.85f; }},
    {"Slime", LayerLook::Slime, [](const Vec4& c) { return c.y > c.x && c.y > c.z && c.w < 1.f; }},
    {"Rust", LayerLook::Rust, [](const Vec4& c) { return c.x > 0.35f && c.x > 1.5f * c.y && c.y > c.z; }},
    {"BlueCleaner", LayerLook::BlueCleaner, [](const Vec4& c) { return c.z > c.y && c.y > c.x && c.w < 1.f; }},
};

class LayerLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LayerLookTest, LooksItsPartAndIsNotFlat) {
  const LookCase& c = GetParam();
  const std::shared_ptr<Texture> texture = layerLookTexture(c.look);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(layerLookTexture(c.look), texture) << "made once, shared";
  Vec4 mean{0.f};
  float lowest = 1.f, highest = 0.f;
  for (const Rgba8& p : texture->pixels()) {
    const Vec4 v = Vec4{p.r, p.g, p.b, p.a} / 255.f;
    mean += v;
    // Brightness leaves alpha out, so a look that varies in transparency alone counts as flat.
    const float brightness = (v.x + v.y + v.z) / 3.f;
    lowest = std::min(lowest, brightness);
    highest = std::max(highest, brightness);
  }
  mean /= static_cast<float>(texture->pixels().size());
  EXPECT_TRUE(c.colour(mean)) << "mean colour " << mean.x << " " << mean.y << " " << mean.z << " " << mean.w;
  EXPECT_GT(highest - lowest, 0.05f) << "a look has texture, not one flat colour";
}

INSTANTIATE_TEST_SUITE_P(Looks, LayerLookTest, ::testing::ValuesIn(lookCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LayerLookTest, LooksRepeatWithoutSeams) {
  // The step from the last column to the first is like the step between any two neighbouring columns.
  for (const LookCase& c : lookCases) {
    const Texture& t = *layerLookTexture(c.look);
    // Mean difference in green between two columns, over all rows. The bytes are promoted to int
    // before the subtraction, so a negative step survives until abs().
    const auto meanStep = [&](int x0, int x1) {
      float sum = 0.f;
      for (int y = 0; y < t.height(); ++y) sum += static_cast<float>(std::abs(t.pixel(x0, y).g - t.pixel(x1, y).g));
      return sum / static_cast<float>(t.height());
    };
    float inside = 0.f;
    for (int x = 0; x + 1 < t.width(); ++x) inside += meanStep(x, x + 1);
    // A texture of width w has w - 1 neighbouring pairs; the wrap from last to first is left out
    // because it is what gets judged.
    inside /= static_cast<float>(t.width() - 1);
    // Twice the usual step allows for noise: with an average of 3 the wrap may differ by up to 6.
    EXPECT_LE(meanStep(t.width() - 1, 0), 2.f * inside) << c.label;
  }
}

}  // namespace
}  // namespace spruce::test
