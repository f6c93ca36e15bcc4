/*
 * Turns UTF-8 text into textured triangles: bytes become codepoints, codepoints become lines, and
 * each visible glyph becomes a quad sampling the atlas of its pixel size. Measuring and laying out
 * share the first two steps, and both rasterise glyphs on the CPU as a side effect of asking for
 * their advances. Only layout sends those pixels to the GPU, so it needs a current GL context, as
 * does destroying a font that has textures. The private helpers dereference info_ unchecked, so
 * the public calls test ok() first.
 */
#include "platform/gpu/Font.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/core/ReadFile.h"

namespace spruce {

namespace {
// Atlas sides double from 256 through 512, 1024 and 2048, and stop growing here.
constexpr int kMaxAtlasSide = 4096;
constexpr int kReplacement = 0xFFFD;
}  // namespace

// Keeps the stb types out of the header. The three metrics are in unscaled font units, with
// descent normally negative because it lies below the baseline.
struct Font::Info {
  stbtt_fontinfo font;
  int ascent = 0, descent = 0, lineGap = 0;
};

// A malformed sequence yields one U+FFFD and skips a single byte, so valid text after it survives:
// the bytes C3 41 decode to U+FFFD and then 'A'. A sequence cut off by the end of the text is
// handled the same way.
std::vector<int> decodeUtf8(const std::string& text) {
  std::vector<int> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The shift leaves only the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For C3 A9 that gives 3, and (3 << 6) | 0x29 is 0xE9.
    int cp = length == 1 ? lead : lead & (0x7F >> length);
    bool good = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      good = good && (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(good ? cp : kReplacement);
    i += good ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

Font::Font(const std::string& path) {
  const FileText file = readRegularFile(path, kLargeFileLimit);
  if (!file.ok()) {
    logWarning("font '", path, "' cannot be read (", file.missing() ? "no such file" : file.error,
               "); text is not drawn");
    return;
  }
  // stb_truetype keeps a pointer into this buffer instead of copying it, so data_ must stay
  // unchanged for as long as info_ is used.
  data_.assign(file.text.begin(), file.text.end());
  auto info = std::make_unique<Info>();
  // The offset lookup refuses files that are no font at all before the parser reads into them.
  const int offset = data_.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info->font, data_.data(), offset)) {
    logWarning("font '", path, "' cannot be read; text is not drawn");
    return;
  }
  stbtt_GetFontVMetrics(&info->font, &info->ascent, &info->descent, &info->lineGap);
  // Set last, so that every early return above leaves info_ null and ok() false.
  info_ = std::move(info);
}

Font::~Font() {
  for (auto& [size, a] : atlases_)
    if (a.texture) gl::DeleteTextures(1, &a.texture);
}

// References handed out stay valid when other sizes are added, since std::map does not move its
// elements. The CPU pixels start zeroed, and the texture is not made until the first upload.
Font::Atlas& Font::atlas(int pixelSize) {
  auto found = atlases_.find(pixelSize);
  if (found != atlases_.end()) return found->second;
  Atlas& a = atlases_[pixelSize];
  a.pixelSize = pixelSize;
  a.scale = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize));
  a.pixels.assign(static_cast<std::size_t>(a.width * a.height), 0);
  return a;
}

void Font::place(Atlas& a, Glyph& g, int width, int height) {
  // Shelf packing: glyphs fill a row left to right; a new row starts above the tallest one so far.
  while (true) {
    if (a.penX + width + 1 > a.width) {
      a.penX = 1;
      a.penY += a.shelf + 1;
      a.shelf = 0;
    }
    if (a.penY + height + 1 <= a.height) break;
    // At the size limit the glyph's box is emptied. It is still cached with its advance, so the
    // text keeps its spacing and the warning is not repeated for that character.
    if (a.width >= kMaxAtlasSide) {
      logWarning("the glyph atlas for size ", a.pixelSize, " is full; some characters are not drawn");
      g.x1 = g.x0;  // nothing to draw
      return;
    }
    // Doubling keeps every placed glyph where it is, so only the UVs change.
    std::vector<unsigned char> bigger(static_cast<std::size_t>(a.width * 2 * a.height * 2), 0);
    // Rows are copied one by one because the stride doubles: with a side of 256, texel (x, y)
    // moves from y * 256 + x to y * 512 + x.
    for (int y = 0; y < a.height; ++y)
      std::copy_n(&a.pixels[static_cast<std::size_t>(y * a.width)], a.width,
                  &bigger[static_cast<std::size_t>(y * a.width * 2)]);
    a.pixels = std::move(bigger);
    a.width *= 2;
    a.height *= 2;
    a.penX = 1;
    a.resized = true;
  }
  g.atlasX = a.penX;
  g.atlasY = a.penY;
  // The extra texel leaves a gap after the glyph, which keeps linear filtering from blending in
  // its neighbour.
  a.penX += width + 1;
  a.shelf = std::max(a.shelf, height);
}

