#pragma once
// Drives the main camera from the live virtual camera of highest priority
// (ties go to the one that went live last), after every after-frame hook.
// When the shot changes the camera eases to the new one over blendTime()
// seconds of scaled time; the first shot, a new main camera and cut() jump.
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace spruce {

class Camera;
class VirtualCamera;

class CameraRig : public EngineSystem {
 public:
  static constexpr float kDefaultBlendTime = 0.5f;

  void onPhase(FramePhase phase, Engine& engine) override;

  // The shot the main camera shows (or is easing to) now.
  VirtualCamera* liveCamera() const;
  float blendTime() const { return blendTime_; }
  // 0 makes every change of shot a jump.
  void setBlendTime(float seconds);
  bool blending() const { return blend_.active; }
  // The next rig step jumps: a running ease or the next change of shot ends at once.
  void cut() { cutRequested_ = true; }

 private:
  friend class VirtualCamera;
  struct Blend {
    bool active = false;
    float elapsed = 0.f;
    Vec3 fromPosition{0.f};
    Quat fromRotation{1.f, 0.f, 0.f, 0.f};
    float fromFieldOfView = 0.f;
    float fromOrthographicSize = 0.f;
  };

  void add(VirtualCamera& shot);
  void remove(VirtualCamera& shot);
  void step(float deltaTime);
  void startBlend(const Camera& camera);
  void apply(Camera& camera, const VirtualCamera& shot, float t) const;

  std::vector<VirtualCamera*> live_;
  std::uint64_t nextLiveOrder_ = 1;
  float blendTime_ = kDefaultBlendTime;
  bool cutRequested_ = false;
  Ref<VirtualCamera> shot_;
  Ref<Camera> driven_;
  Blend blend_;
};

}  // namespace spruce
