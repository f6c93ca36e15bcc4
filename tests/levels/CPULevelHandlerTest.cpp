// The computer level's script and its breaking trigger on a small scene: a
// trigger, lumps with box colliders, looks and hidden broken forms, an air
// gun, two blocked brushes with box colliders, two dirt layers, the level's
// camera, the computer and a bar whose fill the tests set by hand.
#include "game/levels/CPULevelHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/interaction/SmoothDrag3DObject.h"
#include "interaction/InteractionFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace spruce::test {
namespace {

// Places where the script's moves end, compared with local positions, so they are relative to the
// parent the object hangs from.
const Vec3 kAirGunOut{-39.643f, 1.809f, -0.026f};
const Vec3 kCameraAtFirstLayer{-42.584f, 1.993f, 0.728f};
const Vec3 kBrushIn{-42.53f, 1.952f, 0.082f};
const Vec3 kCpuTurned{-42.524f, 2.001f, 0.205f};
const Vec3 kSecondBrushIn{-43.04729f, 1.757882f, 0.3760293f};
const Vec3 kSecondBrushOut{-46.224f, 1.873f, 0.814f};

bool near(const Vec3& a, const Vec3& b) { return glm::distance(a, b) < 1e-3f; }

// Builds the whole scene in the constructor and runs no frame there, so a test decides when the
// script's first frame comes, with its fields already set.
class CPULevelTest : public InteractionTest {
 protected:
  CPULevelTest() {
    // Instance is static and outlives a test, so a level left by an earlier one is cleared before
    // this one is built.
    CPULevel_Handler::Instance.reset();
    Engine::BuildScope scope;
    level = &GameObject::create("Level");
    Transform& root = level->transform();
    trigger = &GameObject::create("Blast", &root);
    trigger->transform().setPosition({0.f, 0.f, 10.f});
    trigger->addComponent<BoxCollider>(Vec3(1.f)).setTrigger(true);
    trigger->addComponent<DestroyObjectsss>();
    airGun = &GameObject::create("AirBlower", &root);
    brush = &makeBrush("Brush");
    brush2 = &makeBrush("Brush2");
    layer = &GameObject::create("Dust", &root);
    layer2 = &GameObject::create("Grime", &root);
    // Hidden from the start, so that seeing it active later shows the script switched it on.
    layer2->setActive(false);
    levelCamera = &GameObject::create("LevelCamera", &root);
    cpu = &GameObject::create("Cpu", &root);
    Canvas& canvas = createCanvas("Bars");
    for (const char* name : {"DemoBar", "Layersbar", "CustomBar"}) {
      GameObject& back = createImage(name, canvas.transform()).gameObject();
      bars.push_back(&back);
    }
    // The script gets no pointer to this image: it is the first child of the bar given as Notuse,
    // and the fill set on it decides when a layer ends.
    bar = &createImage("Fill", bars[1]->transform());
    // Full, so that no layer ends before a test lowers it.
    bar->setFillAmount(1.f);

    script = &level->addComponent<CPULevel_Handler>();
    script->DemoBar = bars[0];
    script->Notuse = bars[1];
    script->Use = bars[2];
    script->CompleteValue = 3;
    script->VRCam = levelCamera;
    script->AirGun = airGun;
    script->BurishGun = brush;
    script->BurishGun2 = brush2;
    script->MainLayer = layer;
    script->MainLayer2 = layer2;
    script->Cpu = cpu;
  }
  // Runs before the base fixture's destructor, so Instance is empty by the time the base takes
  // down its part.
  ~CPULevelTest() override { CPULevel_Handler::Instance.reset(); }

  GameObject& makeBrush(const std::string& name) {
    GameObject& b = GameObject::create(name, &level->transform());
    // Blocked at first, so a brush found free later was freed by the script.
    b.addComponent<SmoothDrag3DObject>().ClickBlock = true;
    b.addComponent<BoxCollider>(Vec3(0.1f));
    return b;
  }
  // A lump (or any object) with a box collider, a look and a hidden child, placed away from the trigger.
  GameObject& makeLump(const std::string& name = "1") {
    GameObject& lump = GameObject::create(name);
    lump.transform().setPosition({5.f, 0.f, 10.f});
    lump.addComponent<BoxCollider>(Vec3(0.2f));
    lump.addComponent<MeshRenderer>(meshes::box(Vec3(0.2f)), nullptr);
    GameObject::create("Broken", &lump.transform()).setActive(false);
    return lump;
  }
  void intoTrigger(GameObject& lump) {
    lump.transform().setPosition(trigger->transform().position());
    frames(2);
  }
  bool blocked(const GameObject* tool) const { return tool->getComponent<SmoothDrag3DObject>()->ClickBlock; }
  // Breaks CompleteValue lumps and waits until the first layer is armed.
  void reachFirstLayer() {
    for (int i = 0; i < script->CompleteValue; ++i) intoTrigger(makeLump());
    // ASSERT_TRUE returns only from this helper, so a test that calls it goes on after a failure
    // here. The 3 s leave room over the 2 s that arming takes.
    ASSERT_TRUE(runUntil([&] { return script->Part1Layer; }, 3.0));
  }

