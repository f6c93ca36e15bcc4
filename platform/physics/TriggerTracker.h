#pragma once
// Which colliders each trigger overlaps, step to step, and the enter and stay
// events that follow from it. Private to the physics module.
#include <cstdint>
#include <vector>

class btCollisionWorld;

namespace spruce {

class Collider;

class TriggerTracker {
 public:
  // Tests every trigger against what its bounds touch, then delivers "enter"
  // for pairs new since the last update and "stay" for the others, to the
  // behaviours of both objects.
  void update(btCollisionWorld& world, const std::vector<Collider*>& triggers);
  // Ends the collider's overlaps without events (disabled or removed); no
  // pair keeps its address after that.
  void forget(const Collider& collider);
  std::size_t overlapCount() const { return current_.size(); }

 private:
  struct Pair {
    std::uint64_t first, second;  // registration numbers, first < second
    Collider* a;
    Collider* b;
    bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
  };
  void findOverlaps(btCollisionWorld& world, Collider& trigger, std::vector<Pair>& out) const;

  std::vector<Pair> current_;  // sorted
};

}  // namespace spruce
