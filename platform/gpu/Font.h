#pragma once
// A TrueType font drawn from glyph atlases, one per pixel size. A glyph is
// rasterised the first time a size needs it and stays in that size's atlas;
// the atlas grows (doubling) when it fills up.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/gpu/GlApi.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace spruce {

struct GlyphVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;
};

struct TextStyle {
  float pixelSize = 36.f;
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = true;  // break lines at spaces to fit the rect's width
};

class Font {
 public:
  // Reads the file; when it cannot be read or is no font, ok() is false and
  // a warning naming the path is logged.
  explicit Font(const std::string& path);
  // Why the file at `path` cannot serve as a font ("no such file", "not a
  // TrueType font", ...); empty when it can.
  static std::string problemWith(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool ok() const { return info_ != nullptr; }

  // Appends two triangles per visible glyph of `utf8`, laid out in `rect`, and
  // returns the atlas texture they sample (its red channel is the coverage).
  GLuint layout(const std::string& utf8, const Rect& rect, const TextStyle& style, std::vector<GlyphVertex>& out);
  // Width of the widest line and the height of all lines, without wrapping.
  Vec2 measure(const std::string& utf8, float pixelSize);

  // Atlases made so far (one per size used), and glyphs rasterised in total.
  std::size_t atlasCount() const { return atlases_.size(); }
  std::size_t glyphsRasterised() const { return rasterised_; }

 private:
  struct Glyph {
    float advance = 0.f;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bitmap box about the pen, y down
    int atlasX = 0, atlasY = 0;
  };
  struct Atlas {
    int pixelSize = 0;
    float scale = 0.f;
    int width = 256, height = 256;
    std::vector<unsigned char> pixels;
    int penX = 1, penY = 1, shelf = 0;
    std::unordered_map<int, Glyph> glyphs;
    GLuint texture = 0;
    bool dirty = true;
    bool resized = true;
  };
  struct Line {
    std::size_t begin, end;  // codepoint range
    float width;
  };

  Atlas& atlas(int pixelSize);
  const Glyph& glyph(Atlas& atlas, int codepoint);
  void place(Atlas& atlas, Glyph& glyph, int width, int height);
  void upload(Atlas& atlas);
  float kern(const Atlas& atlas, int a, int b) const;
  std::vector<Line> breakLines(Atlas& atlas, const std::vector<int>& text, float maxWidth);
  float lineHeight(const Atlas& atlas) const;

  std::vector<unsigned char> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::map<int, Atlas> atlases_;
  std::size_t rasterised_ = 0;
};

// The codepoints of UTF-8 text; malformed bytes read as U+FFFD.
std::vector<int> decodeUtf8(const std::string& text);

}  // namespace spruce
