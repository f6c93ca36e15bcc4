/*
 * Builds keyframed tracks and evaluates them: localTime() maps played seconds to a time in the
 * clip, and sample() turns that time into a value by mixing the two keys around it.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spruce {

AnimationTrack& AnimationTrack::key(float time, const Vec3& value) {
  assert((keys.empty() || time > keys.back().time) && "keys go in time order");
  keys.push_back({time, value});
  return *this;
}

Vec3 AnimationTrack::sample(float time) const {
  assert(!keys.empty());
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The early returns leave time strictly inside the keys, so a later key with a predecessor
  // exists. For keys at 0, 1 and 2, time 1 picks the pair 1 and 2 with u = 0.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float u = (time - a.time) / (b.time - a.time);
  if (interpolation == Interpolation::Smooth) u = u * u * (3.f - 2.f * u);
  return glm::mix(a.value, b.value, u);
}

AnimationTrack& AnimationClip::track(std::string path, AnimatedProperty property, Interpolation interpolation) {
  tracks_.push_back({std::move(path), property, interpolation, {}});
  return tracks_.back();
}

float AnimationClip::length() const {
  float length = 0.f;
  for (const AnimationTrack& t : tracks_)
    if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
  return length;
}

float AnimationClip::localTime(float elapsed) const {
  const float l = length();
  if (l <= 0.f) return 0.f;
  // After 5 seconds a looping clip of length 2 is at 1, a one-shot clip at 2.
  return loop_ ? std::fmod(elapsed, l) : std::min(elapsed, l);
}

}  // namespace spruce
