#pragma once
// A shot for the main camera: the object's pose, an optional lens, and an
// optional follow target (an object or a target group). While following, the
// shot keeps its body offset from the target (taken when the follow starts),
// shaped by its follow rig: the target moves freely inside a dead zone in the
// middle of the screen, the shot closes in on the rest with damping, and it
// never strays further from where the follow started than the rig's reach.
// The camera rig picks which live shot the main camera shows.
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/render/TargetGroup.h"

namespace spruce {

class GameObject;

class VirtualCamera : public Behaviour {
 public:
  // How a following shot moves. The defaults keep the offset rigidly.
  struct FollowRig {
    // Seconds for the shot to close about two thirds of the way to where the
    // offset puts it; 0 keeps up at once.
    float damping = 0.f;
    // Half the width and half the height of the dead zone, as shares of half
    // the screen (0: none, 1: the whole screen), measured at the target's depth.
    Vec2 deadZone{0.f};
    // How far the shot may go from where the follow started, along each world axis.
    Vec3 reach{std::numeric_limits<float>::infinity()};
  };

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
  const FollowRig& followRig() const { return rig_; }
  void setFollowRig(const FollowRig& rig);
  // Where the current follow started: the centre of the box the reach allows.
  const Vec3& followAnchor() const { return followAnchor_; }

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
  // Moves the shot towards the followed point plus the offset, as the rig shapes it.
  void updateFollow(float deltaTime);
  void startFollow(const Vec3& point);
  // Half the view's width and height at `depth` in front of the shot, in world units.
  Vec2 viewHalfSize(float depth) const;

  int priority_ = 10;
  Ref<GameObject> followTarget_;
  Ref<TargetGroup> followGroup_;
  Vec3 followOffset_{0.f};
  Vec3 followAnchor_{0.f};
  FollowRig rig_;
  std::optional<float> fieldOfView_;
  std::optional<float> orthographicSize_;
  std::uint64_t liveOrder_ = 0;  // when the shot last went live, for priority ties
};

}  // namespace spruce
