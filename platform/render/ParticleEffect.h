#pragma once
// CPU particles drawn as camera-facing billboards. An effect emits from its
// object's position along its object's up axis, within a cone; particles
// live in world space, so moving the emitter leaves them behind. Everything
// steps in scaled time from a per-effect seed, so a replay looks the same.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/math/Math.h"

namespace spruce {

enum class ParticleStyle { Confetti, Stars, Bubbles, Spray, Dust, Sparkle };

struct ParticleSettings {
  ParticleStyle style = ParticleStyle::Sparkle;
  float emissionRate = 10.f;  // particles per second while emitting
  int burstCount = 0;         // emitted at once at the start of every cycle
  float lifetime = 1.f;       // seconds
  float startSpeed = 1.f;     // world units per second
  float spreadAngle = 25.f;   // half-angle of the emission cone in degrees; 180 is every way
  float emitterRadius = 0.f;  // particles start anywhere within this sphere
  Vec3 gravity{0.f};          // world units per second squared
  float drag = 0.f;           // fraction of velocity lost per second
  float startSize = 0.1f;     // world units
  float endSizeScale = 1.f;   // size at the end of life as a multiple of the start size
  float maxSpin = 0.f;        // degrees per second, random up to this either way
  bool fadeOut = true;        // alpha falls to 0 over the last third of life
  std::vector<Vec4> colors{Vec4{1.f}};  // each particle takes one at random
  bool looping = false;
  float duration = 1.f;       // seconds of one emission cycle
  bool playOnAwake = true;    // plays whenever the effect is enabled
  int maxParticles = 500;
  std::uint32_t seed = 0;     // 0: derived from the object, so equal scenes replay equally

  // The look of each style; the fields stay editable afterwards.
  static ParticleSettings preset(ParticleStyle style);
};

struct Particle {
  Vec3 position{0.f};
  Vec3 velocity{0.f};
  float size = 0.f;
  Vec4 color{1.f};
  float rotation = 0.f;  // degrees about the view axis
  float spin = 0.f;      // degrees per second
  float age = 0.f;
  float lifetime = 1.f;
  float startSize = 0.f;
  Vec4 startColor{1.f};
};

class ParticleEffect : public Component {
 public:
  ParticleEffect() : ParticleEffect(ParticleSettings{}) {}
  explicit ParticleEffect(ParticleStyle style) : ParticleEffect(ParticleSettings::preset(style)) {}
  explicit ParticleEffect(ParticleSettings settings) : settings_(std::move(settings)) {}

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Starts emitting from the top of a cycle, reseeding the random stream;
  // does nothing while already emitting.
  void play();
  // Stops emitting; particles already out live their lives.
  void stop();
  // Removes every live particle; emission goes on.
  void clear();
  // Emitting, or still showing particles.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }

  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class ParticleSimulation;
  // Ages, moves and emits particles for `seconds` of scaled time.
  void simulate(float seconds);
  float random01();
  float random(float low, float high) { return low + (high - low) * random01(); }
  // Unit vector about +y at most `spreadDegrees` off it.
  Vec3 randomDirection(float spreadDegrees);
  void emit(int count);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycleTime_ = 0.f;
  float pending_ = 0.f;  // fraction of a particle owed by the emission rate
  std::uint64_t rng_ = 0;
  // What hiding took away, given back if the effect is shown again in the
  // same frame: a switch off and on within one frame is no switch at all.
  struct Hidden {
    long frame = -1;
    bool emitting = false;
    std::vector<Particle> particles;
  };
  Hidden hidden_;
};

// Steps every enabled effect after timed sequences and tweens have moved things.
class ParticleSimulation : public EngineSystem {
 public:
  void onPhase(FramePhase phase, Engine& engine) override;

 private:
  friend class ParticleEffect;
  std::vector<ParticleEffect*> effects_;
};

}  // namespace spruce
