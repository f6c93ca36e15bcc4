#include <gtest/gtest.h>

#include "content/screens/Skin.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace spruce {
namespace {

TEST(Skin, EachBadgeColourIsDrawnOnceAndShared) {
  const auto first = skin::badge(skin::levelColor(3));
  EXPECT_EQ(skin::badge(skin::levelColor(3)), first);
  const auto other = skin::badge(skin::levelColor(4));
  ASSERT_NE(other, first);
  // Different colours, different pictures: the rim pixel of each badge carries its colour.
  const int mid = first->texture()->width() / 2;
  EXPECT_NE(first->texture()->pixel(mid, 2).r, other->texture()->pixel(mid, 2).r);
}

}  // namespace
}  // namespace spruce
