/*
 * Runs isOpenableUrl over a table of links and compares each answer with the expected one. Web and
 * store schemes pass in any letter case; other schemes, relative paths, empty hosts, leading
 * spaces and control characters do not.
 */
#include "platform/services/AppServices.h"

#include <gtest/gtest.h>

namespace spruce {
namespace {

struct UrlCase {
  // A std::string, not a char pointer, so that a case can contain a zero byte: 20 characters of
  // url, the zero and "hidden" make the 27 passed as its length.
  std::string url;
  bool openable;
};

TEST(UrlFilterTest, OnlyWebAndStoreLinksAreOpenable) {
  const UrlCase cases[] = {
      {"http://spruce.test/", true},
      {"https://spruce.test/help?page=2#top", true},
      {"market://details?id=test.spruce", true},
      {"HTTPS://SPRUCE.TEST/", true},
      {"https://x.test/a?b=1&c=$(id);rm -rf ~", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"xdg-open; rm -rf ~", false},
      {"ftp://spruce.test/file", false},
      {"/help/index.html", false},
      {"help/index.html", false},
      {"spruce.test", false},
      {"https:spruce.test", false},
      {"https://", false},
      {" https://spruce.test/", false},
      {"httpsx://spruce.test/", false},
      {"market:details", false},
      {"https://spruce.test/\nsecond line", false},
      {std::string("https://spruce.test/\0hidden", 27), false},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
}

}  // namespace
}  // namespace spruce
