/*
 * Plays the washing-machine level on the fixture's small scene, by tapping the door and putting
 * pieces of laundry straight into the zones' triggers. The first tap opens the door and readies
 * the drum, which takes four pieces one at a time; the fourth hands the door back and starts the
 * eight-second wait until it reopens. From then on the pieces come out singly, each drop into the
 * basket calling the next, and the fifth drop completes the level. Most steps are timed, so the
 * tests look just before and just after the moment a change is due. The last tests run the
 * flattening and crumpling routines by themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WashingMachineFixture.h"
#include "game/levels/WashingMachineLevel.h"
#include "game/shell/PreferenceKeys.h"

namespace spruce::test {
namespace {

class DoorTest : public WashingMachineTest {};

TEST_F(DoorTest, FirstTapOpensTheDoorAndReadiesThePieceOne) {
  frames(1);
  tapDoor();
  EXPECT_TRUE(drum->gameObject().activeSelf());
  EXPECT_TRUE(colliderOn(piece(0)));
  EXPECT_FALSE(colliderOn(piece(1)));
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(doorBool("Open"));
  EXPECT_FALSE(doorBool("Close"));
  EXPECT_TRUE(doorTaps->hasClicked);
  // The door refuses taps from here until the fourth piece is in the drum.
  EXPECT_TRUE(doorTaps->clickBlocked);
  EXPECT_EQ(effects(), (std::vector<std::string>{"DoorOpen"}));
  EXPECT_TRUE(log->contains("First Click", LogLevel::Info));
  run(0.25);
  // Both readings are taken while the piece is already flattening, so the moment the routine began
  // does not matter: 0.25 s at 100 a second is 25.
  const float before = crumple(0);
  run(0.25);
  EXPECT_NEAR(before - crumple(0), 25.f, 0.1f) << "the piece flattens at 100 a second";
  EXPECT_EQ(crumple(1), 100.f);
}

// Three states in which a tap must do nothing: the door is open but the drum not yet full, the
// input block is on before any tap, or the door has already been tapped shut.
enum class Moment { Loading, InputBlocked, AfterSecondTap };
struct IgnoredTap {
  const char* label;
  Moment moment;
};

class IgnoredTapTest : public DoorTest, public ::testing::WithParamInterface<IgnoredTap> {};

TEST_P(IgnoredTapTest, ChangesNothing) {
  frames(1);
  switch (GetParam().moment) {
    case Moment::Loading:
      tapDoor();
      break;
    case Moment::InputBlocked:
      forUI() = true;
      break;
    case Moment::AfterSecondTap:
      load(4);
      tapDoor();
      // The machine's loop starts a second after the closing tap. It is given time to start and is
      // then stopped by hand, so a loop heard at the end could only come from the extra tap. All
      // this ends about 3.5 s after the fourth piece, well before the door reopens at 8 s and
      // plays an effect of its own.
      run(1.2);
      sounds->StopLoop();
      break;
  }
  // The flags differ from case to case, so they are compared with their values before the tap and
  // not with fixed ones.
  const bool opened = doorTaps->hasClicked, closed = doorTaps->secondClick;
  const auto effectsBefore = effects();
  tapDoor();
  // Longer than the one-second delay of the machine's start, so a late effect of the tap would
  // show too.
  run(1.2);
  EXPECT_EQ(doorTaps->hasClicked, opened);
  EXPECT_EQ(doorTaps->secondClick, closed);
  EXPECT_EQ(effects(), effectsBefore);
  EXPECT_EQ(loop(1), "");
}

INSTANTIATE_TEST_SUITE_P(Taps, IgnoredTapTest,
                         ::testing::Values(IgnoredTap{"while loading", Moment::Loading},
                                           IgnoredTap{"under the input block", Moment::InputBlocked},
                                           IgnoredTap{"after the second tap", Moment::AfterSecondTap}),
                         CaseName());

TEST_F(DoorTest, SecondTapClosesTheDoorAndStartsTheMachineASecondLater) {
  frames(1);
  load(4);
  EXPECT_TRUE(shown(2));
  tapDoor();
  EXPECT_FALSE(shown(2));
  EXPECT_TRUE(bubbles->activeSelf());
  EXPECT_FALSE(doorBool("Open"));
  EXPECT_TRUE(doorBool("Close"));
  EXPECT_EQ(effectCount("DoorClose"), 1);
  EXPECT_TRUE(log->contains("Second Click", LogLevel::Info));
  // The checks at 0.9 s and 1.1 s enclose the one-second delay.
  run(0.9);
  EXPECT_EQ(loop(1), "");
  EXPECT_FALSE(machine->getComponent<Animator>()->enabled());
  run(0.2);
  EXPECT_EQ(loop(1), "WashingMachineOperating");
  EXPECT_TRUE(machine->getComponent<Animator>()->enabled());
}

class DrumTest : public WashingMachineTest {};

TEST_F(DrumTest, TakesAPieceIntoItsFirstFreeSlotAndReadiesTheNext) {
  frames(1);
  tapDoor();
  putInto(0, *drum);
  frames(2);
  ASSERT_EQ(holder(0), &drum->gameObject());
  EXPECT_EQ(piece(0).transform().parent(), drum->transform().child(0));
  EXPECT_FALSE(colliderOn(piece(0)));
  const Drag3DXY& drag = *piece(0).getComponent<Drag3DXY>();
  EXPECT_TRUE(drag.clickBlock);
  EXPECT_FALSE(drag.useClamp);
  EXPECT_EQ(drum->Coun, 1);
  // Ok marks the drum as busy. It stays set for about a second, while the piece settles into its
  // slot, and no other piece is taken meanwhile.
  EXPECT_TRUE(drum->Ok);
  EXPECT_TRUE(colliderOn(piece(1)));
  EXPECT_EQ(effectCount("BasketToWashingMachine"), 1);
  EXPECT_TRUE(log->contains("entering in machine", LogLevel::Info));
  run(1.1);
  EXPECT_FALSE(drum->Ok);
  EXPECT_EQ(piece(0).transform().localPosition(), Vec3(0.f));
}

// The sponge has a collider in the right place but not the pieces' tag, drag script or mesh, so
// the drum must neither count it nor become busy.
TEST_F(DrumTest, IgnoresWhatIsNotLaundry) {
  frames(1);
  tapDoor();
  GameObject& sponge = GameObject::create("Sponge");
  sponge.addComponent<BoxCollider>(Vec3(0.5f));
  sponge.transform().setPosition(drum->transform().position());
  run(0.5);
  EXPECT_EQ(drum->Coun, 0);
  EXPECT_FALSE(drum->Ok);
  EXPECT_EQ(sponge.transform().parent(), nullptr);
}

TEST_F(DrumTest, APieceArrivingWhileBusyIsTakenOnceFreeWithoutTheSounds) {
  frames(1);
  tapDoor();
  putInto(0, *drum);
  frames(2);
  const double first = engine.time().time;
  // Taking piece 0 switched on the collider of piece 1, so this one can reach the trigger while
  // the drum is still busy.
  putInto(1, *drum);
  double second = -1.0;
  for (int n = 0; n < 120 && second < 0.0; ++n) {
    frames(1);
    if (holder(1) == &drum->gameObject()) second = engine.time().time;
  }
  ASSERT_GE(second, 0.0) << "the second piece was never taken";
  EXPECT_NEAR(second - first, 1.0, 0.05);
  EXPECT_EQ(piece(1).transform().parent(), drum->transform().child(1));
  // Still one effect and one log line for two pieces: a piece that had to wait is stored silently.
  EXPECT_EQ(effectCount("BasketToWashingMachine"), 1);
  EXPECT_EQ(countLog("entering in machine"), 1);
}

TEST_F(DrumTest, AcceptsExactlyFourAndHandsBackTheDoor) {
  frames(1);
  load(3);
  // The fourth piece is placed by hand, not through load(), whose wait of 1.05 s would hide
  // whether the changes come at once.
  putInto(3, *drum);
  frames(2);
  EXPECT_FALSE(colliderOn(drum->gameObject()));
  EXPECT_TRUE(colliderOn(*door));
  EXPECT_FALSE(doorTaps->clickBlocked);
  EXPECT_TRUE(shown(2));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(piece(i).getComponent<SkinnedMeshRenderer>()->material(), level->CleanMaterials[i].get())
        << "piece " << i << " looks clean as soon as the fourth is in";

  // The fifth piece's collider is switched on by hand, so that a disabled collider cannot be the
  // reason it stays out.
  piece(4).getComponent<BoxCollider>()->setEnabled(true);
  putInto(4, *drum);
  run(1.5);
  EXPECT_EQ(holder(4), nullptr) << "the full drum takes nothing more";
  EXPECT_EQ(drum->Coun, 4);
}

TEST_F(DrumTest, AFullZoneLeavesThePieceWhereItWasDropped) {
  // With one slot removed, three pieces fill the drum and the fourth finds no place. It must keep
  // its position, stay without a parent and keep its collider, so it can still be picked up.
  GameObject::destroy(drum->transform().child(3)->gameObject());
  frames(1);
  load(3);
  putInto(3, *drum);
  run(1.5);
  EXPECT_EQ(holder(3), nullptr);
  EXPECT_EQ(piece(3).transform().position(), drum->transform().position());
  EXPECT_TRUE(colliderOn(piece(3)));
}

struct WashCase {
  const char* label;
  bool secondTap;
};

class WashTest : public WashingMachineTest, public ::testing::WithParamInterface<WashCase> {};

TEST_P(WashTest, TheDoorReopensEightSecondsAfterTheFourthPiece) {
  frames(1);
  load(3);
  putInto(3, *drum);
  frames(2);
  const double loaded = engine.time().time;
  if (GetParam().secondTap) tapDoor();
  // Runs up to a time counted from the fourth piece, not from the previous check, so rounding to
  // frames does not add up. The times passed in must increase.
  const auto at = [&](double seconds) { run(loaded + seconds - engine.time().time); };

  at(7.95);
  // The counter is the index of the piece brought out last; -1 means none has been yet.
  EXPECT_EQ(level->counter, -1);
  EXPECT_EQ(doorBool("Open"), !GetParam().secondTap);
  at(8.05);
  EXPECT_EQ(level->counter, 0);
  EXPECT_TRUE(doorBool("Open"));
  EXPECT_FALSE(doorBool("Close"));
  EXPECT_EQ(loop(1), "") << "the machine falls silent";
  EXPECT_FALSE(machine->getComponent<Animator>()->enabled());
  // Reopening plays the DoorClose clip as well, so it is heard once if the door was left open and
  // twice if the player had tapped it shut.
  EXPECT_EQ(effectCount("DoorClose"), GetParam().secondTap ? 2 : 1);

  at(8.95);
  EXPECT_NE(door->getComponent<BoxCollider>(), nullptr);
  EXPECT_FALSE(basket->gameObject().activeSelf());
  at(9.05);
  EXPECT_EQ(door->getComponent<BoxCollider>(), nullptr) << "the door takes no more taps";
  EXPECT_EQ(piece(0).transform().parent(), opening->transform().child(0));
  EXPECT_TRUE(colliderOn(piece(0)));
  EXPECT_FALSE(piece(0).getComponent<Drag3DXY>()->clickBlock);
  EXPECT_TRUE(basket->gameObject().activeSelf());
  EXPECT_TRUE(log->contains("machine finished cleaning door opening IF Condition", LogLevel::Info));

  // The hint is due at 8 + 2.2 = 10.2 s, between these two checks.
  at(10.15);
  EXPECT_FALSE(shown(4));
  at(10.25);
  EXPECT_TRUE(shown(4)) << "the laundry hint shows 2.2 s after the door reopens";
  EXPECT_EQ(piece(0).transform().localPosition(), Vec3(0.f));
  EXPECT_EQ(piece(0).transform().localScale(), Vec3(1.f));
}

INSTANTIATE_TEST_SUITE_P(Wash, WashTest, ::testing::Values(WashCase{"tapped shut", true}, WashCase{"left open", false}),
                         CaseName());

class BasketTest : public WashingMachineTest {
 protected:
  // The door is never tapped shut here and reopens by itself. About 10.5 s have passed since the
  // fourth piece, so piece 0 is already waiting at the opening.
  void SetUp() override {
    frames(1);
    load(4);
    run(9.5);
    ASSERT_EQ(level->counter, 0);
  }
  // Tests for exactly 1, so completing the level twice would fail as well.
  bool completed() { return pref(prefs::kLevelsCompleted) == 1; }
};

TEST_F(BasketTest, EachDropBringsTheNextPieceOutTwoSecondsLater) {
  EXPECT_FALSE(completed()) << "no drum drop completes the level";
  // Stops at four because the fifth piece has no successor. Two frames and 1.9 s make about 1.93
  // s, just before the next piece is due at 2 s; the further 0.15 s goes just past it.
  for (int i = 0; i < 4; ++i) {
    putInto(i, *basket);
    frames(2);
    ASSERT_EQ(holder(i), &basket->gameObject()) << "piece " << i;
    EXPECT_EQ(basket->Coun2, i + 1);
    run(1.9);
    EXPECT_NE(piece(i + 1).transform().parent(), opening->transform().child(0));
    run(0.15);
    EXPECT_EQ(level->counter, i + 1);
    EXPECT_EQ(piece(i + 1).transform().parent(), opening->transform().child(0)) << "piece " << i + 1;
    EXPECT_TRUE(colliderOn(piece(i + 1)));
  }
  EXPECT_FALSE(completed());
  EXPECT_EQ(effectCount("WashingMachineToBasket"), 4);
}

TEST_F(BasketTest, TheFifthDropCompletesTheLevelTwoSecondsLater) {
  for (int i = 0; i < 4; ++i) {
    putInto(i, *basket);
    // Each drop needs its 2 s to bring out the next piece, so the following one would not be ready
    // any sooner.
    run(2.2);
  }
  putInto(4, *basket);
  frames(2);
  ASSERT_EQ(holder(4), &basket->gameObject());
  run(1.9);
  EXPECT_FALSE(completed());
  run(0.15);
  EXPECT_TRUE(completed());
  EXPECT_TRUE(forUI());
  EXPECT_TRUE(log->contains("Level_Complete", LogLevel::Info));
  EXPECT_TRUE(log->contains("5", LogLevel::Info));
  run(3.0);
  EXPECT_EQ(pref(prefs::kLevelsCompleted), 1) << "the level completes once";
}

TEST_F(BasketTest, ADroppedPieceCrumplesAgainInTheBasket) {
  // In the zone a negative speed raises the weight; the large value makes the piece crumple within
  // the two seconds of this test.
  basket->speed = -50.f;
  putInto(0, *basket);
  run(0.5);
  const float early = crumple(0);
  run(1.5);
  EXPECT_GT(crumple(0), early);
  EXPECT_GE(crumple(0), 95.f);
}

class BlendShapeTest : public WashingMachineTest {};

TEST_F(BlendShapeTest, FlatteningAFlatPieceEndsAtOnce) {
  frames(1);
  SkinnedMeshRenderer& mesh = *piece(2).getComponent<SkinnedMeshRenderer>();
  mesh.setBlendShapeWeight(0, 0.f);
  const std::size_t running = engine.routines().runningCount();
  level->startRoutine(level->ReduceBlendShape(&mesh));
  // The count is read straight after the start, without a frame in between, so the routine must
  // have finished inside startRoutine.
  EXPECT_EQ(engine.routines().runningCount(), running);
  EXPECT_EQ(mesh.blendShapeWeight(0), 0.f);
}

struct RateCase {
  const char* label;
  float speed;
  float after;  // weight after 0.5 s from 100
};

class FlattenRateTest : public BlendShapeTest, public ::testing::WithParamInterface<RateCase> {};

// The level takes off 100 times its speed each second: at speed 1, half a second leaves 100 - 50 =
// 50; at speed 2 it leaves 100 - 100 = 0. The tolerance of 2 is a little more than one frame's
// step at speed 1, about 1.7.
TEST_P(FlattenRateTest, FlattensAtItsSpeed) {
  frames(1);
  level->speed = GetParam().speed;
  SkinnedMeshRenderer& mesh = *piece(2).getComponent<SkinnedMeshRenderer>();
  level->startRoutine(level->ReduceBlendShape(&mesh));
  run(0.5);
  EXPECT_NEAR(mesh.blendShapeWeight(0), GetParam().after, 2.f);
}

INSTANTIATE_TEST_SUITE_P(Rates, FlattenRateTest,
                         ::testing::Values(RateCase{"speed 1", 1.f, 50.f}, RateCase{"speed 2 stops at 0", 2.f, 0.f}),
                         CaseName());

TEST_F(BlendShapeTest, TheZoneRaisesTheCrumpleThreeASecondByDefault) {
  frames(1);
  // The zone starts inactive and is normally switched on by the first door tap, which this test
  // leaves out.
  drum->gameObject().setActive(true);
  SkinnedMeshRenderer& mesh = *piece(2).getComponent<SkinnedMeshRenderer>();
  mesh.setBlendShapeWeight(0, 0.f);
  // Has the same name as the level's routine but works the other way with the default speed: the
  // weight climbs from 0 to 3 in one second.
  drum->startRoutine(drum->ReduceBlendShape(&mesh));
  run(1.0);
  EXPECT_NEAR(mesh.blendShapeWeight(0), 3.f, 0.1f);
}

}  // namespace
}  // namespace spruce::test
