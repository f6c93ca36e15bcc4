// Each two-tool level of the real gameplay scene, played from its start to
// its completion panel with pointer drags through the input queue, with a
// mouse and with a finger. The mouse runs also leave a screenshot of the
// level at its start and at its completion panel in the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GameplaySceneFixture.h"
#include "LevelPlayer.h"
#include "game/interaction/RotateOnPointer.h"
#include "game/levels/Level2.h"
#include "platform/paint/CoverageBar.h"
#include "platform/physics/Collider.h"

namespace spruce::test {
namespace {

struct LevelCase {
  const char* label;
  int index;
  // The loop each tool plays on loop channel 1 while it works.
  const char* firstLoop;
  const char* secondLoop;
  Pointer pointer;
};

void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << c.label << (c.pointer == Pointer::Mouse ? " with a mouse" : " with a finger");
}

class TwoToolLevels : public GameplaySceneTest, public ::testing::WithParamInterface<LevelCase> {
 protected:
  // Level `index` opened as a two-tool level: its script, its two tools and the layer they clean.
  void openTwoToolLevel(int index) {
    root = open(index);
    ASSERT_TRUE(root && root->activeInHierarchy());
    script = root->getComponent<Level2>();
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->Tools.size(), 2u);
    const CoverageBar* counter = root->getComponent<CoverageBar>();
    ASSERT_TRUE(counter && counter->layer);
    cleaner = counter->layer.get();
  }

  GameObject& tool(int i) { return *script->Tools[i].get(); }
  // Free to use: released by the script, and in contact when it has a contact.
  bool ready(GameObject& t) {
    const auto* drag = t.getComponent<SmoothDrag3DObject>();
    const auto* contact = t.getComponent<BoxCollider>();
    return t.activeInHierarchy() && drag && !drag->ClickBlock && (!contact || contact->enabled());
  }

  GameObject* root = nullptr;
  Level2* script = nullptr;
  PaintLayer* cleaner = nullptr;
};

TEST_P(TwoToolLevels, APlayerFinishesTheLevelWithTwoToolsThroughPointerDrags) {
  const LevelCase& c = GetParam();
  openTwoToolLevel(c.index);
  if (HasFatalFailure()) return;
  const bool shots = c.pointer == Pointer::Mouse;
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "level-%02d-", c.index);
  run(1.6);
  if (shots) screenshot(std::string(prefix) + "start");

  LevelPlayer player(engine, c.pointer);
  ASSERT_TRUE(player.work(tool(0), *cleaner, PaintMode::Paint, [&] { return script->Firstpart; }, 60 * 60))
      << "the first tool brought the bar to " << cleaner->coverage();
  EXPECT_TRUE(log->contains(std::string("palying Loop") + c.firstLoop)) << "no " << c.firstLoop << " loop";
  player.release();
  if (shots) screenshot(std::string(prefix) + "first-tool-done");
  ASSERT_TRUE(runUntil([&] { return ready(tool(1)); }, 4.0)) << "the second tool never came free";
  log->clear();
  if (shots) screenshot(std::string(prefix) + "second-tool-ready");
  if (shots) {
    ASSERT_TRUE(player.work(tool(1), *cleaner, PaintMode::Erase, [&] { return cleaner->coverage() < 0.5f; }, 3600))
        << "the second tool left the bar at " << cleaner->coverage();
    screenshot(std::string(prefix) + "second-tool-working");
  }
  ASSERT_TRUE(player.work(tool(1), *cleaner, PaintMode::Erase, [&] { return script->Secondpart; }, 60 * 60))
      << "the second tool left the bar at " << cleaner->coverage();
  EXPECT_TRUE(log->contains(std::string("palying Loop") + c.secondLoop)) << "no " << c.secondLoop << " loop";
  // A tool that spins while held was spinning all along.
  if (const auto* swirl = tool(1).getComponentInChildren<RotateOnPointer>()) {
    EXPECT_TRUE(swirl->isRotating);
    EXPECT_TRUE(swirl->Soundplay);
  }
  player.release();

  GameObject* panel = GamePlayHandler::Instance->LevelCompletePanel.get();
  ASSERT_NE(panel, nullptr);
  if (shots) {
    // The second tool has left and the level's stars are out.
    run(2.4);
    screenshot(std::string(prefix) + "cleaned");
  }
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }, 6.0)) << "no completion panel";
  if (shots) screenshot(std::string(prefix) + "complete");
  EXPECT_EQ(store.getInt(prefs::kLevelsCompleted), 1);
  // The last level leads back to the first.
  const int next = (c.index + 1) % static_cast<int>(GamePlayHandler::Instance->Levels.size());
  EXPECT_EQ(store.getInt(prefs::unlockKey(next)), 1);
  EXPECT_EQ(LevelselectioHandlinf::Instance->Levelselectvalue, next);
}

INSTANTIATE_TEST_SUITE_P(Levels, TwoToolLevels,
                         ::testing::Values(LevelCase{"toy car", 1, "FoamThrow", "WaterThrow", Pointer::Mouse},
                                           LevelCase{"toy car", 1, "FoamThrow", "WaterThrow", Pointer::Touch},
                                           LevelCase{"sneaker", 4, "Cleaning", "Cleaning", Pointer::Mouse},
                                           LevelCase{"sneaker", 4, "Cleaning", "Cleaning", Pointer::Touch},
                                           LevelCase{"dentures", 7, "WaterThrow", "CleaningWithToothBrush", Pointer::Mouse},
                                           LevelCase{"dentures", 7, "WaterThrow", "CleaningWithToothBrush", Pointer::Touch},
                                           LevelCase{"grout", 9, "CleaningWithSpray", "CleaningWithToothBrush", Pointer::Mouse},
                                           LevelCase{"grout", 9, "CleaningWithSpray", "CleaningWithToothBrush", Pointer::Touch},
                                           LevelCase{"chain", 10, "ChemicalCleaningSFX", "CleaningWithToothBrush", Pointer::Mouse},
                                           LevelCase{"chain", 10, "ChemicalCleaningSFX", "CleaningWithToothBrush", Pointer::Touch},
                                           LevelCase{"toilet", 13, "WaterThrow", "ToiletBrush", Pointer::Mouse},
                                           LevelCase{"toilet", 13, "WaterThrow", "ToiletBrush", Pointer::Touch},
                                           LevelCase{"windshield", 14, "CleaningWithSpray", "CleaningWithViper", Pointer::Mouse},
                                           LevelCase{"windshield", 14, "CleaningWithSpray", "CleaningWithViper", Pointer::Touch}));

}  // namespace
}  // namespace spruce::test
