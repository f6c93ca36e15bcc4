#include <gtest/gtest.h>

#include "content/icon/AppIcon.h"
#include "platform/math/Math.h"

namespace spruce::test {
namespace {

// Where the icon shows what, in icon units: (0, 0) bottom-left.
const Vec2 kSponge{0.46f, 0.42f};
const Vec2 kTileBelowRight{0.85f, 0.15f};

Rgba8 at(const Texture& icon, Vec2 p) {
  return icon.pixel(static_cast<int>(p.x * static_cast<float>(icon.width())),
                    static_cast<int>(p.y * static_cast<float>(icon.height())));
}

bool yellow(Rgba8 c) { return c.a == 255 && c.r > 200 && c.g > 120 && c.b < 120; }

double yellowShare(const Texture& icon) {
  long count = 0;
  for (const Rgba8& p : icon.pixels()) count += yellow(p);
  return static_cast<double>(count) / static_cast<double>(icon.pixels().size());
}

class AppIconTest : public ::testing::TestWithParam<int> {};

TEST_P(AppIconTest, ASpongeOnARoundedTileThatLooksTheSameAtEverySize) {
  const int size = GetParam();
  const auto icon = appIcon(size);
  ASSERT_EQ(icon->width(), size);
  ASSERT_EQ(icon->height(), size);
  // The rounded corners are cut away, the tile's edges are not.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{size - 1, 0}, std::pair{0, size - 1}, std::pair{size - 1, size - 1}})
    EXPECT_EQ(icon->pixel(x, y).a, 0) << x << "," << y;
  EXPECT_EQ(at(*icon, {0.5f, 0.08f}).a, 255);
  EXPECT_EQ(at(*icon, {0.08f, 0.5f}).a, 255);
  EXPECT_TRUE(yellow(at(*icon, kSponge)));
  const Rgba8 tile = at(*icon, kTileBelowRight);
  EXPECT_GT(tile.b, tile.r + 40);
  // The same drawing at any size: the sponge covers the same share of it.
  static const double reference = yellowShare(*appIcon(256));
  EXPECT_NEAR(yellowShare(*icon), reference, 0.03) << "at " << size << " pixels";
  EXPECT_GT(reference, 0.1);
}

// The small sizes, where scaling slips would show; 512 is drawn the same way and costs seconds.
INSTANTIATE_TEST_SUITE_P(Sizes, AppIconTest, ::testing::Values(16, 22, 32, 64, 128));

TEST(AppIconEdgesTest, EdgesAreSmoothedNotJagged) {
  const auto icon = appIcon(64);
  int between = 0;
  for (const Rgba8& p : icon->pixels()) between += p.a > 0 && p.a < 255;
  EXPECT_GT(between, 64);  // the tile's outline at least, a pixel wide
}

}  // namespace
}  // namespace spruce::test
