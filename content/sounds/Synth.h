#pragma once
// The building blocks the game's sounds are made of: seeded noise, a filter
// whose cutoff may move every sample, and a mono signal that sounds are laid
// onto at times in seconds. Everything is deterministic, so a clip renders to
// the same samples on every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace spruce::synth {

inline constexpr int kSampleRate = 44100;

// White noise from a 32-bit xorshift generator.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1].
  float next();
  float uniform(float low, float high) { return low + (high - low) * (next() * 0.5f + 0.5f); }

 private:
  std::uint32_t state_;
};

// State-variable filter in the trapezoidal form, which stays stable when the
// cutoff sweeps right up to the top of the audible range.
class Filter {
 public:
  enum class Mode { Low, Band, High };
  // `q` sets the resonance: 0.7 is flat, higher values ring at the cutoff.
  Filter(Mode mode, float q) : mode_(mode), k_(1.f / q) {}
  float process(float in, float cutoffHz);

 private:
  Mode mode_;
  float k_;
  float ic1_ = 0.f, ic2_ = 0.f;
  // The coefficient costs a tangent; most sounds hold their cutoff.
  float cutoff_ = -1.f, g_ = 0.f;
};

// How loud a sound is over its life: a rise, an exponential decay and a fall
// at its end. The rise and fall follow quarter sines so that two sounds fading
// across each other keep their combined power.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;  // time constant of the decay in seconds; 0 holds the level
  double release = 0.005;
  float at(double t, double duration) const;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A tone gliding exponentially from one pitch to another.
struct Tone {
  double start = 0.0;
  double duration = 0.1;
  float from = 440.f;  // Hz
  float to = 440.f;
  float amplitude = 0.5f;
  Wave wave = Wave::Sine;
  Envelope envelope;
  float vibratoHz = 0.f;
  float vibratoDepth = 0.f;  // fraction of the pitch
  float lowpassHz = 0.f;     // 0: unfiltered; otherwise softens bright waves
};

// Filtered noise, with the cutoff moving exponentially over its life and an
// optional pulsing of its level (strokes of a brush, blades of a fan).
struct NoiseBurst {
  double start = 0.0;
  double duration = 0.1;
  float amplitude = 0.5f;
  Envelope envelope;
  Filter::Mode mode = Filter::Mode::Low;
  float cutoffFrom = 2000.f;
  float cutoffTo = 2000.f;
  float q = 0.7f;
  float pulseHz = 0.f;
  float pulseDepth = 0.f;  // 0 steady, 1 silent between pulses
  float wobbleHz = 0.f;    // the cutoff swings about its sweep (squelches)
  float wobbleDepth = 0.f; // fraction of the cutoff
  std::uint32_t seed = 1;
};

// A mono signal at kSampleRate. A looping signal wraps whatever runs past its
// end back onto its start, so the finished clip repeats without a seam.
class Signal {
 public:
  Signal(double seconds, bool loops);

  double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  bool loops() const { return loops_; }
  void add(std::int64_t index, float value);

  void tone(const Tone& tone);
  void noise(const NoiseBurst& burst);
  // For looping signals: a steady tone or noise that fills the whole loop.
  // Pitches and pulse rates are rounded to whole cycles per loop, and the
  // noise fades across the seam, so neither clicks where the loop restarts.
  void hum(Tone tone);
  void bed(NoiseBurst burst);
  // A bubble: a short sine whose pitch rises as it decays.
  void bubble(double start, float hz, float amplitude, double length = 0.04);
  // Sparse clicks through a high-pass filter: fizz, crackle, tearing.
  void crackle(double start, double duration, float perSecond, float amplitude, float cutoffHz,
               std::uint32_t seed);
  // A plucked string (a noise burst ringing in a damped delay line).
  void pluck(double start, float hz, float amplitude, double duration, float brightness, std::uint32_t seed);

  // Scales the loudest sample to `peak` and hands the samples over.
  std::vector<float> finish(float peak);

 private:
  std::int64_t indexOf(double seconds) const;
  // Writes the tone from sample `first` on, leaving out its first `skip` samples.
  void toneSamples(const Tone& tone, std::int64_t first, std::int64_t skip);

  std::vector<float> samples_;
  bool loops_;
};

// A mono clip of a Signal(seconds, loops) that `compose` lays its sounds
// onto, scaled to `peak`. It is composed only when its samples are first read.
std::shared_ptr<AudioClip> composedClip(std::string name, double seconds, bool loops, float peak,
                                        std::function<void(Signal&)> compose);

}  // namespace spruce::synth
