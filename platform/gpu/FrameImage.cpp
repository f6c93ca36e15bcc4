/*
 * Finds pixels by bottom-left screen coordinates in rows stored top first, and saves frames as
 * PNG.
 */
#include "platform/gpu/FrameImage.h"

#include <cassert>
#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace spruce {

Rgba8 FrameImage::pixel(int x, int y) const {
  assert(x >= 0 && x < width && y >= 0 && y < height);
  // In a 4 by 3 image, pixel (1, 0) lies in stored row 2, at byte (2 * 4 + 1) * 4 = 36.
  const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool writePng(const std::string& path, const FrameImage& image, std::string& error) {
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) return true;
  error = "cannot write '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
  return false;
}

}  // namespace spruce
