#pragma once
// A set of weighted objects that a virtual camera can follow as one: the
// group's centre is the weighted average of its targets' positions.
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class GameObject;

class TargetGroup : public Component {
 public:
  struct Target {
    Ref<GameObject> object;
    float weight = 1.f;
    float radius = 0.f;  // how much room the target needs around it, in world units
  };

  void addTarget(GameObject* object, float weight = 1.f, float radius = 0.f);
  std::size_t targetCount() const { return targets_.size(); }
  const Target& target(std::size_t index) const;
  void setTarget(std::size_t index, GameObject* object);
  void setWeight(std::size_t index, float weight);
  void setRadius(std::size_t index, float radius);
  void removeTarget(std::size_t index);

  // Weighted average of the targets that still exist and weigh more than 0;
  // the group's own position when there are none.
  Vec3 centre() const;
  // Radius of the sphere about the centre that holds every counted target's own sphere.
  float radius() const;

 private:
  std::vector<Target> targets_;
};

}  // namespace spruce
