/*
 * Builds an opaque 256x256 texture whose red equals x and green equals y, so the two together
 * differ at every texel.
 */
#include "platform/gpu/TrivialFrame.h"

#include <cstdint>

namespace spruce {

std::shared_ptr<Texture> trivialFrameImage() {
  constexpr int kSize = 256;
  auto texture = std::make_shared<Texture>("Backdrop", kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      texture->setPixel(x, y, Rgba8{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255});
  return texture;
}

}  // namespace spruce
