#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelRoster.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace spruce::test {
namespace {

// The objects under a root, depth first, each with how many components it has.
std::vector<std::string> outlineBelow(const Transform& t) {
  std::vector<std::string> out;
  for (const Transform* child : t.children()) {
    out.push_back(child->gameObject().name() + "/" + std::to_string(child->gameObject().components().size()));
    for (std::string& line : outlineBelow(*child)) out.push_back(std::move(line));
  }
  return out;
}

struct Built {
  std::vector<std::string> below;
  std::size_t rootComponents = 0;
};

Built wholeLevel(int level) {
  Engine engine;
  Built out;
  {
    Engine::BuildScope scope;
    const LevelParts parts = buildLevel(level);
    out = {outlineBelow(parts.root->transform()), parts.root->components().size()};
  }
  engine.shutdown();
  return out;
}

// A level that waits to be shown must come out, once shown, as the level built whole. The levels chosen lay
// themselves out differently: in the frame as it is, in a space the frame's parts move into, on a camera rig.
TEST(LevelRosterTest, ALevelBuiltWhenShownMatchesTheLevelBuiltWhole) {
  Screen::setSize(1280, 720);
  for (int level : {0, 6, 9, 11}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Built whole = wholeLevel(level);

    Engine engine;
    LevelParts parts;
    {
      Engine::BuildScope scope;
      parts = buildLevelWhenShown(level);
    }
    EXPECT_LT(outlineBelow(parts.root->transform()).size(), whole.below.size() / 4)
        << "only the frame is built while hidden";
    parts.root->setActive(true);
    EXPECT_EQ(outlineBelow(parts.root->transform()), whole.below);
    EXPECT_EQ(parts.root->components().size(), whole.rootComponents + 1) << "and the one that built the rest";

    // Hidden and shown again, it is not built twice.
    parts.root->setActive(false);
    parts.root->setActive(true);
    EXPECT_EQ(outlineBelow(parts.root->transform()).size(), whole.below.size());
    engine.frame(1.0 / 60.0);
    engine.shutdown();
  }
}

}  // namespace
}  // namespace spruce::test
