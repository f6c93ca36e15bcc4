/*
 * Composes the game's effects and loops from the synth's tones, noise, crackles and bubbles. A
 * table ties each clip field name to a compose function, a length, a loop flag and a peak;
 * synthesizeClip finds the row and wraps it in a clip that runs the function later. Compose
 * functions write at seconds from the clip's start and overlapping parts add up, while what runs
 * past the end is cut in an effect and wraps round in a loop. Since the result is scaled to the
 * row's peak, amplitudes matter only relative to each other within one sound. Fixed seeds make a
 * sound come out the same each time.
 */
#include "content/sounds/GameSounds.h"

#include "content/sounds/Synth.h"
#include "platform/core/Log.h"

namespace spruce {

namespace {

using synth::Envelope;
using synth::Filter;
using synth::Noise;
using synth::NoiseBurst;
using synth::Signal;
using synth::Tone;
using synth::Wave;
using Mode = Filter::Mode;

// A bell-like note: a sine with two quieter, faster-fading overtones.
void chime(Signal& s, double start, float hz, float amplitude, double decay) {
  // After five decay times the level is down to about 0.7%, so the end of the note isn't heard as
  // a cut.
  const double length = decay * 5.0;
  s.tone({start, length, hz, hz, amplitude, Wave::Sine, {0.003, decay, 0.02}});
  s.tone({start, length, hz * 2.f, hz * 2.f, amplitude * 0.3f, Wave::Sine, {0.002, decay * 0.5, 0.02}});
  // 3.01 instead of 3 puts this overtone slightly off the harmonic series, which gives the
  // metallic colour.
  s.tone({start, length, hz * 3.01f, hz * 3.01f, amplitude * 0.1f, Wave::Sine, {0.001, decay * 0.3, 0.02}});
}

// A tiny tick of bright noise: the edge of every click and snap.
void tick(Signal& s, double start, float amplitude, float cutoffHz, std::uint32_t seed) {
  // The four zeros before the seed switch off both modulations of the burst, in level and in
  // cutoff.
  s.noise({start, 0.006, amplitude, {0.0003, 0.0015, 0.001}, Mode::High, cutoffHz, cutoffHz, 0.9f, 0, 0, 0, 0, seed});
}

// A soft low impact: a falling sine under a puff of muffled noise.
void thud(Signal& s, double start, float amplitude, float hz, std::uint32_t seed) {
  // The pitch drops one octave over the 0.3 seconds, though the 0.06 decay has faded most of it
  // long before.
  s.tone({start, 0.3, hz, hz * 0.5f, amplitude, Wave::Sine, {0.002, 0.06, 0.03}});
  s.noise({start, 0.1, amplitude * 0.6f, {0.002, 0.025, 0.02}, Mode::Low, 900, 200, 0.7f, 0, 0, 0, 0, seed});
}

// Bubbles at random moments, pitches and sizes within the given ranges.
void bubbles(Signal& s, int count, double from, double to, float lowHz, float highHz, float amplitude,
             std::uint32_t seed) {
  // The seed fixes the whole sequence of draws, so an added or removed draw changes the bubbles
  // that follow.
  Noise random(seed);
  for (int i = 0; i < count; ++i) {
    // This is a start time: a bubble drawn close to `to` rings on past it, which in a loop carries
    // it over the seam.
    const double at = random.uniform(static_cast<float>(from), static_cast<float>(to));
    const float hz = random.uniform(lowHz, highHz);
    s.bubble(at, hz, amplitude * random.uniform(0.4f, 1.f), random.uniform(0.025f, 0.07f));
  }
}

// A wooden or metal hinge: stick-slip pulses, irregular in rate, ringing two resonances.
void creak(Signal& s, double start, double duration, float rateFrom, float rateTo, float resonanceHz, float amplitude,
           std::uint32_t seed) {
  // One generator feeds both the wandering rate and the pulse strengths, so the two are drawn in
  // turn.
  Noise jitter(seed);
  Filter body(Mode::Band, 9.f), overtone(Mode::Band, 6.f), drift(Mode::Low, 0.7f);
  // With no decay the level holds steady between the 0.06 second fade-in and the 0.2 second
  // fade-out.
  const Envelope shape{0.06, 0.0, 0.2};
  const auto count = static_cast<std::int64_t>(duration * synth::kSampleRate);
  const auto first = static_cast<std::int64_t>(start * synth::kSampleRate);
  double phase = 0.0;
  for (std::int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / synth::kSampleRate;
    const double fraction = t / duration;
    // Little of the noise is left below 6 Hz, so it is multiplied by 15 to sway the rate
    // noticeably.
    const float wander = drift.process(jitter.next(), 6.f) * 15.f;
    // Phase counts pulses. From 70 to 150 a second, the rate halfway through is 110 before the
    // wander is applied.
    phase += (rateFrom + (rateTo - rateFrom) * fraction) * (1.0 + wander) / synth::kSampleRate;
    float pulse = 0.f;
    if (phase >= 1.0) {
      // Taking off 1 instead of resetting to 0 keeps the fraction, so the pulse rate isn't rounded
      // to whole samples.
      phase -= 1.0;
      // Strengths vary between 0.2 and 1, and the pulse lasts a single sample; the filters below
      // turn it into a ring.
      pulse = 0.6f + 0.4f * jitter.next();
    }
    // The main resonance climbs 8% over the creak, from 640 to about 691 Hz for the door, while
    // the overtone stays at 2.3 times the starting value.
    const float ring = body.process(pulse, resonanceHz * (1.f + 0.08f * static_cast<float>(fraction))) +
                       0.5f * overtone.process(pulse, resonanceHz * 2.3f);
    s.add(first + i, amplitude * shape.at(t, duration) * ring);
  }
}

// Moving air: band-passed noise whose centre sweeps from one pitch to another.
void whoosh(Signal& s, double start, double duration, float fromHz, float toHz, float amplitude, std::uint32_t seed) {
  // Rising for 35% and falling for 45% of the time leaves 20% at full level: 0.09 of a 0.45 second
  // whoosh.
  s.noise({start, duration, amplitude, {duration * 0.35, 0.0, duration * 0.45}, Mode::Band, fromHz, toHz, 1.4f, 0, 0,
           0, 0, seed});
}

void buttonClick(Signal& s) {
  tick(s, 0.0, 0.7f, 3000.f, 11);
  // This tone and the next fall in step an octave apart, 1800 to 1450 over 3600 to 2900, and are
  // heard as one click.
  s.tone({0.0, 0.07, 1800, 1450, 0.5f, Wave::Sine, {0.001, 0.012, 0.01}});
  s.tone({0.0, 0.05, 3600, 2900, 0.12f, Wave::Sine, {0.001, 0.006, 0.01}});
}

void normalClick(Signal& s) {
  tick(s, 0.0, 0.35f, 2200.f, 12);
  s.tone({0.0, 0.06, 1150, 850, 0.5f, Wave::Triangle, {0.001, 0.01, 0.01}});
}

void playButton(Signal& s) {
  // The slide up one octave is still sounding when the first chime enters at 0.05, which joins
  // them into one gesture.
  s.tone({0.0, 0.07, 420, 840, 0.35f, Wave::Sine, {0.004, 0.02, 0.02}});
  chime(s, 0.05, 784.f, 0.45f, 0.09);   // G5
  chime(s, 0.13, 1047.f, 0.5f, 0.11);   // C6
}

void waterThrow(Signal& s) {
  // Signal::bed sets start, duration and envelope itself, so the zeros and the empty braces in bed
  // calls are only placeholders.
  s.bed({0, 0, 0.6f, {}, Mode::Low, 1800, 1800, 0.8f, 5.f, 0.25f, 0, 0, 21});
  s.bed({0, 0, 0.35f, {}, Mode::Band, 650, 650, 1.2f, 0, 0, 3.f, 0.3f, 22});
  bubbles(s, 30, 0.0, 2.0, 400.f, 1200.f, 0.25f, 23);
}

void foamThrow(Signal& s) {
  s.bed({0, 0, 0.5f, {}, Mode::Band, 5000, 5000, 0.8f, 0, 0, 0, 0, 31});
  // The extra 0.02 seconds wraps onto the loop's start. It covers the crackle's 0.01 second fades
  // at both ends, so the seam has no dip.
  s.crackle(0.0, 2.02, 800.f, 0.5f, 4000.f, 32);
  bubbles(s, 24, 0.0, 2.0, 900.f, 2200.f, 0.15f, 33);
}

void doorOpen(Signal& s) {
  tick(s, 0.0, 0.3f, 2500.f, 41);
  // Starts just after the latch tick and ends at 0.93, inside the clip's 0.95 seconds.
  creak(s, 0.03, 0.9, 70.f, 150.f, 640.f, 0.9f, 42);
}

void doorClose(Signal& s) {
  thud(s, 0.0, 0.9f, 110.f, 51);
  // The latch follows the impact by 0.05 seconds; this tick and the short tone below sound
  // together as its click.
  tick(s, 0.05, 0.6f, 4000.f, 52);
  s.tone({0.05, 0.03, 2500, 2200, 0.25f, Wave::Sine, {0.001, 0.006, 0.01}});
}

void levelComplete(Signal& s) {
  const float run[] = {392.f, 523.25f, 659.25f, 783.99f};  // G4 C5 E5 G5
  for (int i = 0; i < 4; ++i) {
    // Notes last 0.16 seconds but start 0.12 apart, so each runs into the next, and the last ends
    // at 0.52, just after the chord enters.
    const double at = 0.12 * i;
    s.tone({at, 0.16, run[i], run[i], 0.3f, Wave::Saw, {0.015, 0.0, 0.05}, 0, 0, 2400.f});
    s.tone({at, 0.16, run[i], run[i], 0.25f, Wave::Sine, {0.01, 0.0, 0.05}});
  }
  const float chord[] = {523.25f, 659.25f, 783.99f, 1046.5f};  // C major, C6 on top
  for (float hz : chord) {
    // The saw and the sine below share pitch and vibrato, so they move together and blend into one
    // voice. Both end at 1.65, within the 1.7 second clip.
    s.tone({0.5, 1.15, hz, hz, 0.18f, Wave::Saw, {0.03, 0.0, 0.45}, 5.5f, 0.004f, 2200.f});
    s.tone({0.5, 1.15, hz, hz, 0.15f, Wave::Sine, {0.02, 0.0, 0.45}, 5.5f, 0.004f});
  }
  chime(s, 0.5, 2093.f, 0.2f, 0.15);
}

void levelSelect(Signal& s) {
  chime(s, 0.0, 659.25f, 0.45f, 0.07);  // E5
  chime(s, 0.07, 987.77f, 0.5f, 0.08);  // B5
}

void itemPickup(Signal& s) {
  const float notes[] = {1046.5f, 1318.5f, 1568.f};  // C6 E6 G6
  for (int i = 0; i < 3; ++i)
    s.tone({0.05 * i, 0.09, notes[i], notes[i], 0.3f, Wave::Triangle, {0.002, 0.035, 0.02}});
  // Lasts five decays of 0.04, so it ends at 0.35, the clip's full length.
  chime(s, 0.15, 2093.f, 0.25f, 0.04);
}

void itemPickupAlternate(Signal& s) {
  s.tone({0.0, 0.12, 500, 1500, 0.4f, Wave::Sine, {0.003, 0.0, 0.03}});
  // The chime sits on 1500 Hz, the pitch the slide is reaching as it fades.
  chime(s, 0.1, 1500.f, 0.35f, 0.05);
}

void machineToBasket(Signal& s) {
  // Falls from 2500 to 400 Hz; basketToMachine sweeps the same range upwards, so the two
  // directions can be told apart by ear.
  whoosh(s, 0.0, 0.45, 2500.f, 400.f, 0.9f, 61);
  // Lands while the whoosh is in its last 0.03 seconds, so the movement seems to end in the
  // impact.
  thud(s, 0.42, 0.5f, 80.f, 62);
}

void basketToMachine(Signal& s) {
  whoosh(s, 0.0, 0.45, 400.f, 2500.f, 0.9f, 71);
  thud(s, 0.42, 0.45f, 90.f, 72);
  s.tone({0.43, 0.2, 620, 610, 0.08f, Wave::Sine, {0.002, 0.05, 0.03}});
}

void slimeApplying(Signal& s) {
  // A high q keeps the band narrow, so the noise has a wet, almost sung pitch. It rises here and
  // falls in slimeRemoving.
  s.noise({0.0, 0.5, 0.9f, {0.04, 0.0, 0.15}, Mode::Band, 300, 900, 5.f, 0, 0, 9.f, 0.4f, 81});
  bubbles(s, 5, 0.05, 0.45, 180.f, 380.f, 0.3f, 82);
}

void slimeRemoving(Signal& s) {
  s.noise({0.0, 0.55, 0.9f, {0.03, 0.0, 0.15}, Mode::Band, 900, 250, 6.f, 0, 0, 12.f, 0.35f, 91});
  bubbles(s, 7, 0.05, 0.5, 300.f, 650.f, 0.3f, 92);
}

void keyPullingOut(Signal& s) {
  tick(s, 0.0, 0.5f, 4000.f, 101);
  s.tone({0.0, 0.08, 600, 250, 0.6f, Wave::Sine, {0.001, 0.015, 0.02}});
}

void keyFixingBack(Signal& s) {
  for (int i = 0; i < 2; ++i) {
    const double at = 0.035 * i;
    // Each click has its own seed, 111 and 112, so the second isn't an exact copy of the first.
    tick(s, at, 0.6f, 5000.f, 111 + static_cast<std::uint32_t>(i));
    s.tone({at, 0.02, 1800, 1700, 0.25f, Wave::Sine, {0.001, 0.004, 0.005}});
  }
  s.tone({0.0, 0.05, 320, 280, 0.3f, Wave::Sine, {0.001, 0.012, 0.01}});
}

void stickerUnpasting(Signal& s) {
  s.crackle(0.0, 0.65, 300.f, 0.7f, 2500.f, 121);
  // Joins 0.2 seconds in at three times the density, and both crackles stop together at 0.65.
  s.crackle(0.2, 0.45, 900.f, 0.6f, 3500.f, 122);
  s.noise({0.0, 0.65, 0.3f, {0.1, 0.0, 0.1}, Mode::Band, 2500, 4000, 2.f, 14.f, 0.6f, 0, 0, 123});
}

void cleaning(Signal& s) {
  // Both layers use the same rate and depth, so high and low noise move as one stroke: 3 a second
  // makes 6 whole strokes in the 2 second loop.
  s.bed({0, 0, 0.8f, {}, Mode::Band, 1500, 1500, 1.2f, 3.f, 0.8f, 0, 0, 131});
  s.bed({0, 0, 0.3f, {}, Mode::High, 5000, 5000, 0.8f, 3.f, 0.8f, 0, 0, 132});
}

void washingMachineOperating(Signal& s) {
  s.hum({0, 0, 50, 50, 0.3f, Wave::Sine, {}});
  s.hum({0, 0, 100, 100, 0.12f, Wave::Saw, {}, 0, 0, 300.f});
  s.bed({0, 0, 0.5f, {}, Mode::Low, 150, 150, 0.8f, 1.f, 0.5f, 0, 0, 141});
  // At 0.5 a second one cycle takes 2 seconds, so the 4 second loop holds two. In a 1 second loop
  // the rate would be forced up to 1.
  s.bed({0, 0, 0.4f, {}, Mode::Low, 700, 700, 1.5f, 0.5f, 0.8f, 0.5f, 0.3f, 142});
  // The thuds are 2 seconds apart, half the loop, so their beat stays even across the seam.
  thud(s, 0.9, 0.35f, 70.f, 143);
  thud(s, 2.9, 0.3f, 65.f, 144);
}

void toothBrush(Signal& s) {
  s.bed({0, 0, 0.8f, {}, Mode::Band, 4000, 4000, 1.5f, 8.f, 0.85f, 0, 0, 151});
  s.crackle(0.0, 1.02, 300.f, 0.25f, 5000.f, 152);
}

void spray(Signal& s) {
  // Each squirt is over 0.33 seconds after it starts, so the loop wraps in silence and needs no
  // cross-fade.
  for (int i = 0; i < 2; ++i) {
    const double at = 0.5 * i;
    tick(s, at, 0.4f, 2000.f, 161 + static_cast<std::uint32_t>(i));
    s.noise({at + 0.01, 0.32, 0.8f, {0.012, 0.15, 0.05}, Mode::High, 3500, 4500, 0.8f, 0, 0, 0, 0,
             163 + static_cast<std::uint32_t>(i)});
  }
}

// A rubber blade dragged across glass, squeaking as it slows at the end.
void wiperStroke(Signal& s, double at, float squeakFrom, float squeakTo, std::uint32_t seed) {
  s.noise({at, 0.55, 0.6f, {0.06, 0.0, 0.12}, Mode::Band, 900, 1200, 2.5f, 0, 0, 0, 0, seed});
  // Enters 0.3 seconds into the stroke and ends with the noise at 0.55.
  s.tone({at + 0.3, 0.25, squeakFrom, squeakTo, 0.16f, Wave::Triangle, {0.03, 0.0, 0.08}, 22.f, 0.01f});
}

// Two strokes, 0.8 seconds apart in a 1.6 second loop, each followed by a 0.25 second pause. The
// squeak rises in the first and falls in the second, like a blade going over and back.
void wiperLoop(Signal& s) {
  wiperStroke(s, 0.0, 1400.f, 1700.f, 171);
  wiperStroke(s, 0.8, 1650.f, 1350.f, 172);
}

void tabletFizz(Signal& s) {
  // Two crackles of different density and brightness, with separate seeds so that their grains
  // don't coincide.
  s.crackle(0.0, 2.02, 1500.f, 0.6f, 3000.f, 181);
  s.crackle(0.0, 2.02, 400.f, 0.4f, 6000.f, 182);
  s.bed({0, 0, 0.15f, {}, Mode::High, 6000, 6000, 0.7f, 0, 0, 0, 0, 183});
}

void toiletBrush(Signal& s) {
  s.bed({0, 0, 0.7f, {}, Mode::Band, 800, 800, 0.9f, 2.f, 0.7f, 0, 0, 191});
  bubbles(s, 20, 0.0, 2.0, 250.f, 700.f, 0.3f, 192);
}

void chemicalCleaning(Signal& s) {
  bubbles(s, 40, 0.0, 2.0, 250.f, 900.f, 0.35f, 201);
  s.bed({0, 0, 0.12f, {}, Mode::High, 5000, 5000, 0.7f, 0, 0, 0, 0, 202});
  s.crackle(0.0, 2.02, 200.f, 0.3f, 4000.f, 203);
}

void airBlower(Signal& s) {
  s.bed({0, 0, 0.7f, {}, Mode::Low, 3000, 3000, 0.7f, 30.f, 0.2f, 0, 0, 211});
  s.hum({0, 0, 140, 140, 0.15f, Wave::Sine, {}});
  // An octave above the hum before it; at 280 and 560 cycles per loop both already fit exactly.
  s.hum({0, 0, 280, 280, 0.05f, Wave::Sine, {}});
}

void stoneBroken(Signal& s) {
  s.noise({0.0, 0.04, 1.f, {0.0005, 0.01, 0.01}, Mode::High, 2000, 2000, 0.8f, 0, 0, 0, 0, 221});
  s.noise({0.0, 0.3, 0.6f, {0.001, 0.08, 0.05}, Mode::Band, 500, 300, 1.f, 0, 0, 0, 0, 222});
  thud(s, 0.0, 0.7f, 90.f, 223);
  Noise random(224);
  for (int i = 0; i < 25; ++i) {
    // Steps of 0.024 seconds exceed the largest random shift of 0.02, so the chips stay in order.
    // The last starts by 0.696, inside the 0.8 second clip.
    const double at = 0.1 + 0.6 * i / 25.0 + random.uniform(0.f, 0.02f);
    const float hz = random.uniform(2000.f, 5000.f);
    // Each chip is quieter than the one before, from 0.4 down to 0.016, and keeps one random
    // centre pitch.
    s.noise({at, 0.008, 0.4f * (1.f - static_cast<float>(i) / 25.f), {0.0005, 0.002, 0.002}, Mode::Band, hz, hz, 2.f,
             0, 0, 0, 0, 225 + static_cast<std::uint32_t>(i)});
  }
}

void vacuum(Signal& s) {
  s.hum({0, 0, 110, 110, 0.35f, Wave::Saw, {}, 0, 0, 900.f});
  s.hum({0, 0, 220, 220, 0.1f, Wave::Saw, {}, 0, 0, 900.f});
  // A thin whine over the motor; its 3 Hz vibrato completes 6 cycles in the loop.
  s.hum({0, 0, 1200, 1200, 0.04f, Wave::Sine, {}, 3.f, 0.003f});
  s.bed({0, 0, 0.5f, {}, Mode::Band, 1800, 1800, 0.8f, 0, 0, 0, 0, 231});
  s.bed({0, 0, 0.3f, {}, Mode::Low, 200, 200, 0.7f, 0, 0, 0, 0, 232});
}

void sinkSound(Signal& s) {
  Noise random(241);
  for (int i = 0; i < 18; ++i) {
    const double at = 0.8 * i / 18.0 + random.uniform(0.f, 0.03f);
    // Centre pitch falls evenly from 700 Hz to about 228 for the last bubble, before the random
    // 15% either way.
    const float hz = 700.f - 500.f * static_cast<float>(i) / 18.f;
    s.bubble(at, hz * random.uniform(0.85f, 1.15f), 0.45f, random.uniform(0.04f, 0.08f));
  }
  s.noise({0.0, 0.95, 0.35f, {0.05, 0.0, 0.2}, Mode::Band, 1200, 300, 2.f, 7.f, 0.5f, 0, 0, 242});
}

void waterDrops(Signal& s) {
  // Uneven gaps keep the drip from sounding like a clock. The last ring ends at 1.93, before the 2
  // second loop wraps.
  const double times[] = {0.05, 0.41, 0.66, 1.02, 1.37, 1.71};
  const float pitches[] = {900.f, 1100.f, 820.f, 1000.f, 1200.f, 950.f};
  for (int i = 0; i < 6; ++i) {
    s.tone({times[i], 0.05, pitches[i], pitches[i] * 1.9f, 0.5f, Wave::Sine, {0.001, 0.012, 0.01}});
    // Starts while the first tone is still gliding and holds the pitch it glides to, 1710 Hz for a
    // 900 Hz drop.
    s.tone({times[i] + 0.02, 0.2, pitches[i] * 1.9f, pitches[i] * 1.9f, 0.1f, Wave::Sine, {0.002, 0.05, 0.02}});
  }
}

void waterBubbles(Signal& s) {
  bubbles(s, 60, 0.0, 2.0, 150.f, 500.f, 0.45f, 251);
  s.bed({0, 0, 0.1f, {}, Mode::Low, 400, 400, 0.7f, 0, 0, 0, 0, 252});
}

void wiper(Signal& s) {
  wiperStroke(s, 0.0, 1500.f, 1800.f, 261);
}

// One row per clip. `field` has to match the requested name exactly, including case and odd
// spellings.
struct Recipe {
  const char* field;
  float peak;  // loops sit under the effects
  double seconds;
  // Must be true where `compose` calls hum or bed, since both assert a looping signal.
  bool loops;
  void (*compose)(Signal&);
};

// The loudest sample of a finished clip, whatever amplitudes its compose function uses.
constexpr float kEffect = 0.8f;
constexpr float kLoop = 0.5f;

// Built on the first call and kept, so the returned reference stays valid. Row order is the order
// synthesizedClipNames reports.
const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> list = {
      {"buttonClick", kEffect, 0.09, false, buttonClick},
      {"NormalClick", kEffect, 0.07, false, normalClick},
      {"PlayBtn", kEffect, 0.6, false, playButton},
      {"WaterThrow", kLoop, 2.0, true, waterThrow},
      {"FoamThrow", kLoop, 2.0, true, foamThrow},
      {"DoorOpen", kEffect, 0.95, false, doorOpen},
      {"DoorClose", kEffect, 0.5, false, doorClose},
      {"LevelCmplete", kEffect, 1.7, false, levelComplete},
      {"levelselect", kEffect, 0.45, false, levelSelect},
      {"Itempickup", kEffect, 0.35, false, itemPickup},
      {"WashingMachineToBasket", kEffect, 0.65, false, machineToBasket},
      {"BasketToWashingMachine", kEffect, 0.65, false, basketToMachine},
      {"SlimeApplying", kEffect, 0.6, false, slimeApplying},
      {"SlimeRemoving", kEffect, 0.6, false, slimeRemoving},
      {"KeyboardKeysPullingOut", kEffect, 0.15, false, keyPullingOut},
      {"KeyboardKeysFixingBack", kEffect, 0.15, false, keyFixingBack},
      {"StickerUnpasting", kEffect, 0.7, false, stickerUnpasting},
      {"ItempickupL5", kEffect, 0.35, false, itemPickupAlternate},
      {"Cleaning", kLoop, 2.0, true, cleaning},
      {"WashingMachineOperating", kLoop, 4.0, true, washingMachineOperating},
      {"CleaningWithToothBrush", kLoop, 1.0, true, toothBrush},
      {"CleaningWithSpray", kLoop, 1.0, true, spray},
      {"CleaningWithViper", kLoop, 1.6, true, wiperLoop},
      {"TabletCarbonCleaningSFX", kLoop, 2.0, true, tabletFizz},
      {"ToiletBrush", kLoop, 2.0, true, toiletBrush},
      {"ChemicalCleaningSFX", kLoop, 2.0, true, chemicalCleaning},
      {"AirBlowerSFX", kLoop, 2.0, true, airBlower},
      {"StoneBroken", kEffect, 0.8, false, stoneBroken},
      {"Vacume", kLoop, 2.0, true, vacuum},
      {"SinkSound", kEffect, 1.0, false, sinkSound},
      {"WaterDropps", kLoop, 2.0, true, waterDrops},
      {"Waterbubbles", kLoop, 2.0, true, waterBubbles},
      {"Wiper", kEffect, 0.6, false, wiper},
  };
  return list;
}

}  // namespace

// Searches the rows in order and takes the first match. Nothing is composed here; each successful
// call makes a new clip, so a caller wanting to share one has to keep it.
std::shared_ptr<AudioClip> synthesizeClip(const std::string& fieldName) {
  for (const Recipe& r : recipes())
    if (fieldName == r.field) return synth::composedClip(fieldName, r.seconds, r.loops, r.peak, r.compose);
  logWarning("no sound is made for the clip field \"", fieldName, "\"; it stays empty");
  // An unknown name isn't fatal, but the caller has to be ready for null.
  return nullptr;
}

std::vector<std::string> synthesizedClipNames() {
  std::vector<std::string> names;
  for (const Recipe& r : recipes()) names.emplace_back(r.field);
  return names;
}

}  // namespace spruce
