/*
 * Runs particle effects on the CPU. Enabled effects register with ParticleSimulation, which steps
 * each of them once a frame after the sequences. A step moves and retires the live particles, then
 * works out how many new ones the emission rate and the cycle bursts owe, and emit() creates them.
 * Random choices draw from one stream per effect that play() reseeds, so the order of the draws is
 * part of what a replay repeats.
 */
#include "platform/render/ParticleEffect.h"

#include <utility>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace spruce {

namespace {

constexpr float kTau = 6.28318530718f;

// splitmix64: tiny, fast and the same on every platform, unlike the
// standard distributions.
std::uint64_t nextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

// Each case sets only what differs from the defaults. Confetti has no steady rate, so its show is
// one burst of 80; Stars adds about 6 * 1.5 = 9 particles to its burst of 20.
ParticleSettings ParticleSettings::preset(ParticleStyle style) {
  ParticleSettings s;
  s.style = style;
  switch (style) {
    case ParticleStyle::Confetti:
      s.emissionRate = 0.f;
      s.burstCount = 80;
      s.lifetime = 2.5f;
      s.startSpeed = 6.f;
      s.spreadAngle = 35.f;
      s.gravity = {0.f, -6.f, 0.f};
      s.drag = 0.6f;
      s.startSize = 0.08f;
      s.maxSpin = 360.f;
      s.colors = {{0.95f, 0.26f, 0.36f, 1.f}, {0.99f, 0.8f, 0.2f, 1.f}, {0.25f, 0.7f, 0.95f, 1.f},
                  {0.4f, 0.85f, 0.35f, 1.f}, {0.75f, 0.4f, 0.95f, 1.f}};
      break;
    case ParticleStyle::Stars:
      s.emissionRate = 6.f;
      s.burstCount = 20;
      s.lifetime = 1.2f;
      s.startSpeed = 2.f;
      s.spreadAngle = 180.f;
      s.startSize = 0.2f;
      s.endSizeScale = 0.f;
      s.maxSpin = 90.f;
      s.colors = {{1.f, 0.9f, 0.3f, 1.f}, {1.f, 1.f, 0.85f, 1.f}};
      s.duration = 1.5f;
      break;
    case ParticleStyle::Bubbles:
      s.emissionRate = 8.f;
      s.lifetime = 3.f;
      s.startSpeed = 0.5f;
      s.spreadAngle = 20.f;
      s.emitterRadius = 0.3f;
      s.gravity = {0.f, 0.3f, 0.f};
      s.drag = 0.3f;
      s.startSize = 0.1f;
      s.endSizeScale = 1.6f;
      s.colors = {{0.8f, 0.92f, 1.f, 0.6f}, {1.f, 1.f, 1.f, 0.5f}};
      s.looping = true;
      s.duration = 5.f;
      break;
    case ParticleStyle::Spray:
      s.emissionRate = 60.f;
      s.lifetime = 0.6f;
      s.startSpeed = 4.f;
      s.spreadAngle = 10.f;
      s.gravity = {0.f, -3.f, 0.f};
      s.drag = 1.f;
      s.startSize = 0.05f;
      s.endSizeScale = 2.f;
      s.colors = {{0.9f, 0.95f, 1.f, 0.7f}};
      s.looping = true;
      break;
    case ParticleStyle::Dust:
      s.emissionRate = 15.f;
      s.lifetime = 1.5f;
      s.startSpeed = 0.4f;
      s.spreadAngle = 180.f;
      s.emitterRadius = 0.2f;
      s.gravity = {0.f, -0.2f, 0.f};
      s.drag = 0.5f;
      s.startSize = 0.12f;
      s.endSizeScale = 2.f;
      s.colors = {{0.55f, 0.5f, 0.42f, 0.7f}, {0.7f, 0.66f, 0.6f, 0.6f}};
      s.looping = true;
      break;
    case ParticleStyle::Sparkle:
      s.emissionRate = 12.f;
      s.lifetime = 0.8f;
      s.startSpeed = 0.3f;
      s.spreadAngle = 180.f;
      s.emitterRadius = 0.3f;
      s.startSize = 0.1f;
      s.endSizeScale = 0.f;
      s.maxSpin = 180.f;
      s.colors = {{1.f, 1.f, 1.f, 1.f}, {1.f, 0.95f, 0.6f, 1.f}};
      s.looping = true;
      break;
  }
  return s;
}

void ParticleEffect::play() {
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0.f;
  pending_ = 0.f;
  // Seeding comes before the burst, which already draws from the stream. Without a seed of its
  // own, the effect derives one from its object's serial.
  rng_ = settings_.seed != 0 ? settings_.seed : gameObject().serial() * 0x2545f4914f6cdd1dull;
  emit(settings_.burstCount);
}

void ParticleEffect::stop() { emitting_ = false; }

void ParticleEffect::clear() { particles_.clear(); }

// The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
float ParticleEffect::random01() { return static_cast<float>(nextRandom(rng_) >> 40) / static_cast<float>(1 << 24); }

Vec3 ParticleEffect::randomDirection(float spreadDegrees) {
  // Uniform over the spherical cap about +y with the spread as half-angle.
  const float cosSpread = std::cos(glm::radians(std::clamp(spreadDegrees, 0.f, 180.f)));
  // Equal slices of height cover equal areas of a sphere, so an even pick of y spreads directions
  // evenly. A spread of 90 degrees picks y between 0 and 1, and 180 between -1 and 1.
  const float y = 1.f - random01() * (1.f - cosSpread);
  const float ring = std::sqrt(std::max(0.f, 1.f - y * y));
  const float angle = random01() * kTau;
  return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

void ParticleEffect::emit(int count) {
  const Vec3 origin = transform().position();
  const Quat rotation = transform().rotation();
  // Only the room left under maxParticles is filled; the rest are dropped, not owed. If the limit
  // was lowered below the live count, this goes negative and the loop does nothing.
  count = std::min(count, settings_.maxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < count; ++i) {
    Particle p;
    const Vec3 direction = rotation * randomDirection(settings_.spreadAngle);
    p.position = origin;
    // The cube root fills the sphere evenly: half the radius holds an eighth of the volume, and a
    // draw of 0.125 gives 0.5.
    if (settings_.emitterRadius > 0.f)
      p.position += randomDirection(180.f) * settings_.emitterRadius * std::cbrt(random01());
    p.velocity = direction * settings_.startSpeed;
    p.lifetime = settings_.lifetime;
    p.startSize = p.size = settings_.startSize;
    p.rotation = random01() * 360.f;
    p.spin = random(-settings_.maxSpin, settings_.maxSpin);
    // An empty list leaves the particle white. With five colours a draw of 0.5 gives 2.5, so index
    // 2.
    if (!settings_.colors.empty()) {
      const auto pick = std::min(settings_.colors.size() - 1,
                                 static_cast<std::size_t>(random01() * static_cast<float>(settings_.colors.size())));
      p.startColor = p.color = settings_.colors[pick];
    }
    particles_.push_back(p);
  }
}

void ParticleEffect::simulate(float seconds) {
  if (seconds <= 0.f) return;
  const ParticleSettings& s = settings_;
  // Held at 0 or above, since a long step would otherwise turn the velocity round: drag 1 over 2
  // seconds gives -1.
  const float keep = std::max(0.f, 1.f - s.drag * seconds);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = (p.velocity + s.gravity * seconds) * keep;
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
    const float life = std::min(1.f, p.age / p.lifetime);
    p.size = p.startSize * (1.f + (s.endSizeScale - 1.f) * life);
    // Starts again from the first colour on each step, so the fade does not compound. At 5/6 of
    // its life a particle has (1/6) * 3 = half its alpha.
    p.color = p.startColor;
    if (s.fadeOut && life > 2.f / 3.f) p.color.w *= (1.f - life) * 3.f;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  // A zero duration would never finish a cycle; treat it as a very short one.
  const float duration = std::max(s.duration, 1e-3f);
  float emittingFor = seconds;
  // A single cycle emits only up to its end: 1.4 s into a 1.5 s cycle, a 0.5 s step emits for 0.1
  // s.
  if (!s.looping) emittingFor = std::min(seconds, duration - cycleTime_);
  cycleTime_ += seconds;
  pending_ += s.emissionRate * emittingFor;
  // The slack keeps summed frame times (ten 0.1 s frames fall short of 1 s
  // in floats) from losing a particle.
  const int due = static_cast<int>(pending_ + 1e-4f);
  pending_ -= static_cast<float>(due);
  emit(due);
  if (s.looping) {
    // Subtracting keeps the overshoot: with a duration of 1, a cycle time of 2.3 gives two bursts
    // and leaves 0.3.
    for (; cycleTime_ >= duration; cycleTime_ -= duration) emit(s.burstCount);
  } else if (cycleTime_ >= duration) {
    emitting_ = false;
  }
}

void ParticleEffect::onEnable() {
  Engine& engine = Engine::current();
  engine.system<ParticleSimulation>().effects_.push_back(this);
  // Taken out whether or not it is used, so old particles are not kept. On a return in the same
  // frame, play() is skipped and the random stream, cycle time and owed fraction carry on
  // untouched.
  Hidden hidden = std::exchange(hidden_, Hidden{});
  if (hidden.frame == engine.time().frameCount) {
    particles_ = std::move(hidden.particles);
    emitting_ = hidden.emitting;
    return;
  }
  if (settings_.playOnAwake) play();
}

void ParticleEffect::onDisable() {
  Engine& engine = Engine::current();
  if (auto* sim = engine.findSystem<ParticleSimulation>()) std::erase(sim->effects_, this);
  // Must come before stop() and clear(), which wipe the state it saves.
  hidden_ = Hidden{engine.time().frameCount, emitting_, std::move(particles_)};
  stop();
  clear();
}

void ParticleSimulation::onPhase(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::AfterSequences) return;
  const auto seconds = static_cast<float>(engine.time().deltaTime);
  // The list holds plain pointers, which onEnable adds and onDisable removes.
  for (ParticleEffect* effect : effects_) effect->simulate(seconds);
}

}  // namespace spruce
