/*
 * Renders small UI scenes into a 320 by 180 frame and compares chosen pixels with the colours the
 * layout predicts. The fixture prepares a camera and a canvas, a test adds images or text through
 * the factory functions, and draw() returns the finished frame for reading. Pixel rows count
 * upwards, so a low y is near the bottom of the screen. Images centred on the canvas have edges
 * that follow from their size, and the sampled points sit just inside or outside those edges.
 * Scene objects stay in place between draws of one test, so tests that loop over cases switch off
 * what the last case added.
 */
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "gpu/RenderFixture.h"

namespace spruce::test {
namespace {

// The cleared view's colour, also the answer expected wherever no UI has been drawn.
const Vec3 kBackground{0.f, 0.f, 0.f};

// A canvas whose reference pixels are screen pixels, over a black camera view.
class UiDrawTest : public RenderTest {
 protected:
  // The base set-up runs first because the lines after it use the engine. With a reference
  // resolution equal to the frame size, sizes given in tests are plain pixel counts.
  void SetUp() override {
    RenderTest::SetUp();
    engine.system<UiSystem>();
    addCamera({0.f, 0.f, 0.f, 1.f});
    canvas = &createCanvas("Canvas");
    canvas->setReferenceResolution({320.f, 180.f});
  }
  // Adds a new image under the shared canvas on each call, so a later call draws over an earlier
  // one. The position is an offset from the canvas centre: size 200 by 100 at offset (0, 0) spans
  // x 60..260 and y 40..140, and offset (50, 0) moves that to x 110..310.
  Image& image(const Vec4& color, Vec2 size, Vec2 position = Vec2(0.f)) {
    Image& i = createImage("Image", canvas->transform(), color);
    i.gameObject().getComponent<RectTransform>()->place(Vec2(0.5f), size, position);
    return i;
  }
  Color at(const FrameImage& frame, int x, int y) { return toColor(frame.pixel(x, y)); }

