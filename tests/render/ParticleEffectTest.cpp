/*
 * Runs particle effects for set numbers of frames and checks how many particles are out, where
 * they are and how they look. An effect goes from idle to emitting, then to playing with just its
 * live particles left, and back to idle; the tests walk this path through play, stop, clear and
 * showing or hiding the object. Most start from one plain group of settings and change what they
 * need, so expected counts come from bursts plus rate times time, minus what has died.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "platform/render/ParticleEffect.h"

namespace spruce::test {
namespace {

class ParticleEffectTest : public EngineTest {
 protected:
  // A plain effect whose counts are easy to follow: 10 per second for 1 s, living 2 s.
  static ParticleSettings counted() {
    ParticleSettings s;
    s.emissionRate = 10.f;
    s.burstCount = 5;
    s.lifetime = 2.f;
    s.duration = 1.f;
    s.playOnAwake = false;
    s.seed = 7;
    return s;
  }
  ParticleEffect& effect(ParticleSettings s, const std::string& name = "fx") {
    return GameObject::create(name).addComponent<ParticleEffect>(std::move(s));
  }
  void steps(int n, double seconds = 0.1) { frames(n, seconds); }
};

TEST_F(ParticleEffectTest, PlayBurstsThenEmitsAtTheRateForOneCycle) {
  ParticleEffect& fx = effect(counted());
  EXPECT_FALSE(fx.isPlaying());
  steps(3);
  EXPECT_TRUE(fx.particles().empty()) << "playOnAwake is off";

  fx.play();
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_EQ(fx.particles().size(), 5u) << "the burst comes at once";
  steps(5);
  EXPECT_EQ(fx.particles().size(), 10u);
  steps(5);
  EXPECT_EQ(fx.particles().size(), 15u);
  EXPECT_FALSE(fx.isEmitting()) << "a one-shot effect emits for its duration";
  EXPECT_TRUE(fx.isPlaying()) << "its particles are still out";
  // The last particles leave at 1 s and live 2 s, so 1 s + 2.1 s is just past the end of all of
  // them.
  steps(21);
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
  auto s = counted();
  s.looping = true;
  ParticleEffect& fx = effect(s);
  fx.play();
  // 0.4 s gives 5 + 4 = 9 particles. The next 0.3 s is well within their 2 s, so the count must
  // hold, and the 2 s after that outlasts them.
  steps(4);
  const std::size_t out = fx.particles().size();
  fx.stop();
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());
  steps(3);
  EXPECT_EQ(fx.particles().size(), out) << "no new particles, none cut short";
  steps(20);
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, LoopingEffectBurstsEveryCycle) {
  auto s = counted();
  s.looping = true;
  // Long enough that nothing dies within the 2.5 s, so the count is simply all that was sent out.
  s.lifetime = 10.f;
  ParticleEffect& fx = effect(s);
  fx.play();
  steps(25);
  EXPECT_EQ(fx.particles().size(), 5u + 25u + 2u * 5u) << "a burst at 1 s and at 2 s";
  EXPECT_TRUE(fx.isEmitting());
}

TEST_F(ParticleEffectTest, ClearRemovesParticlesButKeepsEmitting) {
  auto s = counted();
  s.looping = true;
  ParticleEffect& fx = effect(s);
  fx.play();
  steps(2);
  fx.clear();
  EXPECT_TRUE(fx.particles().empty());
  EXPECT_TRUE(fx.isEmitting());
  // One step adds 0.1 * 10 = 1 particle. The clear has not restarted the cycle, or the burst would
  // bring 5 more.
  steps(1);
  EXPECT_EQ(fx.particles().size(), 1u);
}

TEST_F(ParticleEffectTest, SameSeedReplaysTheSameParticles) {
  auto s = ParticleSettings::preset(ParticleStyle::Confetti);
  s.playOnAwake = false;
  s.seed = 1234;
  ParticleEffect& a = effect(s, "a");
  ParticleEffect& b = effect(s, "b");
  // The settings were copied into the first two effects, so the new seed reaches just the third.
  s.seed = 99;
  ParticleEffect& other = effect(s, "other");
  for (ParticleEffect* fx : {&a, &b, &other}) fx->play();
  frames(20);
  const auto snapshot = a.particles();
  ASSERT_FALSE(snapshot.empty());
  ASSERT_EQ(b.particles().size(), snapshot.size());
  bool anyDifferent = false;
  for (std::size_t i = 0; i < snapshot.size(); ++i) {
    EXPECT_EQ(b.particles()[i].position, snapshot[i].position);
    EXPECT_EQ(b.particles()[i].color, snapshot[i].color);
    EXPECT_EQ(b.particles()[i].rotation, snapshot[i].rotation);
    anyDifferent |= other.particles()[i].position != snapshot[i].position;
  }
  EXPECT_TRUE(anyDifferent) << "another seed scatters differently";

  // Playing again starts the same stream over.
  a.stop();
  a.clear();
  a.play();
  frames(20);
  ASSERT_EQ(a.particles().size(), snapshot.size());
  for (std::size_t i = 0; i < snapshot.size(); ++i) EXPECT_EQ(a.particles()[i].position, snapshot[i].position);
}

TEST_F(ParticleEffectTest, ParticlesFlyWithinTheConeAlongTheObjectsUpAndFall) {
  auto s = counted();
  s.burstCount = 50;
  s.emissionRate = 0.f;
  s.spreadAngle = 20.f;
  s.startSpeed = 5.f;
  s.gravity = {0, -10, 0};
  ParticleEffect& fx = effect(s);
  fx.transform().setPosition({1, 2, 3});
  fx.transform().setEulerAngles({90, 0, 0});  // up turns to +z
  // The transform is set before this call, since the burst leaves at once from the object's
  // position and along its up direction.
  fx.play();
  const Vec3 axisNow = fx.transform().up();
  for (const Particle& p : fx.particles()) {
    EXPECT_EQ(p.position, Vec3(1, 2, 3));
    // The spread is measured from the axis to the side, so no velocity may lean more than 20
    // degrees from it; a larger cosine means a smaller angle.
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), axisNow), std::cos(glm::radians(20.f)) - 1e-5f);
  }
  const float vy = fx.particles()[0].velocity.y;
  steps(1);
  EXPECT_NEAR(fx.particles()[0].velocity.y, vy - 1.f, 1e-4f);
}

TEST_F(ParticleEffectTest, TimeScaleZeroFreezesParticles) {
  ParticleEffect& fx = effect(counted());
  fx.play();
  steps(1);
  const auto snapshot = fx.particles();
  engine.time().timeScale = 0.0;
  steps(10);
  ASSERT_EQ(fx.particles().size(), snapshot.size());
  for (std::size_t i = 0; i < snapshot.size(); ++i) EXPECT_EQ(fx.particles()[i].position, snapshot[i].position);
}

TEST_F(ParticleEffectTest, ShowingTheObjectPlaysAndHidingClears) {
  auto s = counted();
  s.playOnAwake = true;
  GameObject& holder = GameObject::create("StarPartical");
  // Hidden before the component is added, so that activation, not the adding, is what starts it.
  holder.setActive(false);
  ParticleEffect& fx = holder.addComponent<ParticleEffect>(s);
  EXPECT_FALSE(fx.isPlaying());
  holder.setActive(true);
  EXPECT_TRUE(fx.isPlaying());
  steps(2);
  holder.setActive(false);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(fx.particles().empty());
  // This step matters: hiding and showing again within one frame carries on instead of starting
  // over.
  steps(1);
  holder.setActive(true);
  EXPECT_EQ(fx.particles().size(), 5u) << "showing it again starts over";
}

TEST_F(ParticleEffectTest, HiddenAndShownAgainInOneFrameKeepsRunning) {
  auto s = counted();
  s.playOnAwake = true;
  s.looping = true;
  GameObject& holder = GameObject::create("FloorPartical");
  ParticleEffect& fx = holder.addComponent<ParticleEffect>(s);
  steps(1);
  // One owner hides it and another shows it, every frame: it still builds up.
  std::size_t last = fx.particles().size();
  for (int frame = 0; frame < 4; ++frame) {
    holder.setActive(false);
    holder.setActive(true);
    EXPECT_TRUE(fx.isEmitting());
    // A restart each frame would give 5 + 1 = 6 every time and never pass the last count. Here it
    // goes from 6 to 10 by 0.5 s, before the second burst at 1 s could hide a failure.
    steps(1);
    EXPECT_GT(fx.particles().size(), last) << "frame " << frame;
    last = fx.particles().size();
  }
  // Hidden for a frame, it starts over.
  holder.setActive(false);
  steps(1);
  holder.setActive(true);
  EXPECT_EQ(fx.particles().size(), 5u);
}

TEST_F(ParticleEffectTest, ParticleCountStaysUnderTheCap) {
  auto s = counted();
  s.burstCount = 40;
  s.maxParticles = 25;
  s.looping = true;
  ParticleEffect& fx = effect(s);
  fx.play();
  // The burst of 40 is cut to 25, and by 1.2 s the second burst and the steady rate have found no
  // room, as nothing has died yet.
  steps(12);
  EXPECT_EQ(fx.particles().size(), 25u);
}

TEST_F(ParticleEffectTest, PresetsDifferInLook) {
  const auto confetti = ParticleSettings::preset(ParticleStyle::Confetti);
  const auto bubbles = ParticleSettings::preset(ParticleStyle::Bubbles);
  EXPECT_EQ(confetti.style, ParticleStyle::Confetti);
  EXPECT_GT(confetti.burstCount, 0);
  EXPECT_FALSE(confetti.looping);
  EXPECT_LT(confetti.gravity.y, 0.f) << "confetti falls";
  EXPECT_GT(bubbles.gravity.y, 0.f) << "bubbles rise";
  EXPECT_TRUE(bubbles.looping);
}

TEST_F(ParticleEffectTest, SizeAndAlphaFollowTheParticlesLife) {
  auto s = counted();
  s.emissionRate = 0.f;
  s.burstCount = 1;
  s.startSize = 1.f;
  s.endSizeScale = 3.f;
  s.lifetime = 3.f;
  ParticleEffect& fx = effect(s);
  fx.play();
  // At 1.5 s of 3 the size is halfway from 1 to 3, so 2. Fading runs from 2 s to 3 s, so at 2.5 s
  // half the alpha is left.
  steps(15);
  ASSERT_EQ(fx.particles().size(), 1u);
  EXPECT_NEAR(fx.particles()[0].size, 2.f, 1e-4f);
  EXPECT_FLOAT_EQ(fx.particles()[0].color.w, fx.particles()[0].startColor.w) << "fading starts at two thirds";
  steps(10);
  EXPECT_NEAR(fx.particles()[0].color.w, fx.particles()[0].startColor.w * 0.5f, 1e-4f);
}

}  // namespace
}  // namespace spruce::test
