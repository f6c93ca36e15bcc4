// spruce-icons DIR NAME: writes the game's icon at every size a desktop looks for,
// as DIR/<N>x<N>/apps/<NAME>.png (the icon theme's layout). Run by the build.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/icon/AppIcon.h"
#include "platform/gpu/FrameImage.h"

namespace {

spruce::FrameImage toImage(const spruce::Texture& texture) {
  spruce::FrameImage image{texture.width(), texture.height(), {}};
  image.rgba.reserve(static_cast<std::size_t>(texture.width()) * texture.height() * 4);
  for (int y = texture.height() - 1; y >= 0; --y)  // image files start at the top
    for (int x = 0; x < texture.width(); ++x) {
      const spruce::Rgba8 p = texture.pixel(x, y);
      image.rgba.insert(image.rgba.end(), {p.r, p.g, p.b, p.a});
    }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: spruce-icons DIR NAME\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::string name = argv[2];
  for (int size : spruce::kAppIconSizes) {
    const std::string pixels = std::to_string(size);
    const auto dir = root / (pixels + "x" + pixels) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "spruce-icons: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
    std::string error;
    if (!spruce::writePng((dir / (name + ".png")).string(), toImage(*spruce::appIcon(size)), error)) {
      std::fprintf(stderr, "spruce-icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
