#pragma once
// A rendered frame read back from the GPU, and PNG files of it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace spruce {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top first, as image files store them

  // The pixel at screen coordinates: origin bottom-left, y up.
  Rgba8 pixel(int x, int y) const;
};

// Writes the image as a PNG; false, with the reason in `error`, on failure.
bool writePng(const std::string& path, const FrameImage& image, std::string& error);

}  // namespace spruce
