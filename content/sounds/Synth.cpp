/*
 * Mixes simple sound sources into one buffer of samples and hands it out as an audio clip.
 * Signal's sources work out samples one at a time and pass them to add, which wraps them round in
 * a loop or drops what falls outside. hum and bed build on the plain tone and noise paths to fill
 * a loop without a seam. Oscillator phase, filters and random generators are local to one sound,
 * so sounds don't affect each other. finish scales the mix and gives the buffer away, so it has to
 * come last; composedClip keeps that order.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace spruce::synth {

namespace {
constexpr double kPi = std::numbers::pi;

// Removes the step of a saw or square wave that falls between two samples,
// which would otherwise alias into a harsh buzz.
float polyBlep(double phase, double step) {
  // Just after the jump the correction runs from -1 to 0. With a step of 0.01 and a phase of
  // 0.005, t is 0.5 and the result -0.25, lifting a saw from -0.99 to -0.74.
  if (phase < step) {
    const double t = phase / step;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.f;
}

// Expects `phase` in 0 to 1, counted in cycles, and `step` as the phase advance per sample.
float oscillator(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * kPi * phase));
    case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0) - polyBlep(phase, step);
    case Wave::Square: {
      // The square also drops at half a cycle; shifting the phase by 0.5 lets the same correction
      // serve that edge, with opposite sign.
      const double shifted = std::fmod(phase + 0.5, 1.0);
      return (phase < 0.5 ? 1.f : -1.f) + polyBlep(phase, step) - polyBlep(shifted, step);
    }
  }
  return 0.f;
}

// Exponential glide, so a sweep sounds even across octaves.
double glide(double from, double to, double fraction) { return from * std::pow(to / from, fraction); }

// Rounds to the nearest sample, so a length such as 0.29 can't lose one to floating-point error.
std::int64_t sampleCount(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * kSampleRate)); }
}  // namespace

// A xorshift generator: the sequence depends only on the seed, and a state of zero would stay
// zero. Results lie between -1 and 1.
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.f - 1.f;
}

// Call once per sample, in order, since each result depends on the state left by the last.
float Filter::process(float in, float cutoffHz) {
  // The tangent is costly, so it is worked out again only when the cutoff moves.
  if (cutoffHz != cutoff_) {
    cutoff_ = cutoffHz;
    // The tangent shoots up towards half the sample rate; the clamp keeps it finite there and
    // above zero at the low end.
    g_ = static_cast<float>(std::tan(kPi * std::clamp(cutoffHz, 10.f, 0.45f * kSampleRate) / kSampleRate));
  }
  const float g = g_;
  const float a1 = 1.f / (1.f + g * (g + k_));
  const float a2 = g * a1;
  const float a3 = g * a2;
  const float v3 = in - ic2_;
  const float v1 = a1 * ic1_ + a2 * v3;
  const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // The two integrator states carry over to the next sample, and change only after v1 and v2 have
  // used the old values.
  ic1_ = 2.f * v1 - ic1_;
  ic2_ = 2.f * v2 - ic2_;
  switch (mode_) {
    case Mode::Low: return v2;
    case Mode::Band: return v1;
    case Mode::High: return in - k_ * v1 - v2;
  }
  return v2;
}

float Envelope::at(double t, double duration) const {
  double level = 1.0;
  if (attack > 0.0 && t < attack) level *= std::sin(0.5 * kPi * t / attack);
  if (decay > 0.0) level *= std::exp(-t / decay);
  const double left = duration - t;
  if (release > 0.0 && left < release) level *= std::sin(0.5 * kPi * std::max(left, 0.0) / release);
  return static_cast<float>(level);
}

Signal::Signal(double seconds, bool loops) : samples_(static_cast<std::size_t>(sampleCount(seconds)), 0.f), loops_(loops) {
  // add divides by the sample count when looping, so the buffer can't be empty.
  assert(!samples_.empty());
}

std::int64_t Signal::indexOf(double seconds) const { return sampleCount(seconds); }

void Signal::add(std::int64_t index, float value) {
  const auto n = static_cast<std::int64_t>(samples_.size());
  if (loops_) {
    // The remainder keeps the sign in C++: with 100 samples, index -1 stays -1 and the next line
    // makes it 99.
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  samples_[static_cast<std::size_t>(index)] += value;
}

void Signal::tone(const Tone& tone) { toneSamples(tone, indexOf(tone.start), 0); }

// The first `skip` samples are computed but not written, which lets phase and filter settle. The
// rest still land at `first + i`.
void Signal::toneSamples(const Tone& tone, std::int64_t first, std::int64_t skip) {
  const std::int64_t count = sampleCount(tone.duration);
  Filter soften(Filter::Mode::Low, 0.7f);
  double phase = 0.0;
  for (std::int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The glide divides by `from` and raises the ratio to a power, so both pitches must be above
    // zero.
    double hz = glide(tone.from, tone.to, t / tone.duration);
    if (tone.vibratoDepth > 0.f) hz *= 1.0 + tone.vibratoDepth * std::sin(2.0 * kPi * tone.vibratoHz * t);
    const double step = hz / kSampleRate;
    float wave = oscillator(tone.wave, phase, step);
    if (tone.lowpassHz > 0.f) wave = soften.process(wave, tone.lowpassHz);
    if (i >= skip) add(first + i, tone.amplitude * tone.envelope.at(t, tone.duration) * wave);
    // Adding up the phase keeps the wave continuous while the pitch moves; deriving it from t and
    // the current pitch would make it jump.
    phase = std::fmod(phase + step, 1.0);
  }
}

void Signal::noise(const NoiseBurst& burst) {
  Noise source(burst.seed);
  Filter filter(burst.mode, burst.q);
  const std::int64_t first = indexOf(burst.start);
  const std::int64_t count = sampleCount(burst.duration);
  for (std::int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    auto cutoff = static_cast<float>(glide(burst.cutoffFrom, burst.cutoffTo, t / burst.duration));
    if (burst.wobbleDepth > 0.f)
      cutoff *= 1.f + burst.wobbleDepth * static_cast<float>(std::sin(2.0 * kPi * burst.wobbleHz * t));
    float level = burst.amplitude * burst.envelope.at(t, burst.duration);
    if (burst.pulseDepth > 0.f) {
      const auto pulse = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * kPi * burst.pulseHz * t));
      // A depth of 0.8 swings the level between 0.2 and 1, starting from the low end.
      level *= 1.f - burst.pulseDepth + burst.pulseDepth * pulse;
    }
    add(first + i, level * filter.process(source.next(), cutoff));
  }
}

namespace {
// The nearest rate that fits a whole number of cycles into `seconds` (at least one).
float wholeCycles(float hz, double seconds) {
  // 7.3 Hz over 2 seconds is 14.6 cycles, rounded to 15, which gives 7.5 Hz.
  return static_cast<float>(std::max(1.0, std::round(hz * seconds)) / seconds);
}
}  // namespace

// Works on its own copy of the tone and replaces its start, duration and envelope; the pitch stays
// at `from`, adjusted to fit.
void Signal::hum(Tone tone) {
  assert(loops_ && "a hum fills a looping signal");
  const double length = seconds();
  tone.from = tone.to = wholeCycles(tone.from, length);
  if (tone.vibratoDepth > 0.f) tone.vibratoHz = wholeCycles(tone.vibratoHz, length);
  tone.envelope = {0.0, 0.0, 0.0};
  // Runs two loops and keeps the second, whose filter has settled; a whole
  // number of cycles puts its start in step with the end.
  tone.duration = 2.0 * length;
  const auto n = static_cast<std::int64_t>(samples_.size());
  // Starting at -n and skipping n puts the second pass exactly on indices 0 to n - 1.
  toneSamples(tone, -n, n);
}

void Signal::bed(NoiseBurst burst) {
  assert(loops_ && "a bed fills a looping signal");
  // The bed runs this much past the loop, and the surplus wraps onto its start. There a sine
  // fade-in meets the matching fade-out; their squares add up to 1, so the noise keeps an even
  // loudness.
  constexpr double seam = 0.08;
  const double length = seconds();
  if (burst.pulseDepth > 0.f) burst.pulseHz = wholeCycles(burst.pulseHz, length);
  if (burst.wobbleDepth > 0.f) burst.wobbleHz = wholeCycles(burst.wobbleHz, length);
  // A sweep would leave the loop's end and start at different cutoffs, so `cutoffTo` is ignored.
  burst.cutoffTo = burst.cutoffFrom;
  burst.start = 0.0;
  burst.duration = length + seam;
  burst.envelope = {seam, 0.0, seam};
  noise(burst);
}

void Signal::bubble(double start, float hz, float amplitude, double length) {
  Tone t;
  t.start = start;
  t.duration = length;
  t.from = hz;
  t.to = hz * 2.2f;
  t.amplitude = amplitude;
  // With a decay of a quarter of the length, under 2% of the level is left at the end.
  t.envelope = {0.002, length / 4.0, 0.004};
  tone(t);
}

void Signal::crackle(double start, double duration, float perSecond, float amplitude, float cutoffHz,
                     std::uint32_t seed) {
  Noise random(seed);
  Filter filter(Filter::Mode::High, 1.5f);
  const Envelope edges{0.01, 0.0, 0.01};
  const std::int64_t first = indexOf(start);
  const std::int64_t count = sampleCount(duration);
  // The chance that one sample carries an impulse, so `perSecond` is an average, not an exact
  // count.
  const float chance = perSecond / kSampleRate;
  for (std::int64_t i = 0; i < count; ++i) {
    const float roll = random.next() * 0.5f + 0.5f;
    // A second draw, made only on a hit, gives the impulse a random size and sign.
    const float impulse = roll < chance ? random.next() : 0.f;
    const double t = static_cast<double>(i) / kSampleRate;
    // The filter also runs on the zeros between impulses, which lets each one ring out.
    add(first + i, amplitude * edges.at(t, duration) * filter.process(impulse, cutoffHz));
  }
}

// A Karplus-Strong string: a noise-filled delay line one period long is read round and round,
// losing a little level and brightness on each pass.
void Signal::pluck(double start, float hz, float amplitude, double duration, float brightness, std::uint32_t seed) {
  // Whole samples only, so the pitch is approximate, more so for high notes. At least two are
  // needed for the averaging below.
  const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kSampleRate / hz)));
  std::vector<float> line(period);
  Noise excite(seed);
  Filter soften(Filter::Mode::Low, 0.7f);
  // Brightness sets how much treble the string starts with: 0.3 gives a cutoff of 2100 Hz.
  for (float& s : line) s = soften.process(excite.next(), 300.f + brightness * 6000.f);
  const Envelope fade{0.002, 0.0, 0.05};
  const std::int64_t first = indexOf(start);
  const std::int64_t count = sampleCount(duration);
  std::size_t at = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    const float out = line[at];
    const std::size_t next = (at + 1) % period;
    // Averaging neighbours dulls the string as it rings, like a real one.
    line[at] = 0.996f * 0.5f * (line[at] + line[next]);
    at = next;
    add(first + i, amplitude * fade.at(static_cast<double>(i) / kSampleRate, duration) * out);
  }
}

// Scales by peak / loudest, so a loudest sample of 2 and a peak of 0.5 multiply by 0.25. Silence
// is left as it is, avoiding a division by zero.
std::vector<float> Signal::finish(float peak) {
  float loudest = 0.f;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.f)
    for (float& s : samples_) s = std::clamp(s * (peak / loudest), -1.f, 1.f);
  // Moves the buffer out, so the signal must not be used afterwards.
  return std::move(samples_);
}

std::shared_ptr<AudioClip> composedClip(std::string name, double seconds, bool loops, float peak,
                                        std::function<void(Signal&)> compose) {
  // Rounded the same way as in Signal's constructor, so the frame count given now matches the
  // samples made later.
  const auto frames = static_cast<std::size_t>(sampleCount(seconds));
  return std::make_shared<AudioClip>(std::move(name), kSampleRate, 1, frames,
                                     [seconds, loops, peak, compose = std::move(compose)] {
                                       Signal s(seconds, loops);
                                       // Runs after composedClip has returned, so `compose` must
                                       // not hold references to its caller's locals.
                                       compose(s);
                                       return s.finish(peak);
                                     });
}

}  // namespace spruce::synth
