#pragma once
// A clip moves transforms over time: each track drives one property (local
// position, local Euler angles or local scale) of one object, named by its
// child path below the animating object, through keyframes.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace spruce {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

enum class Interpolation {
  Linear,
  Smooth,  // eases out of and into every key
};

struct Keyframe {
  float time = 0.f;
  Vec3 value{0.f};
};

struct AnimationTrack {
  std::string path;  // '/'-separated child names; empty: the animating object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;  // in time order

  // Appends a key later than the last one; returns the track for chaining.
  AnimationTrack& key(float time, const Vec3& value);
  // Holds the first value before the first key and the last after the last.
  Vec3 sample(float time) const;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

  const std::string& name() const { return name_; }
  // A looping clip starts over at its end; a one-shot clip holds its last pose.
  bool loop() const { return loop_; }
  // The returned track stays valid until the next call to track().
  AnimationTrack& track(std::string path, AnimatedProperty property,
                        Interpolation interpolation = Interpolation::Linear);
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  // Time of the last key of any track.
  float length() const;
  // Where in the clip a state that has played it for `elapsed` seconds is.
  float localTime(float elapsed) const;

 private:
  std::string name_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
};

}  // namespace spruce
