/*
 * Checks pixel storage with its change tracking, and sprites that map a rectangle of a texture to
 * texture coordinates and world size. Each change raises a version and grows a dirty rectangle,
 * which lasts until it is cleared. Writes through the raw pixel data are followed by a report of
 * the rectangle they touched.
 */
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace spruce::test {
namespace {

TEST(TextureTest, NewTextureIsFilledAndWhollyDirty) {
  Texture t(4, 3, {10, 20, 30, 40});
  EXPECT_EQ(t.pixels().size(), 12u);
  EXPECT_EQ(t.pixel(3, 2), (Rgba8{10, 20, 30, 40}));
  EXPECT_EQ(t.dirtyRect(), (PixelRect{0, 0, 4, 3}));
}

TEST(TextureTest, ChangesGrowTheDirtyRectangleAndBumpTheVersion) {
  Texture t(16, 16);
  t.clearDirty();
  EXPECT_TRUE(t.dirtyRect().empty());
  const auto v0 = t.version();

  t.setPixel(2, 3, {1, 2, 3, 4});
  EXPECT_EQ(t.pixel(2, 3), (Rgba8{1, 2, 3, 4}));
  EXPECT_EQ(t.pixels()[3 * 16 + 2], (Rgba8{1, 2, 3, 4})) << "rows run bottom up, row-major";
  EXPECT_EQ(t.dirtyRect(), (PixelRect{2, 3, 1, 1}));
  t.setPixel(7, 1, {});
  // The union of both pixels: x 2 to 7 is 6 wide and y 1 to 3 is 3 high.
  EXPECT_EQ(t.dirtyRect(), (PixelRect{2, 1, 6, 3}));
  EXPECT_EQ(t.version(), v0 + 2);

  t.clearDirty();
  // A stamp hanging over the corner is clipped to the image.
  t.data()[15 * 16 + 15] = {9, 9, 9, 9};
  t.markChanged({14, 14, 5, 5});
  EXPECT_EQ(t.dirtyRect(), (PixelRect{14, 14, 2, 2}));
  EXPECT_EQ(t.pixel(15, 15), (Rgba8{9, 9, 9, 9}));

  const auto before = t.version();
  // One rectangle lies wholly outside the image and the other has no width, so neither may count
  // as a change.
  t.markChanged({20, 20, 4, 4});
  t.markChanged({3, 3, 0, 5});
  EXPECT_EQ(t.version(), before) << "nothing inside the image changed";
  EXPECT_EQ(t.dirtyRect(), (PixelRect{14, 14, 2, 2}));

  t.fill({0, 0, 0, 0});
  EXPECT_EQ(t.dirtyRect(), t.bounds());
}

// Opacity and an empty mask are looked at again after every kind of change, bulk writes included.
TEST(TextureTest, OpaqueAndCoveringNothingFollowEveryChange) {
  // Red alone decides whether anything is covered, so green 100 and blue 50 count for nothing,
  // while a single pixel with red 1 is enough. Opaque needs alpha 255 everywhere; 254 in one pixel
  // breaks it.
  Texture t(8, 8, {0, 100, 50, 255});
  EXPECT_TRUE(t.opaque());
  EXPECT_TRUE(t.coversNothing());
  t.setPixel(5, 6, {0, 100, 50, 254});
  EXPECT_FALSE(t.opaque());
  EXPECT_TRUE(t.coversNothing());
  t.setPixel(5, 6, {1, 0, 0, 255});
  EXPECT_TRUE(t.opaque());
  EXPECT_FALSE(t.coversNothing());
  t.data()[0].a = 0;
  t.markChanged({0, 0, 1, 1});
  EXPECT_FALSE(t.opaque());
  EXPECT_FALSE(t.coversNothing());
  t.fill({0, 2, 3, 255});
  EXPECT_TRUE(t.opaque());
  EXPECT_TRUE(t.coversNothing());
  EXPECT_FALSE(Texture(2, 2, {255, 255, 255, 0}).opaque());
}

TEST(SpriteTest, TextureSpriteMapsItsRectangleToUvsAndWorldSize) {
  auto texture = std::make_shared<Texture>(200, 100);
  auto whole = Sprite::fromTexture(texture);
  EXPECT_EQ(whole->rect(), texture->bounds());
  EXPECT_EQ(whole->uvRect(), Vec4(0, 0, 1, 1));
  // At the default scale 200 by 100 pixels give 2 by 1, so 100 pixels make one unit.
  EXPECT_EQ(whole->size(), Vec2(2.f, 1.f));

  // The corners are 50/200, 25/100, 150/200 and 75/100. At 50 pixels per unit, 100 by 50 pixels
  // measure 2 by 1.
  auto part = Sprite::fromTexture(texture, {50, 25, 100, 50}, {0.f, 1.f}, 50.f);
  EXPECT_EQ(part->uvRect(), Vec4(0.25f, 0.25f, 0.75f, 0.75f));
  EXPECT_EQ(part->size(), Vec2(2.f, 1.f));
  EXPECT_EQ(part->pivot(), Vec2(0.f, 1.f));
}

TEST(SpriteTest, PlainSpriteIsAColourWithoutTexture) {
  auto s = Sprite::plain({1, 0, 0, 0.5f}, {3, 2});
  EXPECT_EQ(s->texture(), nullptr);
  EXPECT_EQ(s->color(), Vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(s->size(), Vec2(3, 2));
  EXPECT_EQ(s->uvRect(), Vec4(0, 0, 1, 1));
}

}  // namespace
}  // namespace spruce::test