// Blank characters such as the space have an empty box and are cached for their advance alone. The
// returned reference survives later insertions, because unordered_map keeps its elements in place
// when it rehashes.
const Font::Glyph& Font::glyph(Atlas& a, int codepoint) {
  if (auto found = a.glyphs.find(codepoint); found != a.glyphs.end()) return found->second;
  Glyph g;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_->font, codepoint, &advance, &bearing);
  g.advance = static_cast<float>(advance) * a.scale;
  stbtt_GetCodepointBitmapBox(&info_->font, codepoint, a.scale, a.scale, &g.x0, &g.y0, &g.x1, &g.y1);
  const int width = g.x1 - g.x0, height = g.y1 - g.y0;
  if (width > 0 && height > 0) {
    place(a, g, width, height);
    if (g.x1 > g.x0) {
      // The pixel address is taken only after placing, which may have replaced the pixel buffer
      // with a larger one.
      stbtt_MakeCodepointBitmap(&info_->font, &a.pixels[static_cast<std::size_t>(g.atlasY * a.width + g.atlasX)],
                                width, height, a.width, a.scale, a.scale, codepoint);
      a.dirty = true;
      ++rasterised_;
    }
  }
  return a.glyphs.emplace(codepoint, g).first->second;
}

// Does nothing unless a glyph was added since the last upload. Growth needs new texture storage,
// while otherwise the existing storage is overwritten whole. The texture name is the same either
// way.
void Font::upload(Atlas& a) {
  if (!a.dirty) return;
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!a.texture) gl::GenTextures(1, &a.texture);
  gl::BindTexture(GL_TEXTURE_2D, a.texture);
  if (a.resized) {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width, a.height, 0, GL_RED, GL_UNSIGNED_BYTE, a.pixels.data());
  } else {
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, a.width, a.height, GL_RED, GL_UNSIGNED_BYTE, a.pixels.data());
  }
  a.dirty = false;
  a.resized = false;
}

float Font::kern(const Atlas& a, int first, int second) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, first, second)) * a.scale;
}

float Font::lineHeight(const Atlas& a) const {
  // Subtracting the negative descent adds it: 800, -200 and a gap of 100 make 1100 font units.
  return static_cast<float>(info_->ascent - info_->descent + info_->lineGap) * a.scale;
}

// Lines are half-open codepoint ranges that leave out the newline or space they broke at. With
// advances of 10, no kerning and a limit of 45, "ab cd" overflows at 'd' and splits into [0, 2)
// and [3, 5), each 20 wide. A word with no space before it on its line is left to overflow, and a
// limit of 0 turns wrapping off.
std::vector<Font::Line> Font::breakLines(Atlas& a, const std::vector<int>& text, float maxWidth) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  float width = 0.f;
  std::size_t lastSpace = std::string::npos;  // the last break opportunity on this line
  float widthAtSpace = 0.f;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // Running one step past the end closes the last line here, so empty text gives one empty line
    // and a trailing newline adds another.
    if (i == text.size() || text[i] == '\n') {
      lines.push_back({begin, i, width});
      begin = i + 1;
      width = 0.f;
      lastSpace = std::string::npos;
      continue;
    }
    const float step = glyph(a, text[i]).advance + (i > begin ? kern(a, text[i - 1], text[i]) : 0.f);
    if (text[i] == ' ') {
      lastSpace = i;
      widthAtSpace = width;
    } else if (maxWidth > 0.f && width + step > maxWidth && lastSpace != std::string::npos) {
      lines.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      lastSpace = std::string::npos;
      width = 0.f;
      // The carried-over word is measured afresh, since its first glyph no longer has a kerning
      // partner on its left.
      for (std::size_t k = begin; k < i; ++k)
        width += glyph(a, text[k]).advance + (k > begin ? kern(a, text[k - 1], text[k]) : 0.f);
      width += glyph(a, text[i]).advance + (i > begin ? kern(a, text[i - 1], text[i]) : 0.f);
      continue;
    }
    width += step;
  }
  return lines;
}

