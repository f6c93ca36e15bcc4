/*
 * Runs a TweenSystem inside a test engine and checks where targets stand after a known number of
 * frames. Tests create objects, start tweens on them, advance time by quarter seconds and compare
 * positions, rotations, setter values and completion counts. Time moves only through the frame
 * calls, so the state between two of them is fixed and exact comparison is often possible. Later
 * tests change the set of tweens from inside callbacks and setters, or destroy targets, while the
 * system is stepping.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/CoreFixture.h"
#include "platform/tween/TweenSystem.h"

namespace spruce::test {
namespace {

// Quarter-second frames add up exactly, so progress lands on round numbers.
class TweenTest : public EngineTest {
 protected:
  // Four of these make one second, the duration most tweens here use.
  void quarters(int n) { frames(n, 0.25); }
  // Makes a new object on each call, even for a name already used, so looped cases do not inherit
  // a pose from the round before.
  Transform& object(const char* name, Transform* parent = nullptr) {
    return GameObject::create(name, parent).transform();
  }
  TweenSystem& system = engine.system<TweenSystem>();
};

::testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  // Compares each axis by itself. A tolerance of 0 still passes equal values, and so asks for an
  // exact match.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult sameRotation(const Quat& actual, const Quat& expected) {
  // The dot product is the cosine of half the angle between the rotations, so this limit lets
  // through about half a degree. abs() is there because q and -q are the same rotation. Euler
  // angles are used only for the message, as different triples can describe one rotation.
  if (std::abs(glm::dot(actual, expected)) > 1.f - 1e-5f) return ::testing::AssertionSuccess();
  const Vec3 a = eulerFromQuat(actual), e = eulerFromQuat(expected);
  return ::testing::AssertionFailure() << "Euler (" << a.x << ", " << a.y << ", " << a.z << ") is not (" << e.x
                                       << ", " << e.y << ", " << e.z << ")";
}

// Every operation lands on its end value in its own space, under a parent that
// is moved, turned a quarter about y and doubled, with the child at local (1,0,0)
// and so at world (10,0,-2).
TEST_F(TweenTest, EachOperationLandsInItsOwnSpace) {
  struct Case {
    const char* name;
    std::function<Tween(TweenSystem&, Transform&)> start;
    std::function<::testing::AssertionResult(const Transform&)> landed;
  };
  const Quat turn = glm::angleAxis(glm::radians(60.f), glm::normalize(Vec3(1, 1, 0)));
  // Local targets are checked with tolerance 0 where positions and scales are concerned; world
  // targets pass through the parent's transform and get the default tolerance. The single-axis
  // world moves also check that the other two world coordinates keep their starting values.
  const Case cases[] = {
      {"moveTo", [](TweenSystem& s, Transform& t) { return s.moveTo(t, {3, 4, 5}, 1); },
       [](const Transform& t) { return near(t.position(), {3, 4, 5}); }},
      {"moveLocal", [](TweenSystem& s, Transform& t) { return s.moveLocal(t, {3, 4, 5}, 1); },
       [](const Transform& t) { return near(t.localPosition(), {3, 4, 5}, 0); }},
      {"moveX", [](TweenSystem& s, Transform& t) { return s.moveX(t, 7, 1); },
       [](const Transform& t) { return near(t.position(), {7, 0, -2}); }},
      {"moveY", [](TweenSystem& s, Transform& t) { return s.moveY(t, 3, 1); },
       [](const Transform& t) { return near(t.position(), {10, 3, -2}); }},
      {"moveZ", [](TweenSystem& s, Transform& t) { return s.moveZ(t, 5, 1); },
       [](const Transform& t) { return near(t.position(), {10, 0, 5}); }},
      {"moveLocalX", [](TweenSystem& s, Transform& t) { return s.moveLocalX(t, 4, 1); },
       [](const Transform& t) { return near(t.localPosition(), {4, 0, 0}, 0); }},
      {"moveLocalY", [](TweenSystem& s, Transform& t) { return s.moveLocalY(t, 2, 1); },
       [](const Transform& t) { return near(t.localPosition(), {1, 2, 0}, 0); }},
      {"moveLocalZ", [](TweenSystem& s, Transform& t) { return s.moveLocalZ(t, -3, 1); },
       [](const Transform& t) { return near(t.localPosition(), {1, 0, -3}, 0); }},
      {"rotateTo Euler", [](TweenSystem& s, Transform& t) { return s.rotateTo(t, Vec3(20, 45, 0), 1); },
       [](const Transform& t) { return sameRotation(t.rotation(), quatFromEuler({20, 45, 0})); }},
      {"rotateLocalTo Euler", [](TweenSystem& s, Transform& t) { return s.rotateLocalTo(t, Vec3(30, 0, 10), 1); },
       [](const Transform& t) { return sameRotation(t.localRotation(), quatFromEuler({30, 0, 10})); }},
      {"rotateTo", [&](TweenSystem& s, Transform& t) { return s.rotateTo(t, turn, 1); },
       [&](const Transform& t) { return sameRotation(t.rotation(), turn); }},
      {"rotateLocalTo", [&](TweenSystem& s, Transform& t) { return s.rotateLocalTo(t, turn, 1); },
       [&](const Transform& t) { return sameRotation(t.localRotation(), turn); }},
      {"scaleTo uniform", [](TweenSystem& s, Transform& t) { return s.scaleTo(t, 3.f, 1); },
       [](const Transform& t) { return near(t.localScale(), Vec3(3), 0); }},
      {"scaleTo per axis", [](TweenSystem& s, Transform& t) { return s.scaleTo(t, Vec3(1, 2, 3), 1); },
       [](const Transform& t) { return near(t.localScale(), {1, 2, 3}, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& parent = object("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale(Vec3(2));
    Transform& child = object("child", &parent);
    child.setLocalPosition({1, 0, 0});
    // Confirms the set-up before anything moves: (1,0,0) is doubled to (2,0,0), turned to (0,0,-2)
    // and shifted by the parent's (10,0,0).
    ASSERT_TRUE(near(child.position(), {10, 0, -2}));

    Tween tween = c.start(system, child);
    quarters(2);
    EXPECT_TRUE(tween.isActive());
    // Guards against a check that would pass without the tween doing anything.
    EXPECT_FALSE(c.landed(child)) << "already there half way";
    quarters(2);
    EXPECT_FALSE(tween.isActive());
    EXPECT_TRUE(c.landed(child));
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadUntilAnotherIsGiven) {
  Transform& eased = object("eased");
  Transform& linear = object("linear");
  system.moveLocalX(eased, 4, 1);
  // The ease is set after the tween is created but before its first step. At half time linear
  // gives 2 of 4, while out-quad gives 1 - 0.5 * 0.5 = 0.75, so 3 of 4.
  system.moveLocalX(linear, 4, 1).ease(Ease::Linear);
  quarters(2);
  EXPECT_FLOAT_EQ(eased.localPosition().x, 3.f) << "out-quad is 3/4 of the way at half time";
  EXPECT_FLOAT_EQ(linear.localPosition().x, 2.f);
}

TEST_F(TweenTest, FloatValueRunsThroughTheSetter) {
  std::vector<float> seen;
  // In-quad squares the time: at 0.25 the value is 2 + 4 * 0.0625 = 2.25, at 0.75 it is 2 + 4 *
  // 0.5625 = 4.25. Five frames give four values, so the setter is not called with the start value,
  // nor again after the end.
  system.tweenFloat(2, 6, 1, [&](float v) { seen.push_back(v); }).ease(Ease::InQuad);
  quarters(5);
  EXPECT_EQ(seen, (std::vector<float>{2.25f, 3.f, 4.25f, 6.f}));
}

TEST_F(TweenTest, DelayWaitsThenStartsFromWhereTheTargetIsThen) {
  Transform& t = object("a");
  bool done = false;
  system.moveLocalX(t, 10, 1).ease(Ease::Linear).delay(0.5f).onComplete([&] { done = true; });
  quarters(1);
  EXPECT_EQ(t.localPosition().x, 0.f);
  // Moves the target during the wait. The tween then runs from 6 to 10, so half a second later it
  // stands at 8; a start read at creation would give 5.
  t.setLocalPosition({6, 0, 0});
  quarters(1);
  EXPECT_FLOAT_EQ(t.localPosition().x, 6.f) << "the start is read when the delay ends";
  quarters(2);
  EXPECT_FLOAT_EQ(t.localPosition().x, 8.f);
  quarters(1);
  EXPECT_FALSE(done);
  quarters(1);
  EXPECT_EQ(t.localPosition().x, 10.f);
  EXPECT_TRUE(done);
}

// From (350, 340, 20) to (10, 20, 340) every angle crosses 0; half way is no
// rotation at all, where the long way round would be upside down.
TEST_F(TweenTest, EulerRotationTurnsTheShortWayRound) {
  const struct {
    const char* name;
    std::function<Tween(TweenSystem&, Transform&, const Vec3&)> start;
  } cases[] = {
      {"world", [](TweenSystem& s, Transform& t, const Vec3& to) { return s.rotateTo(t, to, 1); }},
      {"local", [](TweenSystem& s, Transform& t, const Vec3& to) { return s.rotateLocalTo(t, to, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = object("a");
    t.setEulerAngles({350, 340, 20});
    c.start(system, t, {10, 20, 340}).ease(Ease::Linear);
    quarters(1);
    // A quarter of each short way: 350 to 370 gives 355, 340 to 380 gives 350, and 20 to -20 gives
    // 10.
    EXPECT_TRUE(sameRotation(t.rotation(), quatFromEuler({355, 350, 10})));
    quarters(1);
    EXPECT_TRUE(sameRotation(t.rotation(), Quat(1, 0, 0, 0)));
    quarters(2);
    EXPECT_TRUE(sameRotation(t.rotation(), quatFromEuler({10, 20, 340})));
  }
}

// -q is the same rotation as q; either way the arc is the short one.
TEST_F(TweenTest, QuaternionRotationTakesTheShortArc) {
  // Of q and -q, one has a negative dot product with the start, and plain interpolation towards
  // that one would go the long way. Half of the short way from 350 to 10 degrees is no turn at
  // all.
  for (float sign : {1.f, -1.f}) {
    SCOPED_TRACE(sign);
    Transform& t = object("a");
    t.setRotation(quatFromEuler({0, 350, 0}));
    system.rotateTo(t, sign * quatFromEuler({0, 10, 0}), 1).ease(Ease::Linear);
    quarters(2);
    EXPECT_TRUE(sameRotation(t.rotation(), Quat(1, 0, 0, 0)));
  }
}

// Evenly in angle: a quarter of the time is a quarter of the turn.
TEST_F(TweenTest, QuaternionRotationTurnsAtAnEvenRate) {
  Transform& t = object("a");
  // The wide angle tells even turning apart from blending the quaternions and normalising, which
  // would reach only about 34.5 degrees after a quarter of the time instead of 40.
  system.rotateLocalTo(t, glm::angleAxis(glm::radians(160.f), axis::up), 1).ease(Ease::Linear);
  quarters(1);
  EXPECT_TRUE(sameRotation(t.localRotation(), glm::angleAxis(glm::radians(40.f), axis::up)));
}

// Under the turned parent, x and y move in world space together, each on its own clock.
TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesFree) {
  Transform& parent = object("parent");
  parent.setLocalEulerAngles({0, 90, 0});
  Transform& child = object("child", &parent);
  child.setPosition({10, 0, -2});
  // The parent's turn makes world x the child's local z, so writing local axes would show. After
  // half a second x is half way from 10 to 7 and y has already finished; a tween that wrote back
  // the whole position from its own start would undo the other's axis.
  system.moveX(child, 7, 1).ease(Ease::Linear);
  system.moveY(child, 3, 0.5f).ease(Ease::Linear);
  quarters(2);
  EXPECT_TRUE(near(child.position(), {8.5f, 3, -2}));
  quarters(2);
  EXPECT_TRUE(near(child.position(), {7, 3, -2}));
}

TEST_F(TweenTest, LoopsPlayTheirCountThenCompleteOnce) {
  // Restart shows 0 and not 4 after the fourth quarter: a moment on the border between two plays
  // belongs to the next one. Only the last play rests on its end value. Yoyo cannot show this, as
  // both plays meet at 4.
  const struct {
    const char* name;
    int count;
    LoopType type;
    std::vector<float> xs;  // after each quarter second
  } cases[] = {
      {"yoyo twice ends at the start", 2, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0}},
      {"yoyo three times ends at the end", 3, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}},
      {"restart jumps back", 2, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = object("a");
    int done = 0;
    Tween tween = system.moveLocalX(t, 4, 1).ease(Ease::Linear).loops(c.count, c.type).onComplete([&] { ++done; });
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      quarters(1);
      EXPECT_EQ(t.localPosition().x, c.xs[i]) << "after quarter " << i + 1;
      EXPECT_EQ(done, i + 1 == c.xs.size() ? 1 : 0) << "after quarter " << i + 1;
    }
    // Further frames must not fire the callback again.
    quarters(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween.isActive());
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Transform& t = object("a");
  bool done = false;
  Tween tween =
      system.moveLocalX(t, 4, 1).ease(Ease::Linear).loops(-1, LoopType::Yoyo).onComplete([&] { done = true; });
  // 41 quarters are ten full plays and one quarter more, so x is 1 on the way out. Four more begin
  // the twelfth play, where a quarter on the way back is 3.
  quarters(41);
  EXPECT_EQ(t.localPosition().x, 1.f) << "eleventh play, forwards";
  quarters(4);
  EXPECT_EQ(t.localPosition().x, 3.f) << "twelfth play, backwards";
  EXPECT_TRUE(tween.isActive());
  // Without an argument, kill() stops the tween and skips onComplete.
  tween.kill();
  quarters(1);
  EXPECT_FALSE(tween.isActive());
  EXPECT_FALSE(done);
}

// The second tween starts in the step where the first ends, from its end pose,
// and moves on the very next frame.
TEST_F(TweenTest, ChainStartedFromACallbackHasNoGap) {
  Transform& t = object("a");
  // Declared out here because the callbacks hold references to both variables and run later,
  // during the frames.
  Tween second;
  bool done = false;
  system.moveLocalX(t, 1, 1).ease(Ease::Linear).onComplete([&] {
    second = system.moveLocalX(t, 2, 1).ease(Ease::Linear).onComplete([&] { done = true; });
  });
  quarters(4);
  EXPECT_EQ(t.localPosition().x, 1.f);
  EXPECT_TRUE(second.isActive());
  // Had it waited for the next frame to start, it would start from here.
  t.setLocalPosition({5, 0, 0});
  quarters(1);
  // A quarter of the way from 1 to 2. Starting from the 5 set above would give 4.25 instead.
  EXPECT_FLOAT_EQ(t.localPosition().x, 1.25f);
  quarters(3);
  EXPECT_EQ(t.localPosition().x, 2.f);
  EXPECT_TRUE(done);
}

// Starts a tween from its first update.
class Launcher : public Behaviour {
 public:
  void update() override {
    // The launched flag keeps the component from starting a second tween once the first has ended
    // and is no longer active.
    if (!tween.isActive() && !launched) {
      launched = true;
      tween = tweens().moveLocalX(transform(), 4, 1).ease(Ease::Linear);
    }
  }
  Tween tween;
  bool launched = false;
};

TEST_F(TweenTest, TweenMadeDuringAFrameCountsTimeFromTheNext) {
  auto& launcher = GameObject::create("a").addComponent<Launcher>();
  quarters(1);
  ASSERT_TRUE(launcher.tween.isActive());
  // The frame that creates the tween gives it no time, although the tween is already active. Three
  // further frames then bring it to 3 of 4, and the fourth ends it.
  EXPECT_EQ(launcher.transform().localPosition().x, 0.f);
  quarters(3);
  EXPECT_EQ(launcher.transform().localPosition().x, 3.f);
  quarters(1);
  EXPECT_EQ(launcher.transform().localPosition().x, 4.f);
  EXPECT_FALSE(launcher.tween.isActive());
}

TEST_F(TweenTest, KillAllStopsEveryTweenWhereItIsWithoutCallbacks) {
  int completed = 0;
  std::vector<Transform*> targets = {&object("a"), &object("b"), &object("c")};
  std::vector<Tween> handles;
  for (Transform* t : targets)
    handles.push_back(system.moveLocalX(*t, 4, 1).ease(Ease::Linear).onComplete([&] { ++completed; }));
  // A tween with no target object, which killAll() must stop as well.
  handles.push_back(system.tweenFloat(0, 1, 0.5f, [](float) {}).onComplete([&] { ++completed; }));
  quarters(1);
  system.killAll();
  // The count and the handles change at once, without waiting for the next step.
  EXPECT_EQ(system.activeCount(), 0u);
  for (const Tween& h : handles) EXPECT_FALSE(h.isActive());
  quarters(4);
  EXPECT_EQ(completed, 0);
  // Each target stays at a quarter of the way, neither finished nor put back.
  for (Transform* t : targets) EXPECT_EQ(t->localPosition().x, 1.f);
}

// The first tween's callback kills everything, including a tween due to
// complete in the same step, then starts a new one, which survives.
TEST_F(TweenTest, CallbackMayKillAllAndStartAgain) {
  Transform& a = object("a");
  Transform& b = object("b");
  Transform& c = object("c");
  Tween restarted;
  int secondDone = 0;
  // This tween is created first, and its callback runs before the second tween has taken its last
  // step. That is why b stays at 0.5 with its own callback unused. killAll() may only affect the
  // tweens that exist when it is called, not the one started right after it.
  system.moveLocalX(a, 1, 0.5f).ease(Ease::Linear).onComplete([&] {
    system.killAll();
    restarted = system.moveLocalX(c, 1, 0.5f).ease(Ease::Linear);
  });
  Tween second = system.moveLocalX(b, 1, 0.5f).ease(Ease::Linear).onComplete([&] { ++secondDone; });
  quarters(2);
  EXPECT_EQ(secondDone, 0);
  EXPECT_FALSE(second.isActive());
  EXPECT_EQ(b.localPosition().x, 0.5f) << "killed before its last step";
  EXPECT_TRUE(restarted.isActive());
  EXPECT_EQ(system.activeCount(), 1u);
  // The restarted tween gets its full half second after the step that created it.
  quarters(2);
  EXPECT_EQ(c.localPosition().x, 1.f);
  EXPECT_FALSE(restarted.isActive());
}

TEST_F(TweenTest, SetterMayKillOrCompleteItsOwnTween) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "kill");
    Tween self;
    std::vector<float> seen;
    bool done = false;
    // self is captured by reference: it is still an empty handle while the tween is being built
    // and is filled in before the first frame calls the setter.
    self = system.tweenFloat(0, 1, 1, [&](float v) {
                   seen.push_back(v);
                   // The exact comparison works because linear quarters hit 0.5 precisely. With
                   // complete set, the setter is entered once more with 1 from within this call;
                   // otherwise 0.5 stays the last value. The five frames run past the duration, so
                   // any later call would show up in seen.
                   if (v == 0.5f) self.kill(complete);
                 })
               .ease(Ease::Linear)
               .onComplete([&] { done = true; });
    quarters(5);
    const std::vector<float> expected =
        complete ? std::vector<float>{0.25f, 0.5f, 1.f} : std::vector<float>{0.25f, 0.5f};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(done, complete);
    EXPECT_FALSE(self.isActive());
  }
}

// New tweens grow the storage while the setter that makes them is running.
TEST_F(TweenTest, SetterMayStartManyTweens) {
  std::vector<float> seen;
  std::vector<Transform*> spawned;
  system
      .tweenFloat(0, 1, 1,
                  [&](float v) {
                    seen.push_back(v);
                    // Only the first call spawns; later ones just record their value. The running
                    // setter and its captures must survive the 256 additions, and its own tween
                    // must carry on without a missed or repeated value.
                    if (!spawned.empty()) return;
                    for (int i = 0; i < 256; ++i) {
                      spawned.push_back(&object("spawned"));
                      system.moveLocalX(*spawned.back(), 1, 0.25f);
                    }
                  })
      .ease(Ease::Linear);
  quarters(4);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
  for (Transform* t : spawned) EXPECT_EQ(t->localPosition().x, 1.f);
  EXPECT_EQ(system.activeCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfOneTargetLeavesTheRest) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "kill");
    Transform& a = object("a");
    Transform& b = object("b");
    int aDone = 0;
    float fill = 0;
    system.moveLocalX(a, 4, 1).ease(Ease::Linear).onComplete([&] { ++aDone; });
    system.scaleTo(a, 3.f, 1).ease(Ease::Linear).onComplete([&] { ++aDone; });
    // The last argument ties the float tween to a's game object, so killTweensOf(a) finds it
    // although it moves no transform.
    system.tweenFloat(0, 1, 1, [&](float v) { fill = v; }, &a.gameObject()).ease(Ease::Linear);
    Tween other = system.moveLocalX(b, 4, 1).ease(Ease::Linear);
    quarters(1);
    // Stopped after a quarter, x is 1 of 4, scale is 1 + 2 * 0.25 = 1.5 and fill is 0.25. With
    // complete they jump to 4, 3 and 1. aDone reaches only 2, since the float tween has no
    // callback.
    system.killTweensOf(a, complete);
    quarters(1);
    EXPECT_EQ(a.localPosition().x, complete ? 4.f : 1.f);
    EXPECT_EQ(a.localScale().x, complete ? 3.f : 1.5f);
    EXPECT_EQ(fill, complete ? 1.f : 0.25f);
    EXPECT_EQ(aDone, complete ? 2 : 0);
    EXPECT_TRUE(other.isActive());
    EXPECT_EQ(b.localPosition().x, 2.f);
    // The tween on b is still running and would otherwise go on into the next round.
    system.killAll();
  }
}

TEST_F(TweenTest, KillWithCompleteLandsOnTheFinalValueOnce) {
  // finalX is where the last play would end: back at 0 for two yoyo plays. An endless tween has no
  // last play and lands on its target value, and one still in its delay lands without ever having
  // started.
  const struct {
    const char* name;
    std::function<void(Tween&)> setUp;
    float finalX;
  } cases[] = {
      {"single play", [](Tween&) {}, 4},
      {"yoyo twice", [](Tween& t) { t.loops(2, LoopType::Yoyo); }, 0},
      {"endless", [](Tween& t) { t.loops(-1, LoopType::Restart); }, 4},
      {"still waiting", [](Tween& t) { t.delay(5); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = object("a");
    int done = 0;
    Tween tween = system.moveLocalX(t, 4, 1).onComplete([&] { ++done; });
    c.setUp(tween);
    quarters(1);
    tween.kill(true);
    // The second call finds the tween already ended and must neither move the target nor call back
    // again.
    tween.kill(true);
    EXPECT_EQ(t.localPosition().x, c.finalX);
    EXPECT_EQ(done, 1);
    quarters(1);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  Transform& parent = object("parent");
  Transform& child = object("child", &parent);
  int done = 0;
  std::vector<float> seen;
  // These are left to the system to notice that their target is gone, by stepping on past the end.
  // The group after it is instead asked to complete through its handles once the objects have been
  // destroyed. Between them they cover a parent, a child that goes with it, and float tweens tied
  // to each.
  const Tween stepped[] = {
      system.moveLocalX(parent, 4, 1).onComplete([&] { ++done; }),
      system.rotateTo(child, Vec3(0, 90, 0), 1).onComplete([&] { ++done; }),
      system.tweenFloat(0, 1, 1, [&](float v) { seen.push_back(v); }, &parent.gameObject()).onComplete([&] { ++done; }),
  };
  Tween completed[] = {
      system.moveLocalX(child, 4, 1).onComplete([&] { ++done; }),
      system.tweenFloat(0, 1, 1, [](float) {}, &child.gameObject()).onComplete([&] { ++done; }),
  };
  quarters(1);
  GameObject::destroy(parent.gameObject());
  quarters(1);  // the objects go at the end of this frame
  // The setter still ran in the frame that destroyed the object, because removal waits for the end
  // of that frame.
  EXPECT_EQ(seen.size(), 2u);
  for (Tween& t : completed) {
    EXPECT_FALSE(t.isActive());
    // Completing must not touch the missing target or run the callback.
    t.kill(true);
  }
  quarters(4);
  for (const Tween& t : stepped) EXPECT_FALSE(t.isActive());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(system.activeCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  Transform& t = object("a");
  Tween tween = system.moveLocalX(t, 4, 1).ease(Ease::Linear).delay(0.25f);
  // One quarter is spent on the delay and one on the move.
  quarters(2);
  EXPECT_EQ(t.localPosition().x, 1.f);
  engine.time().timeScale = 0;
  quarters(8);
  EXPECT_EQ(t.localPosition().x, 1.f);
  EXPECT_TRUE(tween.isActive());
  engine.time().timeScale = 2;
  // At double speed a quarter-second frame counts as half a second: x goes from 1 to 3, and the
  // next frame overshoots the end and stops at 4.
  quarters(1);
  EXPECT_EQ(t.localPosition().x, 3.f);
  quarters(1);
  EXPECT_EQ(t.localPosition().x, 4.f);
  EXPECT_FALSE(tween.isActive());
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextStep) {
  Transform& t = object("a");
  int done = 0;
  system.moveLocal(t, {1, 2, 3}, 0).onComplete([&] { ++done; });
  // Even with no duration, nothing moves inside the call that creates the tween; the options
  // chained on afterwards still count.
  EXPECT_EQ(t.localPosition(), Vec3(0));
  frames(1);
  EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(done, 1);
  frames(2);
  EXPECT_EQ(done, 1);

  Transform& endless = object("endless");
  // Plays without length cannot be counted off, so the endless tween holds its end value and stays
  // active. done is shared with the first tween and must remain at the 1 it left.
  Tween held = system.moveLocalY(endless, 5, 0).loops(-1, LoopType::Yoyo).onComplete([&] { ++done; });
  frames(3);
  EXPECT_EQ(endless.localPosition().y, 5.f);
  EXPECT_TRUE(held.isActive());
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace spruce::test
