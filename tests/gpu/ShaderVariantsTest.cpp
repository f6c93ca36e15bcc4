#include <gtest/gtest.h>

#include "platform/gpu/ShaderVariants.h"
#include "gpu/RenderFixture.h"

namespace spruce::test {
namespace {

// A program whose BROKEN feature does not compile.
const char* const kVertex = R"(
void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
)";
const char* const kFragment = R"(
out vec4 fragColor;
void main() {
#ifdef RED
  fragColor = vec4(1.0, 0.0, 0.0, 1.0);
#else
  fragColor = vec4(1.0);
#endif
#ifdef BROKEN
  this does not compile;
#endif
}
)";

class ShaderVariantsTest : public RenderTest {};

TEST_F(ShaderVariantsTest, EachCombinationIsCompiledOnceAndABrokenOneIsReportedByName) {
  int setUps = 0;
  ShaderVariants variants("probe", kVertex, kFragment, {"RED", "BROKEN"}, [&](ShaderProgram&) { ++setUps; });
  EXPECT_TRUE(variants.ok()) << variants.error();
  EXPECT_EQ(setUps, 1);  // the plain variant, compiled up front

  ShaderProgram* red = variants.get(1);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(variants.get(1), red);
  EXPECT_NE(variants.get(0), red);
  EXPECT_EQ(setUps, 2);

  EXPECT_EQ(variants.get(2), nullptr);
  EXPECT_EQ(variants.get(2), nullptr);  // not retried, and not reported twice
  EXPECT_FALSE(variants.ok());
  EXPECT_NE(variants.error().find("probe+BROKEN"), std::string::npos) << variants.error();
  EXPECT_EQ(variants.error().find("probe+BROKEN"), variants.error().rfind("probe+BROKEN"));
  EXPECT_EQ(variants.get(1), red);  // the others still work
}

}  // namespace
}  // namespace spruce::test