Vec2 Font::measure(const std::string& utf8, float pixelSize) {
  if (!ok()) return Vec2(0.f);
  // Sizes are rounded to whole pixels and kept at 1 or more, so 35.6 and 36 share an atlas and 0.2
  // uses size 1.
  Atlas& a = atlas(std::max(1, static_cast<int>(std::lround(pixelSize))));
  const auto lines = breakLines(a, decodeUtf8(utf8), 0.f);
  float widest = 0.f;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  return {widest, lineHeight(a) * static_cast<float>(lines.size())};
}

GLuint Font::layout(const std::string& utf8, const Rect& rect, const TextStyle& style, std::vector<GlyphVertex>& out) {
  if (!ok() || utf8.empty()) return 0;
  Atlas& a = atlas(std::max(1, static_cast<int>(std::lround(style.pixelSize))));
  const std::vector<int> text = decodeUtf8(utf8);
  // Breaking the lines also rasterises every character drawn below, so the atlas has reached its
  // final size before any UV is divided by it.
  const std::vector<Line> lines = breakLines(a, text, style.wrap ? rect.size.x : 0.f);
  const float ascent = static_cast<float>(info_->ascent) * a.scale;
  const float height = lineHeight(a) * static_cast<float>(lines.size());
  float top = rect.max().y;
  if (style.vertical == VerticalAlign::Middle) top = rect.center().y + height * 0.5f;
  if (style.vertical == VerticalAlign::Bottom) top = rect.min.y + height;
  // Baselines and glyph origins are put on whole pixels so that atlas texels line up with screen
  // pixels.
  float baseline = std::round(top - ascent);
  for (const Line& line : lines) {
    float pen = rect.min.x;
    if (style.horizontal == HorizontalAlign::Center) pen = rect.center().x - line.width * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) pen = rect.max().x - line.width;
    pen = std::round(pen);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += kern(a, text[i - 1], text[i]);
      const Glyph& g = glyph(a, text[i]);
      if (g.x1 > g.x0) {
        const float x0 = std::round(pen) + static_cast<float>(g.x0), x1 = x0 + static_cast<float>(g.x1 - g.x0);
        // The glyph box has y down and the screen has y up, so the box's y1 becomes the quad's
        // lower edge.
        const float y0 = baseline - static_cast<float>(g.y1), y1 = baseline - static_cast<float>(g.y0);
        const float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
        // Atlas rows run top to bottom of each glyph, so the glyph's top takes the lower v.
        const Vec2 uvTop{static_cast<float>(g.atlasX) / w, static_cast<float>(g.atlasY) / h};
        const Vec2 uvBottom{static_cast<float>(g.atlasX + g.x1 - g.x0) / w,
                            static_cast<float>(g.atlasY + g.y1 - g.y0) / h};
        const GlyphVertex bl{{x0, y0}, {uvTop.x, uvBottom.y}}, br{{x1, y0}, {uvBottom.x, uvBottom.y}};
        const GlyphVertex tl{{x0, y1}, {uvTop.x, uvTop.y}}, tr{{x1, y1}, {uvBottom.x, uvTop.y}};
        out.insert(out.end(), {bl, br, tr, bl, tr, tl});
      }
      pen += g.advance;
    }
    baseline -= std::round(lineHeight(a));
  }
  upload(a);
  return a.texture;
}

}  // namespace spruce
