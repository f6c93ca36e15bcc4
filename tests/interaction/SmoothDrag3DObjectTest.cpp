/*
 * Follows a dragged tool from press to release. A press is first tested against the UI and then
 * against the scene; if it hits something there, each tool arms, records the object hit in the
 * gameplay controller, and afterwards follows the pointer at the offset it had. While it moves,
 * flags and names choose its loops, and a box in its parent's space can limit it. Events are
 * queued and take effect in the next frame, so the tests run frames between steps. Several tools
 * may listen to the same pointer, and they share the sound channels and the gameplay controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "InteractionFixture.h"
#include "game/interaction/SmoothDrag3DObject.h"
#include "game/levels/WashingMachineLevel.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace spruce::test {
namespace {

// The middle of the screen, over the dish, and a corner with nothing under it.
constexpr Vec2 kMiddle{640.f, 360.f};
constexpr Vec2 kCorner{50.f, 50.f};

// A dish 10 m ahead fills the middle of the screen; tools hang 3 m in front
// of it, under a parent, each with an effect as its first child.
class ToolDragTest : public InteractionTest {
 protected:
  ToolDragTest() {
    dish.transform().setPosition(Vec3(0.f, 0.f, 10.f));
    dish.addComponent<BoxCollider>(Vec3(6.f, 4.f, 0.2f));
    tools.transform().setPosition(Vec3(0.f, 0.f, 7.f));
  }

  // The tool gets no collider of its own, so a press passes through it and meets the dish behind.
  // The effect has to be its first child, because effectOf() reads child 0.
  SmoothDrag3DObject& makeTool(const std::string& name, Vec3 local = Vec3(0.f), Transform* parent = nullptr) {
    GameObject& o = GameObject::create(name, parent ? parent : &tools.transform());
    o.transform().setLocalPosition(local);
    GameObject::create("Effect", &o.transform());
    return o.addComponent<SmoothDrag3DObject>();
  }
  GameObject& effectOf(SmoothDrag3DObject& tool) { return tool.transform().child(0)->gameObject(); }
  Vec2 toolPoint(const SmoothDrag3DObject& tool) const { return screenOf(tool.gameObject()); }

  // Presses on `at`, then moves the pointer to `to` and lets the tool catch up.
  void pressAndDrag(Vec2 at, Vec2 to, int settleFrames = 60) {
    // The press needs its own frame before the move, so that the tool takes its offset from the
    // point pressed and not from the point dragged to.
    down(at);
    frames(1);
    move(to);
    frames(settleFrames);
  }

  GameObject& dish = GameObject::create("Dish");
  GameObject& tools = GameObject::create("Tools");
};

// What lies under the press point, and what the press does.
enum class Shield { None, UiLayer, OtherLayer };
// What the press leaves in the gameplay controller's CurrentDragObj.
enum class Current { Dish, Empty, Unchanged };
// One press: where it lands, what covers that spot, and what must follow for the tool, the
// gameplay controller and the log.
struct PressCase {
  const char* label;
  Vec2 point;
  Shield shield;
  bool arms;
  Current current;
  const char* logLine;
};

class ToolPressTest : public ToolDragTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ToolPressTest, ArmsOnlyOnTheScene) {
  const PressCase& c = GetParam();
  SmoothDrag3DObject& tool = makeTool("Brush");
  if (c.shield != Shield::None) {
    Canvas& canvas = createCanvas("Overlay");
    Image& panel = createImage("Panel", canvas.transform());
    // The panel sits in the middle of the screen, over the dish, so the press at that point meets
    // both.
    panel.gameObject().getComponent<RectTransform>()->place(Vec2(0.5f), Vec2(400.f));
    // Only the layer differs from the blocking case, which shows that the panel's layer decides
    // and not its mere presence.
    if (c.shield == Shield::OtherLayer) panel.gameObject().setLayer(Layers::defaultLayer);
  }
  GameObject& before = GameObject::create("Earlier");
  // A known earlier object separates a press that clears the field, as on empty space, from one
  // that leaves it alone, as on a UI panel.
  gameplay->CurrentDragObj = &before;
  frames(1);
  down(c.point);
  frames(1);

  EXPECT_EQ(tool.isDragging, c.arms);
  EXPECT_EQ(tool.Particalon, c.arms);
  // Empty expects null, while Unchanged expects the object set before the press.
  const GameObject* expected = c.current == Current::Dish ? &dish : c.current == Current::Empty ? nullptr : &before;
  EXPECT_EQ(gameplay->CurrentDragObj.get(), expected);
  EXPECT_TRUE(log->contains(c.logLine)) << c.logLine;
}

INSTANTIATE_TEST_SUITE_P(Presses, ToolPressTest,
                         ::testing::Values(PressCase{"on the dish", kMiddle, Shield::None, true, Current::Dish,
                                                     "Clicked on: Dish"},
                                           PressCase{"on empty space", kCorner, Shield::None, false, Current::Empty,
                                                     "Clicked on empty space."},
                                           PressCase{"on a UI-layer panel", kMiddle, Shield::UiLayer, false,
                                                     Current::Unchanged, "Clicked on UI, ignoring drag."},
                                           PressCase{"on a panel of another layer", kMiddle, Shield::OtherLayer, true,
                                                     Current::Dish, "Clicked on: Dish"}),
                         CaseName());

TEST_F(ToolDragTest, KeepsItsOffsetFromThePointer) {
  SmoothDrag3DObject& tool = makeTool("Brush", Vec3(1.f, 0.5f, 0.f));
  frames(1);
  const Vec3 start = tool.transform().position();
  // The starting screen point is kept because the pointer is not on the tool; what has to match is
  // the distance travelled, not the final position.
  const Vec2 startPoint = toolPoint(tool);
  // Pressing and holding at one point for twenty frames must leave the tool in place, even though
  // it is off the pointer.
  pressAndDrag(kMiddle, kMiddle, 20);
  EXPECT_LT(glm::distance(tool.transform().position(), start), 1e-4f) << "the tool jumped to the pointer";

  // The tool moves on a plane facing the camera, so 120 pixels of pointer travel are 120 pixels of
  // tool travel wherever the tool was taken hold of.
  move(kMiddle + Vec2(120.f, -80.f));
  frames(60);
  const Vec2 moved = toolPoint(tool) - startPoint;
  EXPECT_NEAR(moved.x, 120.f, 0.5f);
  EXPECT_NEAR(moved.y, -80.f, 0.5f);
  EXPECT_NEAR(tool.transform().position().z, start.z, 1e-4f) << "the drag plane faces the camera";
}

TEST_F(ToolDragTest, TwoToolsArmAtTheSamePressAndBothFollow) {
  SmoothDrag3DObject& brush = makeTool("Brush", Vec3(-1.f, 0.f, 0.f));
  SmoothDrag3DObject& sponge = makeTool("Sponge", Vec3(1.f, 0.f, 0.f));
  frames(1);
  // Neither tool is under the pointer, so the same press arms both, and each is measured from its
  // own starting point.
  const Vec2 brushStart = toolPoint(brush), spongeStart = toolPoint(sponge);
  pressAndDrag(kMiddle, kMiddle + Vec2(0.f, 100.f));
  EXPECT_TRUE(brush.isDragging);
  EXPECT_TRUE(sponge.isDragging);
  EXPECT_NEAR(toolPoint(brush).y - brushStart.y, 100.f, 0.5f);
  EXPECT_NEAR(toolPoint(sponge).y - spongeStart.y, 100.f, 0.5f);
}

// The parent is turned 45 degrees about y, so a drag to the right moves the
// tool along both local x and local z.
enum class Axis { Free, AtBound, Held };
// Three flags and the outcome expected on each local axis: free movement, a stop at the box, or no
// movement at all.
struct ClampCase {
  const char* label;
  bool clampNotUse, restrictY, zUse;
  Axis x, y, z;
};

class ToolClampTest : public ToolDragTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ToolClampTest, KeepsToTheBoxAsFlagged) {
  const ClampCase& c = GetParam();
  GameObject& turned = GameObject::create("Turned", &tools.transform());
  turned.transform().setLocalEulerAngles(Vec3(0.f, 45.f, 0.f));
  // This second tool has no box and is driven by the same drag, so it shows where the tested one
  // would have gone without its flags.
  SmoothDrag3DObject& free = makeTool("Free", Vec3(0.f), &turned.transform());
  free.ClampNotUse = true;
  SmoothDrag3DObject& tool = makeTool("Brush", Vec3(0.f), &turned.transform());
  tool.ClampNotUse = c.clampNotUse;
  tool.restrictYAxisDrag = c.restrictY;
  tool.zUse = c.zUse;
  // The box is given in the space of the turned parent, which is why local positions are compared
  // below.
  tool.clampMin = Vec3(-0.5f, -0.3f, -0.2f);
  tool.clampMax = Vec3(0.5f, 0.3f, 0.2f);
  frames(1);
  pressAndDrag(kMiddle, kMiddle + Vec2(300.f, 200.f));

  const Vec3 bound = tool.clampMax;
  const Vec3 reached = tool.transform().localPosition();
  const Vec3 unclamped = free.transform().localPosition();
  // The free tool must pass 1 on every axis. That is well beyond the largest bound of 0.5, so the
  // clamped axes are certain to have been pushed against the box.
  ASSERT_GT(std::abs(unclamped.x), 1.f);
  ASSERT_GT(std::abs(unclamped.y), 1.f);
  ASSERT_GT(std::abs(unclamped.z), 1.f);
  const Axis expected[] = {c.x, c.y, c.z};
  for (int i = 0; i < 3; ++i) {
    switch (expected[i]) {
      case Axis::Free:
        EXPECT_NEAR(reached[i], unclamped[i], 1e-3f) << "axis " << i;
        break;
      case Axis::AtBound:
        // The box is symmetric about zero, so the size alone is compared and it does not matter
        // which side the drag reached.
        EXPECT_NEAR(std::abs(reached[i]), bound[i], 1e-5f) << "axis " << i;
        break;
      case Axis::Held:
        // Zero is the tool's starting value on the axis, and it must be kept exactly, not just
        // nearly.
        EXPECT_EQ(reached[i], 0.f) << "axis " << i;
        break;
    }
  }
}

// The cases show how the flags combine. Z moves when zUse is set or the box is off, and y stays
// put whenever it is restricted, box or no box.
INSTANTIATE_TEST_SUITE_P(
    Clamps, ToolClampTest,
    ::testing::Values(ClampCase{"box, z held", false, false, false, Axis::AtBound, Axis::AtBound, Axis::Held},
                      ClampCase{"box with z", false, false, true, Axis::AtBound, Axis::AtBound, Axis::AtBound},
                      ClampCase{"no clamp, z free without zUse", true, false, false, Axis::Free, Axis::Free,
                                Axis::Free},
                      ClampCase{"box, y restricted", false, true, false, Axis::AtBound, Axis::Held, Axis::Held},
                      ClampCase{"no clamp, y restricted", true, true, true, Axis::Free, Axis::Held, Axis::Free}),
    CaseName());

// The box pins the target's x at `targetX` from the very first drag step, with
// y and z held, so the distance to the target is exactly that.
struct RestCase {
  const char* label;
  float targetX;
  const char* playing;  // loop channel 1 before the press ("" silent)
  const char* after;
};

// Checks the distance below which a tool counts as at rest and its brushing loops go quiet.
class ToolRestTest : public ToolDragTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ToolRestTest, RestsWithinOneHundredthOfItsTarget) {
  const RestCase& c = GetParam();
  SmoothDrag3DObject& tool = makeTool("Brush");
  // Both sound flags are on, so a single setup covers stopping the brush loop and stopping the
  // wiper loop.
  tool.DustCleanSound = true;
  tool.Wiper = true;
  tool.restrictYAxisDrag = true;
  // Equal bounds leave x a single allowed value. The tool starts at 0, so a target of 0.01 is
  // exactly 0.01 away, although the pointer does not move.
  tool.clampMin.x = tool.clampMax.x = c.targetX;
  frames(1);
  // The case names its opening clip by the sound manager's field name, and the loop finds the
  // member to play, so the channel is already busy before the press.
  for (const auto& field : SoundManager::clipFields())
    if (field.name == std::string(c.playing)) sounds->PlayLoop(sounds->*field.field);
  down(toolPoint(tool));
  frames(1);
  EXPECT_EQ(loop(1), c.after);
}

// The limit itself counts as rest: 0.01 is quiet and 0.0101 brushes. At rest the tool ends only
// its own two loops, so a vacuum loop that was already playing goes on.
INSTANTIATE_TEST_SUITE_P(Rest, ToolRestTest,
                         ::testing::Values(RestCase{"exactly 0.01 away, silent", 0.01f, "", ""},
                                           RestCase{"exactly 0.01 away stops brushing", 0.01f, "Cleaning", ""},
                                           RestCase{"exactly 0.01 away stops wiping", 0.01f, "CleaningWithViper", ""},
                                           RestCase{"at rest, other loops play on", 0.01f, "Vacume", "Vacume"},
                                           RestCase{"just over 0.01 brushes", 0.0101f, "", "Cleaning"}),
                         CaseName());

// Loop channels after a press on the tool and a drag across the dish.
struct SoundCase {
  // The names of the tool and of its parent are inputs here, because they take part in choosing
  // the clip along with the four flags.
  const char* label;
  const char* tool;
  const char* parent;
  bool cleanSound, vacume, dustCleanSound, wiper;
  std::vector<std::string> loops;  // channels 1, 2, 3
  const char* logLine;             // "" for none
};

class ToolSoundTest : public ToolDragTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ToolSoundTest, PicksItsLoopsByName) {
  const SoundCase& c = GetParam();
  GameObject& parent = GameObject::create(c.parent, &tools.transform());
  SmoothDrag3DObject& tool = makeTool(c.tool, Vec3(0.f), &parent.transform());
  tool.CleanSound = c.cleanSound;
  tool.Vacume = c.vacume;
  tool.DustCleanSound = c.dustCleanSound;
  tool.Wiper = c.wiper;
  frames(1);
  down(kMiddle);
  frames(1);
  // The jump of 200 pixels is followed by a single frame, so the tool is still on its way and well
  // outside the rest distance when the channels are read.
  move(kMiddle + Vec2(200.f, 0.f));
  frames(1);
  EXPECT_EQ((std::vector<std::string>{loop(1), loop(2), loop(3)}), c.loops);
  // A case without a log line skips this check; it does not claim that nothing was logged.
  if (*c.logLine) {
    EXPECT_TRUE(log->contains(c.logLine, LogLevel::Info)) << c.logLine;
  }
}

// With CleanSound the tool's name picks the clip, and an unlisted name such as Hose fills all
// three channels. When Vacume is also set, the spray is still logged but the vacuum has the
// channel in the end. A parent named 8, 10 or 11 turns the brush or wiper sound into the
// tooth-brush one.
INSTANTIATE_TEST_SUITE_P(
    Sounds, ToolSoundTest,
    ::testing::Values(
        SoundCase{
            "chemical", "Chemical", "Tools", true, false, false, false, {"ChemicalCleaningSFX", "", ""}, "Chemical"},
        SoundCase{"foam gun", "FoamGun", "Tools", true, false, false, false, {"FoamThrow", "", ""}, "FoamGun"},
        SoundCase{
            "spray", "Spray", "Tools", true, false, false, false, {"CleaningWithSpray", "", ""}, "CleaningWithSpray"},
        SoundCase{"any other spraying tool",
                  "Hose",
                  "Tools",
                  true,
                  false,
                  false,
                  false,
                  {"WaterThrow", "WaterDropps", "Waterbubbles"},
                  "WaterThrow"},
        SoundCase{
            "air throw gun", "AirThrowGun", "Tools", true, false, false, false, {"WaterThrow", "", ""}, "WaterThrow"},
        SoundCase{"vacuum", "Robot", "Tools", false, true, false, false, {"Vacume", "", ""}, ""},
        SoundCase{"air blower", "AirBlower", "Tools", false, true, false, false, {"AirBlowerSFX", "", ""}, ""},
        SoundCase{"vacuum replaces the spray",
                  "Spray",
                  "Tools",
                  true,
                  true,
                  false,
                  false,
                  {"Vacume", "", ""},
                  "CleaningWithSpray"},
        SoundCase{"brush", "Brush", "Tools", false, false, true, false, {"Cleaning", "", ""}, ""},
        SoundCase{"wiper", "Viper", "Tools", false, false, false, true, {"CleaningWithViper", "", ""}, ""},
        SoundCase{"wiper under a tooth-brush parent",
                  "Viper",
                  "10",
                  false,
                  false,
                  false,
                  true,
                  {"CleaningWithToothBrush", "", ""},
                  ""},
        SoundCase{
            "brush under parent 8", "Brush", "8", false, false, true, false, {"CleaningWithToothBrush", "", ""}, ""},
        SoundCase{
            "brush under parent 11", "Brush", "11", false, false, true, false, {"CleaningWithToothBrush", "", ""}, ""},
        SoundCase{"a silent tool plays nothing", "Pin", "Tools", false, false, false, false, {"", "", ""}, ""}),
    CaseName());

TEST_F(ToolDragTest, ReleaseWithNothingArmedStillSilencesAndRestores) {
  SmoothDrag3DObject& tool = makeTool("Brush");
  frames(1);
  // Everything a drag could leave behind is set by hand, since the press in the corner will not
  // arm the tool: a larger scale, the effect flag, a disabled button and three loops.
  tool.transform().setLocalScale(Vec3(2.f));
  tool.Particalon = true;
  settingsButton->setInteractable(false);
  sounds->PlayLoop(sounds->Cleaning);
  sounds->PlayLoop2(sounds->WaterDropps);
  sounds->PlayLoop3(sounds->Waterbubbles);
  down(kCorner);
  frames(1);
  // The rest of the test is about an unarmed release, so it stops if the press did arm the tool.
  ASSERT_FALSE(tool.isDragging);
  up(kCorner);
  frames(1);
  EXPECT_EQ((std::vector<std::string>{loop(1), loop(2), loop(3)}), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(tool.Particalon);
  EXPECT_TRUE(settingsButton->interactable());
  // The scale is given 0.3 s to come back, while the checks above expect their results in the
  // frame of the release.
  run(0.3);
  EXPECT_EQ(tool.transform().localScale(), Vec3(1.f));
}

TEST_F(ToolDragTest, UpFunStopsTheFirstLoopOnly) {
  SmoothDrag3DObject& tool = makeTool("Hose");
  tool.CleanSound = true;
  frames(1);
  down(kMiddle);
  frames(1);
  ASSERT_EQ(loop(2), "WaterDropps");
  // Called directly, without a pointer release. It ends the drag and channel 1 but leaves the two
  // water loops running, whereas the release in the test before silences all three.
  tool.UpFun();
  EXPECT_FALSE(tool.isDragging);
  EXPECT_EQ((std::vector<std::string>{loop(1), loop(2), loop(3)}),
            (std::vector<std::string>{"", "WaterDropps", "Waterbubbles"}));
}

// Selects which of two blocks is used: the tool's own flag or the input flag shared by the whole
// game.
struct BlockCase {
  const char* label;
  bool clickBlock;
};

class ToolBlockTest : public ToolDragTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ToolBlockTest, FreezesWithoutCancellingAndResumes) {
  SmoothDrag3DObject& tool = makeTool("Brush");
  tool.DustCleanSound = true;
  frames(1);
  const Vec2 start = toolPoint(tool);
  // Three frames are too few for the tool to catch up, so it is still moving, with its loop
  // playing, when the block comes down.
  pressAndDrag(start, start + Vec2(100.f, 0.f), 3);
  ASSERT_EQ(loop(1), "Cleaning");
  // Both branches are bool variables, so the assignment goes through the conditional to whichever
  // flag the case selects.
  const auto block = [&](bool on) { (GetParam().clickBlock ? tool.ClickBlock : forUI()) = on; };

  block(true);
  const Vec3 frozen = tool.transform().position();
  move(start + Vec2(300.f, 0.f));
  frames(10);
  // The pointer moves on and is released while the block is up, so the tool gets no chance to see
  // the release; that is why it still counts as dragged afterwards.
  up(start + Vec2(300.f, 0.f));
  frames(2);
  EXPECT_EQ(tool.transform().position(), frozen);
  EXPECT_TRUE(tool.isDragging) << "a block must not cancel the drag";
  EXPECT_TRUE(tool.Particalon);
  EXPECT_EQ(loop(1), "Cleaning") << "the release was not processed";

  block(false);
  frames(60);
  // Once unblocked, the tool makes for the pointer's last position, 300 pixels from the start, and
  // not the 100 it was heading for before the block.
  EXPECT_NEAR(toolPoint(tool).x, start.x + 300.f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Blocks, ToolBlockTest,
                         ::testing::Values(BlockCase{"ClickBlock", true}, BlockCase{"input block", false}), CaseName());

TEST_F(ToolDragTest, BlockedPressArmsNothing) {
  SmoothDrag3DObject& tool = makeTool("Brush");
  tool.ClickBlock = true;
  frames(1);
  down(kMiddle);
  frames(1);
  EXPECT_FALSE(tool.isDragging);
  // The block comes before the scene is tested, so the dish under the pointer is not recorded
  // either.
  EXPECT_EQ(gameplay->CurrentDragObj.get(), nullptr);
}

TEST_F(ToolDragTest, EffectsFollowParticalonFromHalfASecondOn) {
  SmoothDrag3DObject& tool = makeTool("Brush");
  GameObject& effect = effectOf(tool);
  // The two waits, 0.4 s and then 0.2 s more, lie on either side of the half second at which Ok
  // turns true.
  run(0.4);
  EXPECT_FALSE(tool.Ok);
  EXPECT_TRUE(effect.activeSelf()) << "left alone for the first half second";
  EXPECT_TRUE(floorEffect->activeSelf());
  run(0.2);
  EXPECT_TRUE(tool.Ok);
  // No press has happened and Particalon is off, so the first update after the delay hides both
  // the tool's effect and the floor's.
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_FALSE(floorEffect->activeSelf());

  down(kMiddle);
  frames(1);
  EXPECT_TRUE(effect.activeSelf());
  EXPECT_TRUE(floorEffect->activeSelf());
  // From now on the effects follow at once: the frame of the press shows them and the frame of the
  // release hides them.
  up(kMiddle);
  frames(1);
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_FALSE(floorEffect->activeSelf());
}

TEST_F(ToolDragTest, CleanPinTurnsTheObjectItHit) {
  SmoothDrag3DObject& pin = makeTool("Pin");
  pin.cleanpin = true;
  frames(1);
  // The pin has no collider, so the press hits the dish, and the dish is what gets turned.
  down(kMiddle);
  frames(1);
  // Leaves the turn time to finish before the final angle is compared.
  run(0.6);
  const Quat expected = quatFromEuler(Vec3(188.721f, 180.f, -42.806f));
  EXPECT_NEAR(std::abs(glm::dot(dish.transform().localRotation(), expected)), 1.f, 1e-5f);
  EXPECT_EQ(pin.transform().localRotation(), Quat(1.f, 0.f, 0.f, 0.f)) << "the pin itself does not turn";
}

TEST_F(ToolDragTest, PressHidesTheHintPointers) {
  std::vector<GameObject*> pointers;
  {
    Engine::BuildScope scope;
    WashingMachineLevel& level = GameObject::create("Level").addComponent<WashingMachineLevel>();
    // Five hints are made so that those a press must leave alone can be checked next to those it
    // hides.
    for (int i = 0; i < 5; ++i) {
      pointers.push_back(&GameObject::create("Hint" + std::to_string(i)));
      level.Pointers.push_back(pointers.back());
    }
  }
  SmoothDrag3DObject& tool = makeTool("Brush");
  // WashingLevel concerns the level's hints and Pointeruse the tool's own one; with both set, a
  // single press covers the two.
  tool.WashingLevel = true;
  tool.Pointeruse = true;
  GameObject& own = GameObject::create("OwnHint");
  tool.Pointer = &own;
  frames(1);
  down(kMiddle);
  frames(1);
  const std::vector<bool> shown = {pointers[0]->activeSelf(), pointers[1]->activeSelf(), pointers[2]->activeSelf(),
                                   pointers[3]->activeSelf(), pointers[4]->activeSelf()};
  // Only the hints at indices 1 and 4 go away; the other three must stay visible.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, true, false}));
  EXPECT_FALSE(own.activeSelf());
  // Insrtance is static, so it is cleared here to keep this level from being found by later tests.
  WashingMachineLevel::Insrtance.reset();
}

TEST_F(ToolDragTest, TouchDragsLikeTheMouse) {
  SmoothDrag3DObject& tool = makeTool("Brush");
  frames(1);
  const Vec2 start = toolPoint(tool);
  touch(TouchPhase::Began, start);
  frames(1);
  // Moves left and up, the opposite way from most of the mouse drags, and the tool has to follow
  // by the same number of pixels.
  touch(TouchPhase::Moved, start + Vec2(-150.f, 60.f));
  frames(60);
  EXPECT_NEAR(toolPoint(tool).x, start.x - 150.f, 0.5f);
  EXPECT_NEAR(toolPoint(tool).y, start.y + 60.f, 0.5f);
  touch(TouchPhase::Ended, start + Vec2(-150.f, 60.f));
  frames(1);
  // Ending the touch has to end the drag just as lifting the mouse button does.
  EXPECT_FALSE(tool.isDragging);
}

}  // namespace
}  // namespace spruce::test
