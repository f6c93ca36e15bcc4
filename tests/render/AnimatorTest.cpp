/*
 * Checks the animation code from the bottom up: sampling one track, turning elapsed time into clip
 * time, then an Animator that plays clips on named child objects and changes state by bool
 * parameters. The door and shake fixtures build objects and states before each test; a test then
 * sets parameters and runs frames, after which the state and pose are read. Frame counts stand for
 * time at 60 frames a second, and the first frame after a change of state shows the new clip's
 * first key. Warnings about unknown names are read back from the log.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/CoreFixture.h"
#include "platform/render/Animator.h"

namespace spruce::test {
namespace {

// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, hence
  // the factor 2: 110 degrees gives cos 55 = 0.574 and back to 110. The absolute value treats q
  // and -q as the same rotation, and the min keeps a value rounded to just above 1 from making
  // acos return NaN.
  return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

struct SampleCase {
  Interpolation interpolation;
  float time;
  float expected;
  // googletest finds this by argument-dependent lookup and uses it to describe a failing case, in
  // place of the raw bytes.
  friend void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << (c.interpolation == Interpolation::Smooth ? "smooth" : "linear") << " at " << c.time;
  }
};

class TrackSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TrackSampleTest, SamplesBetweenAndBeyondKeys) {
  const SampleCase& c = GetParam();
  AnimationTrack track{"", AnimatedProperty::LocalPosition, c.interpolation, {}};
  // Linear at 1.5 is a quarter of the way from 0 to 10, so 2.5. Smooth eases that quarter to 0.25
  // * 0.25 * (3 - 2 * 0.25) = 0.15625, giving 1.5625; on the falling span, 3.25 gives 10 - 4 *
  // 0.15625 = 9.375. Times before the first key or after the last take that key's value.
  track.key(1.f, Vec3{0.f}).key(3.f, Vec3{10.f}).key(4.f, Vec3{6.f});
  EXPECT_NEAR(track.sample(c.time).y, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Keys, TrackSampleTest,
                         ::testing::Values(SampleCase{Interpolation::Linear, 0.f, 0.f},
                                           SampleCase{Interpolation::Linear, 1.5f, 2.5f},
                                           SampleCase{Interpolation::Linear, 3.5f, 8.f},
                                           SampleCase{Interpolation::Linear, 9.f, 6.f},
                                           SampleCase{Interpolation::Smooth, 1.5f, 1.5625f},
                                           SampleCase{Interpolation::Smooth, 2.f, 5.f},
                                           SampleCase{Interpolation::Smooth, 3.f, 10.f},
                                           SampleCase{Interpolation::Smooth, 3.25f, 9.375f}));

TEST(AnimationClipTest, LoopingClipsWrapAndOneShotsHoldTheirEnd) {
  AnimationClip loop("shake", true);
  loop.track("Body", AnimatedProperty::LocalPosition).key(0.f, Vec3{0.f}).key(0.4f, Vec3{1.f});
  AnimationClip once("open");
  once.track("Hinge", AnimatedProperty::LocalEulerAngles).key(0.f, Vec3{0.f}).key(1.f, Vec3{0, -110, 0});
  once.track("Hinge", AnimatedProperty::LocalScale).key(0.f, Vec3{1.f}).key(1.5f, Vec3{2.f});
  EXPECT_FLOAT_EQ(loop.length(), 0.4f);
  // Two whole rounds of 0.4 fit into 1, which leaves 0.2.
  EXPECT_NEAR(loop.localTime(1.f), 0.2f, 1e-5f);
  // The clip is as long as its longest track, here the 1.5 of the scale and not the 1 of the
  // angle.
  EXPECT_FLOAT_EQ(once.length(), 1.5f);
  EXPECT_FLOAT_EQ(once.localTime(7.f), 1.5f);
}

// A door with a hinge that opens on "Open" and closes on "Close", as the
// washing machine's door does.
class DoorTest : public EngineTest {
 protected:
  // The initialisers of the members below run before this body, in the order door, hinge,
  // animator, so a reordering would break the references between them.
  DoorTest() {
    auto open = std::make_shared<AnimationClip>("DoorOpen");
    open->track("Hinge", AnimatedProperty::LocalEulerAngles).key(0.f, Vec3{0.f}).key(1.f, kOpen);
    auto close = std::make_shared<AnimationClip>("DoorClose");
    close->track("Hinge", AnimatedProperty::LocalEulerAngles).key(0.f, kOpen).key(1.f, Vec3{0.f});
    // The first state added is the one the animator starts in. It has no clip, so the hinge keeps
    // whatever pose it has.
    animator.addState("Closed");
    animator.addState("Opening", open);
    animator.addState("Closing", close);
    animator.addTransition("Closed", "Opening", "Open");
    animator.addTransition("Opening", "Closing", "Close");
    animator.addTransition("Closing", "Opening", "Open");
  }
  // An unsigned angle from the unrotated pose: fully open reads 110, although the hinge turns by
  // -110.
  float openness() const { return angleBetween(hinge.transform().localRotation(), Quat{1, 0, 0, 0}); }
  // Keeps the two parameters opposite. With both true, Opening and Closing would each have a way
  // out to the other.
  void tap(bool open) {
    animator.setBool("Open", open);
    animator.setBool("Close", !open);
  }

  static constexpr Vec3 kOpen{0.f, -110.f, 0.f};
  GameObject& door = GameObject::create("MachineDoor");
  GameObject& hinge = GameObject::create("Hinge", &door.transform());
  Animator& animator = door.addComponent<Animator>();
};

TEST_F(DoorTest, OpensOnOpenAndClosesOnClose) {
  frames(10);
  EXPECT_EQ(animator.currentState(), "Closed");
  EXPECT_NEAR(openness(), 0.f, 1e-3f);

  tap(true);
  // One frame enters Opening at its first key, and 30 more make half a second, which is half of
  // the 110 degrees.
  frames(31);
  EXPECT_EQ(animator.currentState(), "Opening");
  EXPECT_NEAR(openness(), 55.f, 0.5f);
  frames(40);
  EXPECT_NEAR(angleBetween(hinge.transform().localRotation(), quatFromEuler(kOpen)), 0.f, 0.1f)
      << "a one-shot clip holds its last pose";

  tap(false);
  frames(70);
  EXPECT_EQ(animator.currentState(), "Closing");
  EXPECT_NEAR(openness(), 0.f, 1e-2f);

  tap(true);
  frames(70);
  EXPECT_NEAR(openness(), 110.f, 0.1f) << "it opens again";
}

TEST_F(DoorTest, ADisabledAnimatorLeavesTransformsWhereTheyAre) {
  tap(true);
  frames(31);
  animator.setEnabled(false);
  const Quat halfOpen = hinge.transform().localRotation();
  tap(false);
  frames(60);
  // Compared exactly, because a disabled animator must not write the rotation at all.
  EXPECT_EQ(hinge.transform().localRotation(), halfOpen);

  // Enabled again it starts over from its default state.
  animator.setEnabled(true);
  // Open is still false from the last tap, so Closed has no transition to take, although Close is
  // true.
  frames(1);
  EXPECT_EQ(animator.currentState(), "Closed");
  EXPECT_EQ(hinge.transform().localRotation(), halfOpen) << "the default state has no clip";
  tap(true);
  frames(1);
  EXPECT_NEAR(openness(), 0.f, 1e-3f) << "the opening clip starts at its first key";
}

TEST_F(DoorTest, UnknownParametersAreLoggedAndReadFalse) {
  // Parameters exist through the transitions that name them. Setting an unknown one logs a warning
  // and does not add it, so reading it back gives false.
  animator.setBool("Opne", true);
  EXPECT_FALSE(animator.getBool("Opne"));
  EXPECT_TRUE(log->contains("animator on 'MachineDoor' has no parameter 'Opne'", LogLevel::Warning));
  frames(30);
  EXPECT_EQ(animator.currentState(), "Closed");
}

TEST_F(DoorTest, AClipTrackWithoutItsObjectIsLoggedAndTheRestStillMoves) {
  auto clip = std::make_shared<AnimationClip>("Wobble");
  // Paths start at the animator's object. A track whose path finds nothing is passed over, and the
  // hinge track beside it still plays.
  clip->track("Missing/Part", AnimatedProperty::LocalPosition).key(0.f, Vec3{0.f}).key(1.f, Vec3{1.f});
  clip->track("Hinge", AnimatedProperty::LocalScale).key(0.f, Vec3{1.f}).key(1.f, Vec3{3.f});
  animator.addState("Wobble", clip);
  // Enters the state directly; no transition leads to it.
  animator.play("Wobble");
  frames(70);
  EXPECT_TRUE(log->contains("animator on 'MachineDoor': clip 'Wobble' finds no object at 'Missing/Part'",
                            LogLevel::Warning));
  EXPECT_NEAR(hinge.transform().localScale().x, 3.f, 1e-4f);
  // An unknown state is refused with a warning, and the current one stays.
  animator.play("Nowhere");
  EXPECT_TRUE(log->contains("animator on 'MachineDoor' has no state 'Nowhere'", LogLevel::Warning));
  EXPECT_EQ(animator.currentState(), "Wobble");
}

// The machine body shakes while its animator is enabled.
class ShakeTest : public EngineTest {
 protected:
  ShakeTest() {
    auto shake = std::make_shared<AnimationClip>("Shake", true);
    shake->track("Body", AnimatedProperty::LocalPosition, Interpolation::Smooth)
        .key(0.f, Vec3{0.f})
        .key(0.05f, Vec3{0.02f, 0.f, 0.f})
        .key(0.1f, Vec3{-0.02f, 0.f, 0.f})
        .key(0.15f, Vec3{0.f});
    animator.addState("Run", shake);
    // Off from the start. Run is the starting state, so enabling the animator is enough to begin
    // the shake.
    animator.setEnabled(false);
  }
  // Collects the distinct x values seen after each of n frames. They are compared exactly, so a
  // body at rest gives a set of one and the slightest drift would add a second.
  std::set<float> sampledX(int n) {
    std::set<float> xs;
    for (int i = 0; i < n; ++i) {
      frames(1);
      xs.insert(body.transform().localPosition().x);
    }
    return xs;
  }
  GameObject& machine = GameObject::create("Machine");
  GameObject& body = GameObject::create("Body", &machine.transform());
  Animator& animator = machine.addComponent<Animator>();
};

TEST_F(ShakeTest, ShakesOnlyWhileEnabled) {
  EXPECT_EQ(sampledX(20), (std::set<float>{0.f}));

  animator.setEnabled(true);
  // The clip lasts 0.15 seconds, or 9 frames, so 20 frames cover two rounds. Smooth easing does
  // not overshoot its keys, so the outer keys bound the values, with a little room for rounding.
  const auto moving = sampledX(20);
  EXPECT_GT(moving.size(), 4u);
  EXPECT_LE(*moving.rbegin(), 0.02f + 1e-6f);
  EXPECT_GE(*moving.begin(), -0.02f - 1e-6f);

  animator.setEnabled(false);
  const float x = body.transform().localPosition().x;
  EXPECT_EQ(sampledX(20), (std::set<float>{x}));
}

TEST_F(ShakeTest, ShakingRunsInScaledTime) {
  animator.setEnabled(true);
  frames(3);
  const Vec3 p = body.transform().localPosition();
  // Frames still run at a time scale of 0, but the clip gets no time, so the pose has to stay
  // exactly as it was.
  engine.time().timeScale = 0.0;
  frames(10);
  EXPECT_EQ(body.transform().localPosition(), p);
}

// A character's controller with "Run" and "Pick".
struct Step {
  bool run;
  bool pick;
  const char* expected;
};

TEST(AnimatorStateTest, TransitionsFollowTheParameters) {
  Engine engine;
  Animator& a = GameObject::create("Player").addComponent<Animator>();
  for (const char* s : {"Idle", "Run", "Pick"}) a.addState(s);
  a.addTransition("Idle", "Run", "Run", true);
  a.addTransition("Idle", "Pick", "Pick", true);
  a.addTransition("Run", "Pick", "Pick", true);
  a.addTransition("Run", "Idle", "Run", false);
  a.addTransition("Pick", "Run", "Pick", false);
  EXPECT_TRUE(a.hasParameter("Run"));
  EXPECT_TRUE(a.hasParameter("Pick"));
  // Each row starts from the state the row before it left, so their order matters. In the third
  // row both ways out of Run are open, to Pick and to Idle, and the expected Pick is the
  // transition added first.
  const Step steps[] = {{false, false, "Idle"}, {true, false, "Run"},  {false, true, "Pick"},
                        {true, false, "Run"},   {false, false, "Idle"}, {false, true, "Pick"}};
  for (const Step& s : steps) {
    a.setBool("Run", s.run);
    a.setBool("Pick", s.pick);
    EXPECT_EQ(a.getBool("Run"), s.run);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(a.currentState(), s.expected) << "run " << s.run << " pick " << s.pick;
  }
}

}  // namespace
}  // namespace spruce::test
