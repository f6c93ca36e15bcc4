/*
 * Checks text from bytes to screen positions: UTF-8 decoding, glyph atlases, and the alignment and
 * wrapping of laid out lines, plus the lines of the debug overlay. The font tests share a fixture
 * that opens a hidden window, loads one font and judges a layout by the bounding box of its
 * vertices. Decoding is tested with no fixture, and the overlay runs on an engine without a
 * renderer. The overlay's hooks are global state, so its fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gpu/Font.h"
#include "platform/gpu/Overlay.h"
#include "platform/gpu/OverlayHooks.h"
#include "gpu/RenderFixture.h"

namespace spruce {
namespace {

// The font must be installed at this path; otherwise SetUp() fails for each test built on
// FontTest.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Box {
  // Starts inside out, so the first vertex sets all four sides. With no vertices it stays so, and
  // its width comes out negative.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Box boxOf(const std::vector<GlyphVertex>& vertices) {
  Box b;
  for (const GlyphVertex& v : vertices) {
    b.minX = std::min(b.minX, v.position.x);
    b.maxX = std::max(b.maxX, v.position.x);
    b.minY = std::min(b.minY, v.position.y);
    b.maxY = std::max(b.maxY, v.position.y);
  }
  return b;
}

// Atlases live in GPU textures: a hidden window provides the context.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::keepDriverLoaded();
    std::string error;
    GlWindowSettings settings;
    settings.hidden = true;
    window = GlWindow::open(settings, error);
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use
    // `window` and `font` unchecked.
    ASSERT_TRUE(window) << error;
    font = std::make_unique<Font>(kFont);
    ASSERT_TRUE(font->ok());
  }
  void TearDown() override {
    // The font goes first: its atlas textures need the window's context to be released.
    font.reset();
    window.reset();
  }
  std::vector<GlyphVertex> layout(const std::string& text, const Rect& rect, TextStyle style = {}) {
    // Each call fills a fresh vector, so vertex counts concern one text only, while the font keeps
    // its atlases from call to call.
    std::vector<GlyphVertex> out;
    font->layout(text, rect, style, out);
    return out;
  }

  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Font> font;
};

TEST_F(FontTest, GlyphsAreRasterisedOncePerSize) {
  const Rect rect{{0.f, 0.f}, {400.f, 100.f}};
  layout("Clean the plate", rect);
  const auto glyphs = font->glyphsRasterised();
  EXPECT_EQ(font->atlasCount(), 1u);
  layout("Clean the plate", rect);
  // The same letters in another order, capital C included, so no glyph is new.
  layout("plate the Clean", rect);
  EXPECT_EQ(font->glyphsRasterised(), glyphs);
  TextStyle bigger;
  bigger.pixelSize = 60.f;
  layout("Clean", rect, bigger);
  EXPECT_EQ(font->atlasCount(), 2u);
  EXPECT_GT(font->glyphsRasterised(), glyphs);
}

TEST_F(FontTest, SpacesDrawNothing) {
  const Rect rect{{0.f, 0.f}, {400.f, 100.f}};
  EXPECT_EQ(layout("a b", rect).size(), 12u);  // two glyphs, two triangles each
  EXPECT_TRUE(layout("   ", rect).empty());
}

struct AlignCase {
  HorizontalAlign horizontal;
  VerticalAlign vertical;
};

class FontAlignTest : public FontTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(FontAlignTest, TextSitsWhereItsAlignmentSays) {
  // From (100, 50) to (400, 250), centred on (250, 150); the offset from zero shows up a layout
  // that ignores the rectangle's origin.
  const Rect rect{{100.f, 50.f}, {300.f, 200.f}};
  TextStyle style;
  style.pixelSize = 30.f;
  style.horizontal = GetParam().horizontal;
  style.vertical = GetParam().vertical;
  const Box b = boxOf(layout("Hello", rect, style));
  const float slack = 4.f;  // side bearings and pixel snapping
  switch (style.horizontal) {
    case HorizontalAlign::Left: EXPECT_NEAR(b.minX, rect.min.x, slack); break;
    case HorizontalAlign::Right: EXPECT_NEAR(b.maxX, rect.max().x, slack); break;
    case HorizontalAlign::Center: EXPECT_NEAR((b.minX + b.maxX) * 0.5f, rect.center().x, slack); break;
  }
  switch (style.vertical) {
    // y grows upwards, so the top is the largest y. The vertical tolerances are wider because the
    // box encloses the glyphs, not the whole line: "Hello" has no descender to reach the line's
    // bottom.
    case VerticalAlign::Top: EXPECT_NEAR(b.maxY, rect.max().y, 10.f); break;
    case VerticalAlign::Bottom: EXPECT_NEAR(b.minY, rect.min.y, 10.f); break;
    case VerticalAlign::Middle: EXPECT_NEAR((b.minY + b.maxY) * 0.5f, rect.center().y, 6.f); break;
  }
  EXPECT_GE(b.minX, rect.min.x - slack);
  EXPECT_LE(b.maxX, rect.max().x + slack);
}

INSTANTIATE_TEST_SUITE_P(Alignments, FontAlignTest,
                         ::testing::Values(AlignCase{HorizontalAlign::Left, VerticalAlign::Top},
                                           AlignCase{HorizontalAlign::Center, VerticalAlign::Middle},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom},
                                           AlignCase{HorizontalAlign::Left, VerticalAlign::Bottom},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Top}));

TEST_F(FontTest, LongTextWrapsAtSpacesToFitTheWidth) {
  const std::string text = "tap drag scrub spray and peel";
  TextStyle style;
  style.pixelSize = 24.f;
  // Makes sure the text is too wide for one line, or the wrapping checks below would prove
  // nothing.
  ASSERT_GT(font->measure(text, 24.f).x, 150.f);
  const Rect narrow{{0.f, 0.f}, {150.f, 300.f}};
  const Box wrapped = boxOf(layout(text, narrow, style));
  EXPECT_LE(wrapped.maxX - wrapped.minX, 150.f);
  // Taller than two line heights means that at least three lines were laid out.
  EXPECT_GT(wrapped.maxY - wrapped.minY, 2.f * font->measure("t", 24.f).y);
  style.wrap = false;
  const Box single = boxOf(layout(text, narrow, style));
  EXPECT_LT(single.maxY - single.minY, font->measure("t", 24.f).y);
}

TEST_F(FontTest, NewlinesStartNewLines) {
  const Rect rect{{0.f, 0.f}, {400.f, 400.f}};
  EXPECT_NEAR(font->measure("a\nb\nc", 20.f).y, 3.f * font->measure("a", 20.f).y, 0.01f);
  // Two lines of ink span one line step plus the height of an I, hence more than one line height.
  // The 36 below has to be the default TextStyle's size, which this layout uses.
  const Box b = boxOf(layout("I\nI", rect));
  EXPECT_GT(b.maxY - b.minY, font->measure("I", 36.f).y);
}

TEST_F(FontTest, TheAtlasGrowsToHoldLargeGlyphsAndKeepsUvsInside) {
  std::string all;
  // The 94 printable ASCII characters without the space, which draws nothing and would upset the
  // count of 6 vertices per character (564 in all).
  for (char c = '!'; c <= '~'; ++c) all += c;
  TextStyle style;
  style.pixelSize = 120.f;
  style.wrap = false;
  const auto vertices = layout(all, {{0.f, 0.f}, {100.f, 100.f}}, style);
  EXPECT_EQ(vertices.size(), all.size() * 6);
  // A glyph placed in a part the atlas gained by growing, but divided by the old size, would get a
  // coordinate above 1.
  for (const GlyphVertex& v : vertices) {
    ASSERT_GE(v.uv.x, 0.f);
    ASSERT_LE(v.uv.x, 1.f);
    ASSERT_GE(v.uv.y, 0.f);
    ASSERT_LE(v.uv.y, 1.f);
  }
}

TEST_F(FontTest, AFileThatIsNoFontIsRefused) {
  auto log = std::make_shared<MemoryLogSink>();
  // The sink is attached only while a font is constructed, as that is when the warning is logged.
  Log::addSink(log);
  Font notAFont("/etc/hostname");
  Log::removeSink(log);
  EXPECT_FALSE(notAFont.ok());
  EXPECT_TRUE(log->contains("font '/etc/hostname' cannot be read; text is not drawn", LogLevel::Warning));
  Log::addSink(log);
  Font folder("/etc");
  Log::removeSink(log);
  EXPECT_FALSE(folder.ok());
  EXPECT_TRUE(log->contains("font '/etc' cannot be read (is a directory); text is not drawn", LogLevel::Warning));
  std::vector<GlyphVertex> out;
  // A refused font can still be asked for a layout: it returns 0 and adds no vertices.
  EXPECT_EQ(notAFont.layout("text", {{0.f, 0.f}, {100.f, 100.f}}, {}, out), 0u);
  EXPECT_TRUE(out.empty());
}

struct Utf8Case {
  std::string text;
  std::vector<int> codepoints;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) { EXPECT_EQ(decodeUtf8(GetParam().text), GetParam().codepoints); }

// Each byte that cannot be decoded gives one U+FFFD: the cut-off E2 82 gives two, and after a lone
// C3 the A survives. Two literals are split because a hex escape takes in every hex digit that
// follows, so "\xFFb" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test,
                         ::testing::Values(Utf8Case{"Ab", {'A', 'b'}}, Utf8Case{"\xC3\xA9", {0xE9}},
                                           Utf8Case{"\xE2\x82\xAC!", {0x20AC, '!'}},
                                           Utf8Case{"\xF0\x9F\x98\x80", {0x1F600}},
                                           Utf8Case{"a\xFF" "b", {'a', 0xFFFD, 'b'}},
                                           Utf8Case{"\xE2\x82", {0xFFFD, 0xFFFD}},
                                           Utf8Case{"\xC3" "A", {0xFFFD, 'A'}}));

class OverlayTest : public test::EngineTest {
 protected:
  // The hooks are static and would otherwise carry over into the next test, which may expect the
  // "-" shown for an unset hook.
  ~OverlayTest() override {
    OverlayHooks::level = nullptr;
    OverlayHooks::inputBlocked = nullptr;
  }
};

TEST_F(OverlayTest, ShowsFrameRateSceneAndTheGamesHooks) {
  Overlay overlay;
  for (int i = 0; i < 90; ++i) overlay.noteFrame(1.0 / 50.0);
  engine.time().timeScale = 0.f;
  auto lines = overlay.lines(engine);
  // Fatal, because the lines are indexed up to 4 below.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "50 fps  20.0 ms");
  EXPECT_EQ(lines[1], "scene: " + engine.scenes().activeScene().name());
  EXPECT_EQ(lines[2], "level: -");
  EXPECT_EQ(lines[3], "time scale: 0.00");
  EXPECT_EQ(lines[4], "input blocked: -");

  OverlayHooks::level = [] { return std::string("7"); };
  OverlayHooks::inputBlocked = [] { return true; };
  lines = overlay.lines(engine);
  EXPECT_EQ(lines[2], "level: 7");
  EXPECT_EQ(lines[4], "input blocked: yes");
}

TEST_F(OverlayTest, FrameRateFollowsTheRecentFrames) {
  Overlay overlay;
  for (int i = 0; i < 200; ++i) overlay.noteFrame(1.0 / 20.0);
  // The 200 fast frames must push out all the slow ones. An average over all 400 would be 12 s /
  // 400 = 30 ms, about 33 fps.
  for (int i = 0; i < 200; ++i) overlay.noteFrame(1.0 / 100.0);
  EXPECT_EQ(overlay.lines(engine)[0], "100 fps  10.0 ms");
}

}  // namespace
}  // namespace spruce
