#pragma once
// Which colliders each trigger overlaps, step to step, and the enter and stay
// events that follow from it. Private to the physics module.
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class btCollisionObject;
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
  // Drops every kept touch test: called whenever an object leaves the
  // simulation, the only way an object or its shape can change in place.
  void forgetTests() { tested_.clear(); }
  std::size_t overlapCount() const { return current_.size(); }

 private:
  struct Pair {
    std::uint64_t first, second;  // registration numbers, first < second
    Collider* a;
    Collider* b;
    bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
    bool operator==(const Pair& o) const { return first == o.first && second == o.second; }
  };
  // A touch test between two objects that stand alone (not parts of a body), kept with their poses:
  // while neither moves the answer is the same, and most triggers and what they touch stand still.
  struct Tested {
    btTransform first, second;
    bool touching;
  };
  struct ObjectPairHash {
    std::size_t operator()(const std::pair<const btCollisionObject*, const btCollisionObject*>& p) const {
      return std::hash<const void*>()(p.first) * 31u + std::hash<const void*>()(p.second);
    }
  };
  using TestMap = std::unordered_map<std::pair<const btCollisionObject*, const btCollisionObject*>, Tested,
                                     ObjectPairHash>;
  bool touching(btCollisionWorld& world, btCollisionObject& self, btCollisionObject& other, TestMap& now);
  void findOverlaps(btCollisionWorld& world, Collider& trigger, std::vector<Pair>& out, TestMap& now);

  std::vector<Pair> current_;  // sorted
  TestMap tested_;             // the tests of the last update
};

}  // namespace spruce
