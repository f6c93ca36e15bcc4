/*
 * Once per frame, in the AfterLateUpdate phase, copies the pose and lens of the winning shot to
 * the main camera. step() updates the follow of the live shots first, then picks the winner,
 * decides between a jump and an ease, and applies the result. shot_ and driven_ carry the previous
 * step's choice over, which is how a change is noticed.
 */
#include "platform/render/CameraRig.h"

#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"

namespace spruce {

namespace {
float smoothStep(float t) { return t * t * (3.f - 2.f * t); }
}  // namespace

void CameraRig::add(VirtualCamera& shot) {
  // The counter only rises, so a shot that is removed and added again counts as the newest among
  // equal priorities.
  shot.liveOrder_ = nextLiveOrder_++;
  live_.push_back(&shot);
}

void CameraRig::remove(VirtualCamera& shot) { std::erase(live_, &shot); }

void CameraRig::setBlendTime(float seconds) {
  assert(seconds >= 0.f);
  blendTime_ = seconds;
}

VirtualCamera* CameraRig::liveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : live_)
    if (!best || v->priority() > best->priority() ||
        (v->priority() == best->priority() && v->liveOrder_ > best->liveOrder_))
      best = v;
  return best;
}

void CameraRig::onPhase(FramePhase phase, Engine& engine) {
  if (phase == FramePhase::AfterLateUpdate) step(static_cast<float>(engine.time().deltaTime));
}

void CameraRig::step(float deltaTime) {
  for (VirtualCamera* v : live_) v->updateFollow(deltaTime);

  Camera* camera = Camera::main();
  VirtualCamera* shot = liveCamera();
  const bool cut = cutRequested_;
  // The request is used up even when there is no camera or shot, so it cannot spoil a later ease.
  cutRequested_ = false;
  if (!camera || !shot) {
    // With no shot remembered, the next one counts as a first shot and jumps.
    shot_.reset();
    blend_.active = false;
    return;
  }
  // Both comparisons must be made before shot_ and driven_ are overwritten below.
  const bool sameCamera = driven_.get() == camera;
  const bool hadShot = static_cast<bool>(shot_);
  if (shot_.get() != shot) {
    if (sameCamera && hadShot && !cut && blendTime_ > 0.f) {
      // The ease starts from where the camera is now, so a change of shot during an ease continues
      // from the pose reached.
      startBlend(*camera);
    } else {
      blend_.active = false;
    }
    shot_ = Ref<VirtualCamera>(shot);
  }
  driven_ = Ref<Camera>(camera);
  if (cut) blend_.active = false;

  float t = 1.f;
  if (blend_.active) {
    // The step that starts an ease already advances it: with a blend time of 0.5 and a step of
    // 0.125, the ratio is 0.25 and t is 0.15625.
    blend_.elapsed += deltaTime;
    if (blend_.elapsed >= blendTime_) {
      blend_.active = false;
    } else {
      t = smoothStep(blend_.elapsed / blendTime_);
    }
  }
  apply(*camera, *shot, t);
}

void CameraRig::startBlend(const Camera& camera) {
  blend_.active = true;
  blend_.elapsed = 0.f;
  blend_.fromPosition = camera.transform().position();
  blend_.fromRotation = camera.transform().rotation();
  blend_.fromFieldOfView = camera.fieldOfView();
  blend_.fromOrthographicSize = camera.orthographicSize();
}

void CameraRig::apply(Camera& camera, const VirtualCamera& shot, float t) const {
  const Vec3 position = shot.transform().position();
  const Quat rotation = shot.transform().rotation();
  if (t >= 1.f) {
    camera.transform().setPositionAndRotation(position, rotation);
    // A shot that sets no field of view or orthographic size leaves the camera's own value
    // untouched.
    if (shot.fieldOfView()) camera.setFieldOfView(*shot.fieldOfView());
    if (shot.orthographicSize()) camera.setOrthographicSize(*shot.orthographicSize());
    return;
  }
  // Only the start is stored; the end is read from the shot each step, so a moving shot is still
  // met without a jump.
  camera.transform().setPositionAndRotation(glm::mix(blend_.fromPosition, position, t),
                                            glm::slerp(blend_.fromRotation, rotation, t));
  if (shot.fieldOfView()) camera.setFieldOfView(glm::mix(blend_.fromFieldOfView, *shot.fieldOfView(), t));
  if (shot.orthographicSize())
    camera.setOrthographicSize(glm::mix(blend_.fromOrthographicSize, *shot.orthographicSize(), t));
}

}  // namespace spruce