  // Not owned here. It is set by SetUp, so test bodies may use it without a null check.
  Canvas* canvas = nullptr;
};

// One fill setting with the pixels that must show the bar and those that must stay background. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct FillCase {
  const char* name;
  FillMethod method;
  FillOrigin origin;
  // Varied only by the radial cases; the others all pass true.
  bool clockwise;
  float amount;
  // Pairs of x and y in frame pixels, here and in the next list.
  std::vector<std::pair<int, int>> filled;
  std::vector<std::pair<int, int>> empty;
};

class ImageFillTest : public UiDrawTest, public ::testing::WithParamInterface<FillCase> {};

// The image spans x 60..260 and y 40..140, centred on (160, 90).
TEST_P(ImageFillTest, DrawsOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  Image& bar = image({0.f, 1.f, 0.f, 1.f}, {200.f, 100.f});
  bar.fillMethod = c.method;
  bar.fillOrigin = c.origin;
  bar.fillClockwise = c.clockwise;
  bar.setFillAmount(c.amount);
  const FrameImage frame = draw();
  for (auto [x, y] : c.filled) EXPECT_TRUE(near(at(frame, x, y), {0.f, 1.f, 0.f})) << x << "," << y;
  for (auto [x, y] : c.empty) EXPECT_TRUE(near(at(frame, x, y), kBackground)) << x << "," << y;
}

// Sample points lie close to each expected boundary. An amount of 0.3 from the left fills 60 of
// 200 pixels, x 60..120, so 115 is filled and 125 is not; from the right it fills 200..260. A
// quarter from the top fills 25 of 100 rows, y 115..140. Radial fills turn about the centre (160,
// 90): clockwise from the bottom reaches the lower left quarter first, while half a turn
// anticlockwise from the top covers the left half.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"NoneIgnoresTheAmount", FillMethod::None, FillOrigin::Left, true, 0.3f, {{70, 90}, {250, 90}}, {{40, 90}}},
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, {{70, 90}, {115, 130}},
                 {{125, 90}, {250, 90}}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, {{250, 90}, {205, 50}},
                 {{195, 90}, {70, 90}}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {{160, 45}, {70, 85}},
                 {{160, 95}, {250, 135}}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, FillOrigin::Top, true, 0.25f, {{160, 135}, {250, 118}},
                 {{160, 110}, {160, 45}}},
        FillCase{"EmptyBar", FillMethod::Horizontal, FillOrigin::Left, true, 0.f, {}, {{62, 90}, {160, 90}}},
        FillCase{"RadialClockwiseFromBottom", FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, {{100, 60}},
                 {{220, 60}, {100, 120}, {220, 120}}},
        FillCase{"RadialAnticlockwiseFromTop", FillMethod::Radial360, FillOrigin::Top, false, 0.5f,
                 {{100, 90}, {100, 130}, {100, 50}}, {{220, 90}, {220, 130}}},
        FillCase{"RadialFull", FillMethod::Radial360, FillOrigin::Right, true, 1.f, {{70, 50}, {250, 130}, {160, 90}},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With a radius of 40 the lower left corner's arc is centred on (150, 80). Pixel (112, 42) is
// about 53 away from there and so is cut off, while (112, 90) lies on the straight stretch of the
// edge between y 80 and 100.
TEST_F(UiDrawTest, RoundedCornersCutTheCornersAndKeepTheEdges) {
  Image& panel = image({1.f, 1.f, 1.f, 1.f}, {100.f, 100.f});
  panel.cornerRadius = 40.f;
  const FrameImage frame = draw();
  // The panel spans 110..210 by 40..140.
  EXPECT_TRUE(near(at(frame, 160, 90), {1.f, 1.f, 1.f}));
  EXPECT_TRUE(near(at(frame, 112, 42), kBackground));  // the corner is cut away
  EXPECT_TRUE(near(at(frame, 208, 138), kBackground));
  EXPECT_TRUE(near(at(frame, 112, 90), {1.f, 1.f, 1.f}));  // the middle of an edge is not
  EXPECT_TRUE(near(at(frame, 160, 138), {1.f, 1.f, 1.f}));
}

// A see-through image's edge between pixels shades the pixel it crosses by
// how much of it the image covers; an edge on the pixel grid is sharp.
TEST_F(UiDrawTest, SeeThroughEdgesOffThePixelGridAreBlendedAndEdgesOnItAreSharp) {
  // A shift of 0.25 moves the left edge from 60 to 60.25, leaving 0.75 of column 60 covered.
  const struct {
    const char* name;
    float shift;
    float covered;  // how much of column 60, which the left edge lies on or crosses, the image covers
  } cases[] = {{"on the grid", 0.f, 1.f}, {"half a pixel off", 0.5f, 0.5f}, {"a quarter off", 0.25f, 0.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image& bar = image({1.f, 1.f, 1.f, 0.5f}, {200.f, 100.f}, {c.shift, 0.f});
    const FrameImage frame = draw();
    const Color middle = at(frame, 160, 90), outside = at(frame, 58, 90);
    // Interpolates between measured colours rather than fixed ones: with about 0 outside and 0.5
    // in the middle, half coverage should give about 0.25.
    const float expected = outside.r + (middle.r - outside.r) * c.covered;
    EXPECT_TRUE(near(at(frame, 60, 90), Vec3(expected), 0.03f));
    // Without this a frame with no image would pass, since middle, outside and edge would all be
    // equal.
    EXPECT_GT(middle.r, outside.r + 0.4f);
    // The next case adds its own image, and a leftover one beneath it would change every measured
    // colour.
    bar.gameObject().setActive(false);
  }
}

TEST_F(UiDrawTest, SpritesDrawTheirTexture) {
  // Two texels stretched over x 60..260 have their centres at 110 and 210, where filtering mixes
  // in next to nothing of the neighbour. The image itself is white, so it leaves the texture's
  // colours alone.
  auto texture = std::make_shared<Texture>("Halves", 2, 1);
  texture->setPixel(0, 0, {255, 0, 0, 255});
  texture->setPixel(1, 0, {0, 0, 255, 255});
  Image& picture = image(Vec4(1.f), {200.f, 100.f});
  picture.sprite = Sprite::fromTexture(texture);
  const FrameImage frame = draw();
  EXPECT_TRUE(near(at(frame, 110, 90), {1.f, 0.f, 0.f}));
  EXPECT_TRUE(near(at(frame, 210, 90), {0.f, 0.f, 1.f}));
}

// The product is taken per channel: 1, 0.8 and 0.4 times 0.5 give 0.5, 0.4 and 0.2.
TEST_F(UiDrawTest, StateTintsMultiplyTheColour) {
  Image& button = image({1.f, 0.8f, 0.4f, 1.f}, {100.f, 50.f});
  button.setTint({0.5f, 0.5f, 0.5f, 1.f});
  EXPECT_TRUE(near(at(draw(), 160, 90), {0.5f, 0.4f, 0.2f}));
}

TEST_F(UiDrawTest, LayoutFollowsTheCanvasScale) {
  canvas->setReferenceResolution({640.f, 360.f});  // every reference pixel is half a screen pixel
  // At half scale this covers 100 by 50 screen pixels, x 110..210 and y 65..115, so 112 and 208
  // are inside while x 105 and y 62 are outside.
  image(Vec4(1.f), {200.f, 100.f});
  const FrameImage frame = draw();
  EXPECT_TRUE(near(at(frame, 112, 90), {1.f, 1.f, 1.f}));
  EXPECT_TRUE(near(at(frame, 208, 90), {1.f, 1.f, 1.f}));
  EXPECT_TRUE(near(at(frame, 105, 90), kBackground));
  EXPECT_TRUE(near(at(frame, 160, 62), kBackground));
}

TEST_F(UiDrawTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  image({1.f, 0.f, 0.f, 1.f}, {200.f, 100.f});
  image({0.f, 1.f, 0.f, 1.f}, {100.f, 50.f});
  // The blue square on this canvas covers x 200..220 and y 80..100, across the green image's right
  // edge, and must win over both images of the fixture's canvas.
  Canvas& top = createCanvas("Top", 5);
  top.setReferenceResolution({320.f, 180.f});
  Image& corner = createImage("Corner", top.transform(), {0.f, 0.f, 1.f, 1.f});
  corner.gameObject().getComponent<RectTransform>()->place(Vec2(0.5f), {20.f, 20.f}, {50.f, 0.f});
  // Made before the others but sorted under them.
  const FrameImage frame = draw();
  EXPECT_TRUE(near(at(frame, 70, 90), {1.f, 0.f, 0.f}));
  EXPECT_TRUE(near(at(frame, 160, 90), {0.f, 1.f, 0.f}));
  EXPECT_TRUE(near(at(frame, 210, 90), {0.f, 0.f, 1.f}));
}

// A screen-sized image over a box in front of the camera: only an opaque
// colour or picture with square corners, filled all the way, hides the 3D view
// so that it need not be drawn. Anything that lets the view show through does not.
TEST_F(UiDrawTest, AScreenFillingOpaqueImageSparesDrawingTheViewBehindIt) {
  const struct {
    const char* name;
    Vec4 color;
    Vec2 size;
    float cornerRadius;
    float fill;
    bool hides;
    int pictureAlpha = -1;  // a sprite's texture of the cover's colour, one of its pixels with this alpha; -1: none
  } cases[] = {
      {"opaque over the screen", {0.2f, 0.4f, 0.6f, 1.f}, {320.f, 180.f}, 0.f, 1.f, true},
      {"larger than the screen", {0.2f, 0.4f, 0.6f, 1.f}, {400.f, 300.f}, 0.f, 1.f, true},
      {"see-through", {0.2f, 0.4f, 0.6f, 0.9f}, {320.f, 180.f}, 0.f, 1.f, false},
      {"rounded corners", {0.2f, 0.4f, 0.6f, 1.f}, {320.f, 180.f}, 12.f, 1.f, false},
      {"partly filled", {0.2f, 0.4f, 0.6f, 1.f}, {320.f, 180.f}, 0.f, 0.5f, false},
      {"short of the edge", {0.2f, 0.4f, 0.6f, 1.f}, {318.f, 180.f}, 0.f, 1.f, false},
      {"an opaque picture", {1.f, 1.f, 1.f, 1.f}, {320.f, 180.f}, 0.f, 1.f, true, 255},
      {"a picture with a see-through pixel", {1.f, 1.f, 1.f, 1.f}, {320.f, 180.f}, 0.f, 1.f, false, 254},
  };
  addMesh("Box", meshes::box(Vec3(2.f)), Material::make("Red", {0.9f, 0.1f, 0.1f, 1.f}));
  // Lies beneath each cover, at the very pixel sampled for the cover's colour, so a cover that was
  // skipped would show up as yellow.
  Image& under = image({1.f, 1.f, 0.f, 1.f}, {40.f, 40.f});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image& cover = image(c.color, c.size);
    cover.cornerRadius = c.cornerRadius;
    if (c.pictureAlpha >= 0) {
      // Bytes 51, 102 and 153 are 0.2, 0.4 and 0.6 of 255, so the picture cases share the colour
      // check below. One texel of sixteen at alpha 254 is enough to make the picture count as
      // see-through.
      auto picture = std::make_shared<Texture>("Picture", 4, 4, Rgba8{51, 102, 153, 255});
      picture->setPixel(3, 3, {51, 102, 153, static_cast<std::uint8_t>(c.pictureAlpha)});
      cover.sprite = Sprite::fromTexture(picture);
    }
    // The full cases also use a horizontal fill, so an amount of 1 must count as covering the
    // whole image.
    cover.fillMethod = FillMethod::Horizontal;
    cover.setFillAmount(c.fill);
    Image& above = image({0.f, 1.f, 0.f, 1.f}, {20.f, 20.f}, {100.f, 0.f});
    const FrameImage frame = draw();
    // The box is the only mesh, so the count tells directly whether the 3D view was drawn.
    EXPECT_EQ(renderer->scene().meshesDrawn(), c.hides ? 0 : 1);
    EXPECT_TRUE(near(at(frame, 260, 90), {0.f, 1.f, 0.f}));  // what comes after the cover still shows
    if (c.hides) {
      EXPECT_TRUE(near(at(frame, 160, 90), {0.2f, 0.4f, 0.6f}));
    }
    // A hiding cover left active would keep the box undrawn in the following cases.
    cover.gameObject().setActive(false);
    above.gameObject().setActive(false);
  }
  under.gameObject().setActive(false);
  // With no cover left the box must be drawn again, so skipping the view may not outlast the image
  // that caused it.
  draw();
  EXPECT_EQ(renderer->scene().meshesDrawn(), 1);
}

TEST_F(UiDrawTest, TextDrawsInsideItsRect) {
  Text& label = createText("Label", canvas->transform(), "Spruce 42");
  label.fontSize = 40.f;
  // Centred, this rect spans x 40..280 and y 60..120, exactly the area scanned for ink; the rows
  // sampled afterwards all lie outside it.
  label.gameObject().getComponent<RectTransform>()->place(Vec2(0.5f), {240.f, 60.f});
  const FrameImage frame = draw();
  int inked = 0;
  for (int y = 60; y < 120; ++y)
    for (int x = 40; x < 280; ++x) inked += at(frame, x, y).brightness() > 1.f;
  EXPECT_GT(inked, 200);
  for (int y : {0, 30, 150, 179})
    for (int x = 0; x < 320; x += 7) ASSERT_TRUE(near(at(frame, x, y), kBackground)) << x << "," << y;
}

class MissingFontTest : public UiDrawTest {
 protected:
  // Changes only the font path and keeps the other settings at their defaults.
  RendererSettings rendererSettings() const override {
    RendererSettings s;
    s.fontPath = "/no/such/font.ttf";
    return s;
  }
};

TEST_F(MissingFontTest, WarnsNamingThePathAndDrawsNoText) {
  // Checked before any text exists, so the warning has to come from set-up and not from the first
  // label.
  EXPECT_TRUE(log->contains("font '/no/such/font.ttf' cannot be read (no such file); text is not drawn", LogLevel::Warning));
  createText("Label", canvas->transform(), "Spruce").fontSize = 40.f;
  const FrameImage frame = draw();
  for (int y = 70; y < 110; ++y)
    for (int x = 110; x < 210; ++x) ASSERT_TRUE(near(at(frame, x, y), kBackground)) << x << "," << y;
}

TEST_F(UiDrawTest, TheOverlayShowsItsStatsOnlyWhenVisible) {
  // Drawn before the overlay is switched on, which makes this frame the proof that it starts out
  // hidden.
  const FrameImage hidden = draw();
  renderer->overlay().setVisible(true);
  const FrameImage shown = draw();
  int changed = 0;
  // Scans the left half of the top 60 rows, 9600 pixels, of which more than 500 must differ from
  // the background.
  for (int y = 120; y < 180; ++y)
    for (int x = 0; x < 160; ++x) changed += !near(at(shown, x, y), kBackground);
  EXPECT_GT(changed, 500);
  for (int y = 120; y < 180; ++y)
    for (int x = 0; x < 160; ++x) ASSERT_TRUE(near(at(hidden, x, y), kBackground));
}

}  // namespace
}  // namespace spruce::test
