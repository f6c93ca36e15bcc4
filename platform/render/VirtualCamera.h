#pragma once
// A shot for the main camera: the object's pose, an optional lens, and an
// optional follow target (an object or a target group) that the shot keeps a
// fixed offset from. The camera rig picks which live shot the main camera shows.
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/render/TargetGroup.h"

namespace spruce {

class GameObject;

class VirtualCamera : public Behaviour {
 public:
  // Among live shots the highest priority wins.
  int priority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }
  // Live: enabled on an active object.
  bool isLive() const { return isActiveAndEnabled(); }

  // From now on the shot keeps the offset it has from `target` at this call.
  // Null stops following; the shot stays where it is.
  void setFollowTarget(GameObject* target);
  // The same for a group, with the offset taken from the group's centre.
  void setFollowGroup(TargetGroup* group);
  void clearFollow();
  GameObject* followTarget() const { return followTarget_.get(); }
  TargetGroup* followGroup() const { return followGroup_.get(); }
  const Vec3& followOffset() const { return followOffset_; }

  // Lens applied to the main camera while this shot is shown; unset keeps the camera's own.
  std::optional<float> fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  std::optional<float> orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size);
  void clearLens();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class CameraRig;
  std::optional<Vec3> followPoint() const;
  // Moves the shot to the followed point plus the offset.
  void updateFollow();

  int priority_ = 10;
  Ref<GameObject> followTarget_;
  Ref<TargetGroup> followGroup_;
  Vec3 followOffset_{0.f};
  std::optional<float> fieldOfView_;
  std::optional<float> orthographicSize_;
  std::uint64_t liveOrder_ = 0;  // when the shot last went live, for priority ties
};

}  // namespace spruce
