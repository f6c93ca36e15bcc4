#include "platform/services/UuidGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/services/UuidFormat.h"

namespace spruce {
namespace {

std::vector<std::string> draw(UuidGenerator& generator, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(generator.next());
  return out;
}

TEST(UuidGeneratorTest, DrawsAreWellFormedVersion4AndDistinct) {
  UuidGenerator generator(std::nullopt);
  std::vector<std::string> uuids = draw(generator, 5000);
  for (const std::string& uuid : uuids) ASSERT_TRUE(test::isVersion4Uuid(uuid)) << uuid;
  EXPECT_EQ(std::set<std::string>(uuids.begin(), uuids.end()).size(), uuids.size());

  // Every digit but the version must vary, and the variant digit must take all four
  // values; a stuck digit means bits lost in the packing.
  for (size_t at = 0; at < 36; ++at) {
    if (at == 8 || at == 13 || at == 18 || at == 23 || at == 14) continue;
    std::set<char> seen;
    for (const std::string& uuid : uuids) seen.insert(uuid[at]);
    EXPECT_EQ(seen.size(), at == 19 ? 4u : 16u) << "digit " << at;
  }
}

TEST(UuidGeneratorTest, SameSeedSameSequence) {
  UuidGenerator a(42), b(42), other(43);
  std::vector<std::string> first = draw(a, 50);
  EXPECT_EQ(first, draw(b, 50));
  EXPECT_NE(first, draw(other, 50));
}

TEST(UuidGeneratorTest, UnseededGeneratorsDiffer) {
  UuidGenerator a(std::nullopt), b(std::nullopt);
  EXPECT_NE(draw(a, 4), draw(b, 4));
}

}  // namespace
}  // namespace spruce
