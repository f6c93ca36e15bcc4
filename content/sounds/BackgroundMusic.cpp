/*
 * Lays out a looping 24-second tune as four chords of eight beats, 0.75 seconds to a beat. The
 * composer given to composedClip writes pad, bass and arpeggio once per chord from that chord's
 * start time, then the melody once over the whole length. All of them add into the same Signal, so
 * the amplitudes here set only the balance between the voices; the final level is the 0.45 peak.
 */
#include "content/sounds/BackgroundMusic.h"

#include <cmath>

#include "content/sounds/Synth.h"

namespace spruce {

namespace {

using synth::Signal;
using synth::Tone;
using synth::Wave;

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr int kBeatsPerChord = 8;
// The melody is written for 8 * 4 = 32 beats, so a change to either count needs new melody notes
// too.
constexpr int kChords = 4;

// Equal temperament around A4, note 69 at 440 Hz: each 12 steps double the pitch, so 60 gives
// about 261.6 Hz.
float pitch(int midiNote) { return 440.f * std::pow(2.f, static_cast<float>(midiNote - 69) / 12.f); }

struct Chord {
  int bass;
  int notes[4];
};

// Cmaj7, Am7, Fmaj7, G6: two bars each.
constexpr Chord kProgression[kChords] = {
    {36, {60, 64, 67, 71}},
    {45, {57, 60, 64, 67}},
    {41, {53, 57, 60, 64}},
    {43, {55, 59, 62, 64}},
};

// Beats count from the start of the tune, not of the bar or chord.
struct MelodyNote {
  double beat;
  int note;
  double beats;
};

constexpr MelodyNote kMelody[] = {
    {0, 76, 2}, {2, 79, 1}, {3, 76, 1}, {4, 74, 3},    //
    {8, 72, 2}, {10, 76, 1}, {11, 74, 1}, {12, 72, 3}, //
    {16, 69, 2}, {18, 72, 1}, {19, 76, 1}, {20, 74, 3}, //
    {24, 71, 2}, {26, 74, 1}, {27, 76, 1}, {28, 74, 4},
};

// The order the arpeggio walks a chord's notes, one an eighth note.
constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 1};

// Each release starts at `length`, just as the next chord's equally long attack begins, so the
// chords cross-fade.
void pad(Signal& s, double start, double length, const Chord& chord) {
  for (int note : chord.notes)
    for (float detune : {0.9985f, 1.0015f}) {
      // The two copies lie 0.15% either side of the pitch and beat slowly against each other.
      const float hz = pitch(note) * detune;
      s.tone({start, length + 0.8, hz, hz, 0.06f, Wave::Triangle, {0.8, 0.0, 0.8}, 4.5f, 0.002f, 1200.f});
    }
}

void bass(Signal& s, double start, const Chord& chord) {
  // Notes start 1.5 seconds apart and last 1.2, so they don't overlap.
  for (int beat = 0; beat < kBeatsPerChord; beat += 2) {
    const float hz = pitch(chord.bass);
    s.tone({start + beat * kBeat, kBeat * 1.6, hz, hz, 0.22f, Wave::Sine, {0.01, 0.6, 0.15}});
    s.tone({start + beat * kBeat, kBeat * 1.6, hz * 2.f, hz * 2.f, 0.05f, Wave::Triangle, {0.01, 0.3, 0.15}});
  }
}

void arpeggio(Signal& s, double start, const Chord& chord, std::uint32_t seed) {
  for (int step = 0; step < kBeatsPerChord * 2; ++step) {
    const int note = chord.notes[kArpeggio[step % 8]] + 12;
    // Sixteen steps use sixteen seeds; the caller spaces chords 20 apart, so no two plucks share
    // one.
    s.pluck(start + step * kBeat * 0.5, pitch(note), 0.12f, 1.2, 0.3f, seed + static_cast<std::uint32_t>(step));
  }
}

void melody(Signal& s) {
  for (const MelodyNote& m : kMelody) {
    const float hz = pitch(m.note);
    // The extra 0.6 seconds lets notes overlap. The last starts at 21 and ends at 24.6, so its
    // tail falls on the loop's start.
    const double length = m.beats * kBeat + 0.6;
    s.tone({m.beat * kBeat, length, hz, hz, 0.2f, Wave::Sine, {0.02, 0.9, 0.3}, 5.f, 0.003f});
    s.tone({m.beat * kBeat, length, hz * 2.f, hz * 2.f, 0.05f, Wave::Sine, {0.01, 0.4, 0.3}});
  }
}

}  // namespace

std::shared_ptr<AudioClip> backgroundMusic() {
  const double chordLength = kBeatsPerChord * kBeat;
  // The loop wraps every tail that rings past the last bar onto the first.
  return synth::composedClip("BackgroundMusic", kChords * chordLength, true, 0.45f, [chordLength](Signal& s) {
    for (int c = 0; c < kChords; ++c) {
      const double start = c * chordLength;
      pad(s, start, chordLength, kProgression[c]);
      bass(s, start, kProgression[c]);
      arpeggio(s, start, kProgression[c], 300u + 20u * static_cast<std::uint32_t>(c));
    }
    melody(s);
  });
}

}  // namespace spruce