  GameObject* level = nullptr;
  GameObject* trigger = nullptr;
  GameObject* airGun = nullptr;
  GameObject* brush = nullptr;
  GameObject* brush2 = nullptr;
  GameObject* layer = nullptr;
  GameObject* layer2 = nullptr;
  GameObject* levelCamera = nullptr;
  GameObject* cpu = nullptr;
  std::vector<GameObject*> bars;
  Image* bar = nullptr;
  CPULevel_Handler* script = nullptr;
};

TEST_F(CPULevelTest, TheLevelPublishesItselfAndHidesItsBars) {
  frames(1);
  EXPECT_EQ(CPULevel_Handler::Instance.get(), script);
  // They were built active, so the script must have hidden them.
  for (GameObject* b : bars) EXPECT_FALSE(b->activeSelf()) << b->name();
  EXPECT_EQ(script->Counter, 0);
}

struct LumpCase {
  const char* label;
  const char* name;
  bool breaks;
};

class BreakingTrigger : public CPULevelTest, public ::testing::WithParamInterface<LumpCase> {};

TEST_P(BreakingTrigger, BreaksAndCountsOnlyObjectsNamedOne) {
  frames(1);
  GameObject& thing = makeLump(GetParam().name);
  frames(1);
  // Drops what start-up and the new object logged, so the line looked for below comes from the
  // breaking.
  log->clear();
  intoTrigger(thing);
  const bool broke = GetParam().breaks;
  EXPECT_EQ(script->Counter, broke ? 1 : 0);
  // Breaking keeps the object itself: its collider goes, its look is switched off and its broken
  // form is shown.
  EXPECT_EQ(thing.getComponent<BoxCollider>() == nullptr, broke);
  EXPECT_EQ(!thing.getComponent<MeshRenderer>()->enabled(), broke);
  EXPECT_EQ(thing.transform().child(0)->gameObject().activeSelf(), broke);
  EXPECT_EQ(log->contains("palying effectStoneBroken"), broke);
}

// The names "10" and "1 " would pass a prefix or a trimmed comparison, so they hold the rule to
// the exact name "1".
INSTANTIATE_TEST_SUITE_P(Names, BreakingTrigger,
                         ::testing::Values(LumpCase{"a lump", "1", true}, LumpCase{"a longer name", "10", false},
                                           LumpCase{"a name with a space", "1 ", false},
                                           LumpCase{"another object", "Lump", false}),
                         CaseName{});

TEST_F(CPULevelTest, ALumpIsCountedOnce) {
  frames(1);
  GameObject& lump = makeLump();
  intoTrigger(lump);
  // Out for two frames and back in, which would give the trigger a second entry to count if
  // breaking had left the lump its collider.
  lump.transform().setPosition({5.f, 0.f, 10.f});
  frames(2);
  intoTrigger(lump);
  EXPECT_EQ(script->Counter, 1);
}

TEST_F(CPULevelTest, TheLastLumpSendsTheAirGunAwayAndBringsTheFirstBrushOnce) {
  frames(1);
  // Two of the three lumps must leave the bar hidden; the third sets everything off.
  for (int i = 0; i < 2; ++i) intoTrigger(makeLump());
  EXPECT_FALSE(bars[1]->activeSelf());
  intoTrigger(makeLump());
  // intoTrigger has run two frames by now, so this time may lie a little after the count; the 3.5
  // frames of tolerance below, about 0.058 s, cover that.
  const double last = now();
  EXPECT_EQ(script->Counter, 3);
  EXPECT_TRUE(bars[1]->activeSelf()) << "the bar shows";
  EXPECT_FALSE(blocked(brush)) << "the first brush is free while it is still on its way";
  // Lumps after the last still break and count, and start nothing more: the air gun still held
  // keeps its loop, which a second start would stop.
  run(0.5);
  sounds->PlayLoop(sounds->AirBlowerSFX);
  intoTrigger(makeLump());
  EXPECT_EQ(script->Counter, 4);
  EXPECT_EQ(loop(1), "AirBlowerSFX");

  // Minus one means not seen yet, so the first frame that shows the change is the one kept.
  double gunGone = -1.0, armed = -1.0;
  // Four seconds go well past both events, so the places checked afterwards are where things come
  // to rest.
  for (int i = 0; i < 4 * 60; ++i) {
    frames(1);
    if (gunGone < 0.0 && !airGun->activeSelf()) gunGone = now();
    if (armed < 0.0 && script->Part1Layer) armed = now();
  }
  const double frame = 1.0 / 60.0;
  EXPECT_NEAR(gunGone - last, 1.0, 3.5 * frame);
  EXPECT_TRUE(near(airGun->transform().localPosition(), kAirGunOut));
  EXPECT_NEAR(armed - last, 2.0, 3.5 * frame);
  EXPECT_TRUE(near(levelCamera->transform().localPosition(), kCameraAtFirstLayer));
  EXPECT_TRUE(near(brush->transform().localPosition(), kBrushIn));
  EXPECT_TRUE(blocked(brush2));
}

TEST_F(CPULevelTest, TheFirstLayerEndsOnceAndTheComputerTurnsForTheSecond) {
  frames(1);
  reachFirstLayer();
  sounds->PlayLoop(sounds->Cleaning);
  log->clear();
  bar->setFillAmount(0.1f);
  // One frame is all it gets: the layer must end in the frame that first sees the low bar.
  frames(1);
  const double ended = now();
  EXPECT_TRUE(log->contains("Update if not use"));
  EXPECT_FALSE(script->Part1Layer);
  EXPECT_FALSE(layer->activeSelf());
  EXPECT_TRUE(layer2->activeSelf());
  EXPECT_EQ(loop(1), "");
  EXPECT_TRUE(sounds->loopSourc->gameObject().activeSelf()) << "the loop channel is switched back on";
  EXPECT_EQ(sounds->loopSourc->clip(), nullptr);
  EXPECT_FALSE(blocked(brush2)) << "the second brush is free as soon as the first layer ends";
  EXPECT_TRUE(blocked(brush));
  // The collider is looked for one frame after the rest, since its removal need not show in the
  // frame that ends the layer.
  frames(1);
  EXPECT_EQ(brush->getComponent<BoxCollider>(), nullptr);

  // The same low bar must not end the second layer before it is armed.
  double armed = -1.0;
  for (int i = 0; i < 4 * 60 && armed < 0.0; ++i) {
    frames(1);
    if (script->Part2Layer) armed = now();
  }
  EXPECT_NEAR(armed - ended, 3.0, 3.5 / 60.0);
  EXPECT_TRUE(log->contains(" Part2Layer = true;"));
  EXPECT_FALSE(brush->activeSelf());
  EXPECT_TRUE(near(cpu->transform().localPosition(), kCpuTurned));
  const auto lines = log->lines();
  const auto firstEnd = [](const LogLine& l) { return l.text == "Update if not use"; };
  // contains cannot tell one line from two, so the lines since the clear are counted.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), firstEnd), 1)
      << "the first layer ends once";
}

TEST_F(CPULevelTest, TheSecondLayerEndsTheLevelWhenItsBrushHasLeft) {
  frames(1);
  reachFirstLayer();
  bar->setFillAmount(0.f);
  frames(1);
  bar->setFillAmount(1.f);  // the second layer's dirt shows in the bar
  ASSERT_TRUE(runUntil([&] { return script->Part2Layer; }, 4.0));
  run(1.0);
  EXPECT_TRUE(near(brush2->transform().localPosition(), kSecondBrushIn));
  EXPECT_FALSE(blocked(brush2));
  brush2->getComponent<SmoothDrag3DObject>()->Particalon = true;  // held while the bar runs low
  bar->setFillAmount(0.08f);
  frames(1);
  const double ended = now();
  EXPECT_TRUE(log->contains(" Notuse.transform.GetChild(0) befoe Part2Layer = false; "));
  EXPECT_FALSE(layer2->activeSelf());
  // The saved count rises when the level completes, one second after the layer ends, so waiting
  // for it gives the time to compare.
  ASSERT_TRUE(runUntil([&] { return pref("L") > 0; }, 2.0)) << "the level never completed";
  EXPECT_NEAR(now() - ended, 1.0, 3.5 / 60.0);
  EXPECT_TRUE(log->contains("levelComplete"));
  EXPECT_TRUE(near(brush2->transform().localPosition(), kSecondBrushOut));
  EXPECT_TRUE(blocked(brush));
  EXPECT_TRUE(blocked(brush2));
  EXPECT_FALSE(brush2->getComponent<SmoothDrag3DObject>()->Particalon) << "the blocked brush's effects go off";
  EXPECT_EQ(loop(1), "");
  // The bar is still at 0.08, so a script that kept acting on it would complete again and the
  // count would pass 1.
  run(2.0);
  EXPECT_EQ(pref("L"), 1) << "the level completes once";
}

TEST_F(CPULevelTest, PrintDebugSaysOka) {
  // Called straight on the script, without a frame, so it must not depend on start-up.
  script->PrintDebug();
  EXPECT_TRUE(log->contains("Oka"));
}

}  // namespace
}  // namespace spruce::test
