/*
 * Keeps GL textures in step with CPU textures by comparing version numbers, sending pixels only
 * when they differ. get serves a texture as it is; layer first blends a mask and a look into
 * texels on the CPU, through compose, and sends those. Both look entries up by raw address and
 * check a weak pointer to see that the address still means the same texture. Entries do not keep
 * textures alive, so collect has to be called to free the GL textures of those that are gone.
 */
#include "platform/gpu/TextureCache.h"

#include <cmath>

namespace spruce {

namespace {
// Leaves the new texture bound, which upload relies on when it follows directly. Null pixels
// reserve the storage without filling it. The min filter must be set because GL's default expects
// mipmaps, and there are none; wrapping stays at GL's default, repeat.
GLuint newTexture(int width, int height, const void* pixels) {
  GLuint id = 0;
  gl::GenTextures(1, &id);
  gl::BindTexture(GL_TEXTURE_2D, id);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return id;
}
// Bilinear, wrapping round: the texel a repeating sampler would read at (u, v).
Rgba8 sampleRepeating(const Texture& t, float u, float v) {
  // Texel centres lie at half steps, hence the 0.5. In a texture 4 wide, u = 0.125 gives x = 0,
  // texel 0 alone; u = 0 gives x = -0.5, an even mix of texels 3 and 0.
  const float x = u * static_cast<float>(t.width()) - 0.5f, y = v * static_cast<float>(t.height()) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int px, int py) {
    // The remainder of a negative number is negative in C++, so the width is added and the
    // remainder taken again: for width 4, -1 becomes 3.
    return t.pixel(((px % t.width()) + t.width()) % t.width(), ((py % t.height()) + t.height()) % t.height());
  };
  const Rgba8 a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  const auto mix = [&](std::uint8_t pa, std::uint8_t pb, std::uint8_t pc, std::uint8_t pd) {
    const float low = pa + (pb - pa) * fx, high = pc + (pd - pc) * fx;
    return static_cast<std::uint8_t>(std::lround(low + (high - low) * fy));
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}
}  // namespace

TextureCache::TextureCache() {
  const Rgba8 white;
  white_ = newTexture(1, 1, &white);
}

// The GL context must still be current here.
TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_) gl::DeleteTextures(1, &e.id);
  for (auto& [key, e] : layers_) gl::DeleteTextures(1, &e.id);
  gl::DeleteTextures(1, &white_);
}

void TextureCache::upload(const Rgba8* pixels, int rowLength, const PixelRect& area) {
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The pixels pointer is the start of the whole image, not of the area; row length and skips make
  // GL find the area inside it.
  gl::PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  gl::PixelStorei(GL_UNPACK_SKIP_PIXELS, area.x);
  gl::PixelStorei(GL_UNPACK_SKIP_ROWS, area.y);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Unpack settings belong to the context, so left as they are they would skew the next upload
  // made elsewhere.
  gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gl::PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  gl::PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  texelsUploaded_ += static_cast<std::uint64_t>(area.width) * static_cast<std::uint64_t>(area.height);
  lastUpload_ = area;
}

GLuint TextureCache::get(const std::shared_ptr<Texture>& texture) {
  Entry& e = entries_[texture.get()];
  // A new texture can be allocated at a freed one's address. The weak pointer then no longer locks
  // to the texture asked for, and the old GL copy, perhaps of another size, is dropped.
  if (e.id && e.texture.lock() != texture) {
    gl::DeleteTextures(1, &e.id);
    e = Entry{};
  }
  if (!e.id) {
    e.texture = texture;
    e.id = newTexture(texture->width(), texture->height(), nullptr);
    upload(texture->pixels().data(), texture->width(), texture->bounds());
    e.version = texture->version();
    texture->clearDirty();
    return e.id;
  }
  if (e.version != texture->version()) {
    // Whoever else cleared the dirty rectangle left no record of what moved: send it all.
    const PixelRect area = texture->dirtyRect().empty() ? texture->bounds() : texture->dirtyRect();
    gl::BindTexture(GL_TEXTURE_2D, e.id);
    upload(texture->pixels().data(), texture->width(), area);
    e.version = texture->version();
    texture->clearDirty();
  }
  return e.id;
}

void TextureCache::compose(LayerEntry& e, const Texture& mask, const PixelRect& area) {
  const int width = mask.width();
  const Rgba8* coverage = mask.pixels().data();
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      Rgba8 texel = e.lookAtMask[i];
      // Adding 127 rounds the division to nearest: coverage 128 with alpha 255 gives 32767 / 255 =
      // 128, and full coverage leaves alpha as it was.
      texel.a = static_cast<std::uint8_t>((coverage[i].r * texel.a + 127) / 255);
      e.texels[i] = texel;
    }
}

GLuint TextureCache::layer(const std::shared_ptr<Texture>& mask, const std::shared_ptr<Texture>& look) {
  LayerEntry& e = layers_[mask.get()];
  // A mask has one entry, so asking for it with another look rebuilds the layer from nothing.
  // Alternating two looks on one mask would do that on every call.
  if (e.id && (e.mask.lock() != mask || e.look.lock() != look)) {
    gl::DeleteTextures(1, &e.id);
    e = LayerEntry{};
  }
  bool whole = !e.id;
  if (whole) {
    e.mask = mask;
    e.id = newTexture(mask->width(), mask->height(), nullptr);
  }
  if (whole || e.lookVersion != look->version()) {
    whole = true;
    // The look at each mask texel's centre, filtered and repeating as the GPU would sample it.
    const int width = mask->width(), height = mask->height();
    e.look = look;
    e.lookVersion = look->version();
    e.lookAtMask.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    e.texels.resize(e.lookAtMask.size());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        e.lookAtMask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            sampleRepeating(*look, (static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                            (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
  }
  if (whole || e.maskVersion != mask->version()) {
    // Whoever else cleared the dirty rectangle left no record of what moved: make it all.
    const PixelRect area = whole || mask->dirtyRect().empty() ? mask->bounds() : mask->dirtyRect();
    compose(e, *mask, area);
    gl::BindTexture(GL_TEXTURE_2D, e.id);
    upload(e.texels.data(), mask->width(), area);
    e.maskVersion = mask->version();
    mask->clearDirty();
  }
  return e.id;
}

void TextureCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.texture.expired()) {
      ++it;
      continue;
    }
    gl::DeleteTextures(1, &it->second.id);
    it = entries_.erase(it);
  }
  for (auto it = layers_.begin(); it != layers_.end();) {
    // A layer needs both its sources, so it goes as soon as either the mask or the look is gone.
    if (!it->second.mask.expired() && !it->second.look.expired()) {
      ++it;
      continue;
    }
    gl::DeleteTextures(1, &it->second.id);
    it = layers_.erase(it);
  }
}

}  // namespace spruce
