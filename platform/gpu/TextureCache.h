#pragma once
// GPU copies of textures. A texture is uploaded whole the first time it is
// drawn; after that only its dirty rectangle goes up (glTexSubImage2D), and
// the texture's dirty rectangle is cleared once the GPU has it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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
  // A paint layer's mask and look in one GL texture, so that a pixel reads
  // one texel for both: the look's colour, and its alpha times the mask's
  // coverage (its red). The look is taken at the mask's texels. As the mask
  // changes, its dirty rectangle alone is made again and sent.
  GLuint layer(const std::shared_ptr<Texture>& mask, const std::shared_ptr<Texture>& look);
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
  struct LayerEntry {
    std::weak_ptr<Texture> mask, look;
    std::uint64_t maskVersion = 0, lookVersion = 0;
    GLuint id = 0;
    std::vector<Rgba8> lookAtMask;  // the look at each mask texel
    std::vector<Rgba8> texels;      // what the GL texture holds
  };
  // Sends `area` of an image `rowLength` texels wide into the bound texture.
  void upload(const Rgba8* pixels, int rowLength, const PixelRect& area);
  // Makes the layer's texels over `area` from the mask and the look at it.
  static void compose(LayerEntry& e, const Texture& mask, const PixelRect& area);

  std::unordered_map<const Texture*, Entry> entries_;
  std::unordered_map<const Texture*, LayerEntry> layers_;  // by mask
  GLuint white_ = 0;
  std::uint64_t texelsUploaded_ = 0;
  PixelRect lastUpload_;
};

}  // namespace spruce
