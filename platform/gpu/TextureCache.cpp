#include "platform/gpu/TextureCache.h"

namespace spruce {

namespace {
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
}  // namespace

TextureCache::TextureCache() {
  const Rgba8 white;
  white_ = newTexture(1, 1, &white);
}

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_) gl::DeleteTextures(1, &e.id);
  gl::DeleteTextures(1, &white_);
}

void TextureCache::upload(Texture& texture, const PixelRect& area) {
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::PixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
  gl::PixelStorei(GL_UNPACK_SKIP_PIXELS, area.x);
  gl::PixelStorei(GL_UNPACK_SKIP_ROWS, area.y);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.pixels().data());
  gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gl::PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  gl::PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  texelsUploaded_ += static_cast<std::uint64_t>(area.width) * static_cast<std::uint64_t>(area.height);
  lastUpload_ = area;
}

GLuint TextureCache::get(const std::shared_ptr<Texture>& texture) {
  Entry& e = entries_[texture.get()];
  if (e.id && e.texture.lock() != texture) {
    gl::DeleteTextures(1, &e.id);
    e = Entry{};
  }
  if (!e.id) {
    e.texture = texture;
    e.id = newTexture(texture->width(), texture->height(), nullptr);
    upload(*texture, texture->bounds());
    e.version = texture->version();
    texture->clearDirty();
    return e.id;
  }
  if (e.version != texture->version()) {
    // Whoever else cleared the dirty rectangle left no record of what moved: send it all.
    const PixelRect area = texture->dirtyRect().empty() ? texture->bounds() : texture->dirtyRect();
    gl::BindTexture(GL_TEXTURE_2D, e.id);
    upload(*texture, area);
    e.version = texture->version();
    texture->clearDirty();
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
}

}  // namespace spruce
