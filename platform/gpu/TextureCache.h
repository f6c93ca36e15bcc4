#pragma once
// GPU copies of textures. A texture is uploaded whole the first time it is
// drawn; after that only its dirty rectangle goes up (glTexSubImage2D), and
// the texture's dirty rectangle is cleared once the GPU has it.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"
#include "platform/gpu/GlApi.h"

namespace spruce {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture holding `texture`'s current pixels.
  GLuint get(const std::shared_ptr<Texture>& texture);
  // A 1x1 white texture for things drawn without one.
  GLuint white() const { return white_; }
  void collect();

  // Texels sent to the GPU since start, and the last area sent, for tests.
  std::uint64_t texelsUploaded() const { return texelsUploaded_; }
  const PixelRect& lastUpload() const { return lastUpload_; }

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;
    std::uint64_t version = 0;
    GLuint id = 0;
  };
  void upload(Texture& texture, const PixelRect& area);

  std::unordered_map<const Texture*, Entry> entries_;
  GLuint white_ = 0;
  std::uint64_t texelsUploaded_ = 0;
  PixelRect lastUpload_;
};

}  // namespace spruce
